// Structure 010400: personal data, one line per person. Besides the identity
// it checks nationality, sex and age against the document type, the
// telephone and e-mail, both postal addresses and which of them is the
// current domicile. The record is stored only when nothing was found.

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "rules/date_checks.h"
#include "rules/identity_checks.h"
#include "rules/line_error.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "rules/value_checks.h"
#include "structures/structure_rules.h"

namespace {

const QString kDniType = QStringLiteral("01");
// Document type of minors without a national identity card.
const QString kMinorDocType = QStringLiteral("11");
// Foreign documents, which must state the holder's nationality.
const QStringList kForeignDocTypes = {QStringLiteral("04"), QStringLiteral("07"),
                                      QStringLiteral("09"), QStringLiteral("22"),
                                      QStringLiteral("23"), QStringLiteral("24")};
const QString kPeruvianNationality = QStringLiteral("9589");

const QString kNationalities = QStringLiteral("N04");
const QString kSexCodes = QStringLiteral("D01");
const QString kAreaCodes = QStringLiteral("N29");
const QString kLocationCodes = QStringLiteral("N28");
const QString kStreetTypes = QStringLiteral("N05");
const QString kZoneTypes = QStringLiteral("N06");
const QString kDomicileCodes = QStringLiteral("D02");

// Lima's area code has 7-digit numbers, the other areas 6-digit ones; a
// number without area code is a mobile number of 9 digits starting with 9.
const QString kLimaAreaCode = QStringLiteral("1");
const int kLimaNumberLength = 7;
const int kProvinceNumberLength = 6;
const int kMobileNumberLength = 9;
const QChar kMobilePrefix = QLatin1Char('9');

// Texts that stand where a mail provider's name belongs.
const QStringList kNonProviderDomains = {QStringLiteral("pe"), QStringLiteral("es"),
                                         QStringLiteral("gov"), QStringLiteral("com"),
                                         QStringLiteral("gob")};
// An address made of all three words says "I have no e-mail".
const QStringList kNoMailWords = {QStringLiteral("no"), QStringLiteral("tengo"),
                                  QStringLiteral("correo")};

// Street numbers meaning "without number": the upper-case form is refused,
// the lower-case form needs a reference.
const QString kNoNumberRefused = QStringLiteral("SN");
const QString kNoNumber = QStringLiteral("sn");

const QString kFirstAddress = QStringLiteral("1");
const QStringList kEitherAddress = {QStringLiteral("1"), QStringLiteral("2")};

// The fourteen fields of a postal address, as offsets from its first column.
enum AddressField {
    StreetType = 0,
    StreetName = 1,
    StreetNumber = 2,
    Block = 5,
    Kilometre = 7,
    Building = 8,
    ZoneType = 10,
    ZoneName = 11,
    Reference = 12,
    Location = 13,
};

// Where an address lies in the line and how its checks differ.
struct Address {
    int firstColumn;
    // Code for a zone type outside the catalogue.
    const char* unknownZoneTypeCode;
    // Whether a street without number ("sn") also needs a block, kilometre or building.
    bool noNumberNeedsBlock;

    int column(AddressField field) const { return firstColumn + field; }
};

const Address kAddress1 = {13, "EDR1.9", false};
const Address kAddress2 = {27, "EDR1.8", true};

const int kBirthDateColumn = 4;
const int kSexColumn = 8;
const int kNationalityColumn = 9;
const int kAreaCodeColumn = 10;
const int kPhoneColumn = 11;
const int kEmailColumn = 12;
const int kDomicileColumn = 41;
const int kLastColumn = 41;

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

void checkForeignNationality(ErrorList& errors, const Fields& f)
{
    if (!inList(f[1], kForeignDocTypes))
        return;
    if (isBlank(f[kNationalityColumn]))
        addLineError(errors, f, QStringLiteral("EPE1.16"), kNationalityColumn);
    if (!groupContainsOrEmpty(kNationalities, f[kNationalityColumn]))
        addLineError(errors, f, QStringLiteral("EPE1.16"), kNationalityColumn);
}

void checkDniNationality(ErrorList& errors, const Fields& f)
{
    const QString& nationality = f[kNationalityColumn];
    if (f[1] == kDniType && !nationality.isEmpty() && nationality != kPeruvianNationality)
        addLineError(errors, f, QStringLiteral("053"), kNationalityColumn);
}

void checkSex(ErrorList& errors, const Fields& f)
{
    if (!groupContainsOrEmpty(kSexCodes, f[kSexColumn]))
        addLineError(errors, f, QStringLiteral("EPE1.8"), kSexColumn);
}

// Reports an adult holding a minor's document; returns whether the person
// is an adult holder of a national identity card.
bool checkAge(ErrorList& errors, const Fields& f)
{
    const bool adult = isAdult(f[kBirthDateColumn]);
    if (f[1] == kMinorDocType && adult)
        addLineError(errors, f, QStringLiteral("EPE1.22"), 1);
    return adult && f[1] == kDniType;
}

void checkTelephone(ErrorList& errors, const Fields& f)
{
    const QString& areaCode = f[kAreaCodeColumn];
    const QString& number = f[kPhoneColumn];
    if (!isBlank(areaCode)) {
        if (!groupContains(kAreaCodes, areaCode))
            addLineError(errors, f, QStringLiteral("EPE1.17"), kAreaCodeColumn);
        else if (isBlank(number))
            addLineError(errors, f, QStringLiteral("EPE1.18"), kPhoneColumn);
        else if (areaCode.trimmed() == kLimaAreaCode) {
            if (number.trimmed().size() != kLimaNumberLength)
                addLineError(errors, f, QStringLiteral("EPE1.25"), kPhoneColumn);
        } else if (number.trimmed().size() != kProvinceNumberLength) {
            addLineError(errors, f, QStringLiteral("EPE1.25"), kPhoneColumn);
        }
    } else if (!isBlank(number)) {
        if (number.trimmed().size() < kMobileNumberLength)
            addLineError(errors, f, QStringLiteral("EPE1.24"), kPhoneColumn);
        else if (!number.startsWith(kMobilePrefix))
            addLineError(errors, f, QStringLiteral("EPE1.24"), kPhoneColumn);
    }
}

// The text between the "@" and the first "."; the whole rest after the "@"
// when the first "." comes before it (or is missing).
QString mailDomain(const QString& address)
{
    const int at = address.indexOf(QLatin1Char('@'));
    const int dot = address.indexOf(QLatin1Char('.'));
    const int length = dot - at - 1;
    return length < 0 ? address.mid(at + 1) : address.mid(at + 1, length);
}

// The text before the "@"; the whole address when it has none.
QString mailLocalPart(const QString& address)
{
    const int at = address.indexOf(QLatin1Char('@'));
    return at < 0 ? address : address.left(at);
}

bool containsAll(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (!text.contains(word))
            return false;
    }
    return true;
}

void checkEmail(ErrorList& errors, const Fields& f)
{
    const QString& email = f[kEmailColumn];
    if (isBlank(email))
        return;
    if (!isValidEmail(email))
        addLineError(errors, f, QStringLiteral("EPE1.19"), kEmailColumn);
    const QString address = email.toLower();
    if (inList(mailDomain(address), kNonProviderDomains))
        addLineError(errors, f, QStringLiteral("EPE1.27"), kEmailColumn);
    if (containsAll(mailLocalPart(address), kNoMailWords))
        addLineError(errors, f, QStringLiteral("EPE1.26"), kEmailColumn);
}

// Checks the location code of an address; returns whether the address is given.
bool checkLocation(ErrorList& errors, const Fields& f, const Address& a)
{
    if (isBlank(f[a.column(Location)]))
        return false;
    if (!groupContains(kLocationCodes, f[a.column(Location)]))
        addLineError(errors, f, QStringLiteral("EPR1.37"), a.column(Location));
    if (f[a.column(StreetType)].isEmpty() && f[a.column(ZoneType)].isEmpty())
        addLineError(errors, f, QStringLiteral("EDR1.4"), 0);
    return true;
}

bool hasNoBlockKilometreOrBuilding(const Fields& f, const Address& a)
{
    return f[a.column(Block)].isEmpty() && f[a.column(Kilometre)].isEmpty()
        && f[a.column(Building)].isEmpty();
}

void checkStreetNumber(ErrorList& errors, const Fields& f, const Address& a)
{
    const QString& number = f[a.column(StreetNumber)];
    if (number == kNoNumberRefused) {
        addLineError(errors, f, QStringLiteral("EPR1.36"), a.column(StreetNumber));
        return;
    }
    if (number != kNoNumber && !number.isEmpty() && !f[a.column(Kilometre)].isEmpty())
        addLineError(errors, f, QStringLiteral("EDR1.7"), a.column(Kilometre));
    if (number == kNoNumber) {
        if (f[a.column(Reference)].isEmpty())
            addLineError(errors, f, QStringLiteral("EDR1.6"), a.column(Reference));
        if (a.noNumberNeedsBlock && hasNoBlockKilometreOrBuilding(f, a))
            addLineError(errors, f, QStringLiteral("EDR1.5"), a.column(Block));
    }
    if (number.isEmpty())
        addLineError(errors, f, QStringLiteral("EDR1.30"), a.column(StreetNumber));
}

void checkStreet(ErrorList& errors, const Fields& f, const Address& a)
{
    if (isBlank(f[a.column(StreetType)]))
        return;
    if (!groupContains(kStreetTypes, f[a.column(StreetType)])) {
        addLineError(errors, f, QStringLiteral("EDR1.9"), a.column(StreetType));
        return;
    }
    if (f[a.column(StreetName)].isEmpty())
        addLineError(errors, f, QStringLiteral("EDR1.9"), a.column(StreetName));
    checkStreetNumber(errors, f, a);
}

// Without a street the address needs a block, kilometre or building.
void checkPlaceWithoutStreet(ErrorList& errors, const Fields& f, const Address& a)
{
    if (isBlank(f[a.column(StreetType)]) && hasNoBlockKilometreOrBuilding(f, a))
        addLineError(errors, f, QStringLiteral("EDR1.5"), a.column(Block));
}

void checkZone(ErrorList& errors, const Fields& f, const Address& a)
{
    if (isBlank(f[a.column(ZoneType)]))
        return;
    if (!groupContains(kZoneTypes, f[a.column(ZoneType)]))
        addLineError(errors, f, QLatin1String(a.unknownZoneTypeCode), a.column(ZoneType));
    else if (isBlank(f[a.column(ZoneName)]))
        addLineError(errors, f, QStringLiteral("EDR1.8"), a.column(ZoneName));
}

// Street, place and zone of an address that is given.
void checkAddressDetails(ErrorList& errors, const Fields& f, const Address& address)
{
    checkStreet(errors, f, address);
    checkPlaceWithoutStreet(errors, f, address);
    checkZone(errors, f, address);
}

// An adult identity-card holder needs no first address; anybody else but an
// identity-card holder must give one. Returns whether it counts as given.
bool checkFirstAddress(ErrorList& errors, const Fields& f, bool adultDni)
{
    if (adultDni)
        return true;
    const bool hasAddress = checkLocation(errors, f, kAddress1);
    if (f[1] != kDniType && !hasAddress)
        addLineError(errors, f, QStringLiteral("EDR1.2"), kAddress1.column(Location));
    if (hasAddress)
        checkAddressDetails(errors, f, kAddress1);
    return hasAddress;
}

// Returns whether the second address is given.
bool checkSecondAddress(ErrorList& errors, const Fields& f)
{
    const bool hasAddress = checkLocation(errors, f, kAddress2);
    if (hasAddress)
        checkAddressDetails(errors, f, kAddress2);
    return hasAddress;
}

void checkDomicileCode(ErrorList& errors, const Fields& f)
{
    const QString& domicile = f[kDomicileColumn];
    if (!isBlank(domicile) && !groupContains(kDomicileCodes, domicile))
        addLineError(errors, f, QStringLiteral("006"), kDomicileColumn);
}

// The domicile indicator must name an address that was given.
void checkDomicileChoice(ErrorList& errors, const Fields& f, bool hasAddr1, bool hasAddr2)
{
    const QString& domicile = f[kDomicileColumn];
    if (domicile.isEmpty())
        return;
    if (hasAddr1 && hasAddr2) {
        if (!inList(domicile, kEitherAddress))
            addLineError(errors, f, QStringLiteral("EDR1.10"), kDomicileColumn);
    } else if (hasAddr1) {
        if (domicile != kFirstAddress)
            addLineError(errors, f, QStringLiteral("EDR1.26"), kDomicileColumn);
    } else if (hasAddr2) {
        if (!inList(domicile, kEitherAddress))
            addLineError(errors, f, QStringLiteral("EDR1.27"), kDomicileColumn);
    }
}

// "dd/MM/yyyy" rearranged to "MM/dd/yyyy", character by character.
QString monthDayYear(const QString& date)
{
    return date.mid(3, 2) + QLatin1Char('/') + date.mid(0, 2) + QLatin1Char('/') + date.mid(6, 4);
}

QVariantList resultRow(const Fields& f, const QVariantMap& record, const EmployerValues& employer,
                       bool adultDni)
{
    QVariantList row = {processNumberText(employer), f[1], f[2], f[3],
                        monthDayYear(f[kBirthDateColumn])};
    for (int c = kBirthDateColumn + 1; c <= kLastColumn; ++c)
        row.append(f[c]);
    row.append(lineNumberText(record));
    row.append(adultDni ? QStringLiteral("1") : QStringLiteral(""));
    return row;
}

}  // namespace

OVANZA_STRUCTURE_RULE(f010400)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kCommonDocTypes);
    checkForeignNationality(errors, f);
    checkDniNationality(errors, f);
    checkSex(errors, f);
    const bool adultDni = checkAge(errors, f);
    checkTelephone(errors, f);
    checkEmail(errors, f);
    const bool hasAddr1 = checkFirstAddress(errors, f, adultDni);
    const bool hasAddr2 = checkSecondAddress(errors, f);
    checkDomicileCode(errors, f);
    checkDomicileChoice(errors, f, hasAddr1, hasAddr2);

    if (!errors.hasErrors())
        storeRecord(errors, insert, resultRow(f, record, employer, adultDni));
    return errors;
}
