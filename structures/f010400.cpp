// Structure 010400: personal data, one line per person. Besides the identity
// it checks nationality, sex and age against the document type, the
// telephone and e-mail, both postal addresses and which of them is the
// current domicile. The record is stored only when nothing was found.

#include <algorithm>
#include <string>
#include <string_view>

#include "rules/date_checks.h"
#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "rules/value_checks.h"
#include "structures/structure.h"

namespace {

// The rule reads the fields as bytes, one per character (Latin-1).
using Bytes = QLatin1StringView;

const Bytes kDniType("01");
// Document type of minors without a national identity card.
const Bytes kMinorDocType("11");
// Foreign documents, which must state the holder's nationality.
constexpr std::string_view kForeignDocTypes[] = {"04", "07", "09", "22", "23", "24"};
const Bytes kPeruvianNationality("9589");

// Lima's area code has 7-digit numbers, the other areas 6-digit ones; a
// number without area code is a mobile number of 9 digits starting with 9.
const Bytes kLimaAreaCode("1");
const int kLimaNumberLength = 7;
const int kProvinceNumberLength = 6;
const int kMobileNumberLength = 9;
const QLatin1Char kMobilePrefix('9');

// Texts that stand where a mail provider's name belongs.
constexpr std::string_view kNonProviderDomains[] = {"pe", "es", "gov", "com", "gob"};
// An address made of all three words says "I have no e-mail".
constexpr std::string_view kNoMailWords[] = {"no", "tengo", "correo"};

// Street numbers meaning "without number": the upper-case form is refused,
// the lower-case form needs a reference.
const Bytes kNoNumberRefused("SN");
const Bytes kNoNumber("sn");

const Bytes kFirstAddress("1");
constexpr std::string_view kEitherAddress[] = {"1", "2"};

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

bool isBlank(Bytes text)
{
    return trimmedBytes(text).isEmpty();
}

void checkForeignNationality(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    if (!inCodes(f.bytes(1), codesOf(kForeignDocTypes)))
        return;
    if (isBlank(f.bytes(kNationalityColumn)))
        findings.add(QStringLiteral("EPE1.16"), kNationalityColumn, f.identity());
    if (!groups[RuleGroup::Nationalities].containsOrEmpty(f.bytes(kNationalityColumn)))
        findings.add(QStringLiteral("EPE1.16"), kNationalityColumn, f.identity());
}

void checkDniNationality(Findings& findings, const Fields& f)
{
    const Bytes nationality = f.bytes(kNationalityColumn);
    if (f.bytes(1) == kDniType && !nationality.isEmpty() && nationality != kPeruvianNationality)
        findings.add(QStringLiteral("053"), kNationalityColumn, f.identity());
}

void checkSex(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    if (!groups[RuleGroup::SexCodes].containsOrEmpty(f.bytes(kSexColumn)))
        findings.add(QStringLiteral("EPE1.8"), kSexColumn, f.identity());
}

// Reports an adult holding a minor's document; returns whether the person
// is an adult holder of a national identity card.
bool checkAge(Findings& findings, const Fields& f)
{
    const bool adult = isAdult(f.bytes(kBirthDateColumn));
    if (f.bytes(1) == kMinorDocType && adult)
        findings.add(QStringLiteral("EPE1.22"), 1, f.identity());
    return adult && f.bytes(1) == kDniType;
}

void checkTelephone(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    const Bytes areaCode = f.bytes(kAreaCodeColumn);
    const Bytes number = f.bytes(kPhoneColumn);
    if (!isBlank(areaCode)) {
        if (!groups[RuleGroup::AreaCodes].contains(areaCode))
            findings.add(QStringLiteral("EPE1.17"), kAreaCodeColumn, f.identity());
        else if (isBlank(number))
            findings.add(QStringLiteral("EPE1.18"), kPhoneColumn, f.identity());
        else if (trimmedBytes(areaCode) == kLimaAreaCode) {
            if (trimmedBytes(number).size() != kLimaNumberLength)
                findings.add(QStringLiteral("EPE1.25"), kPhoneColumn, f.identity());
        } else if (trimmedBytes(number).size() != kProvinceNumberLength) {
            findings.add(QStringLiteral("EPE1.25"), kPhoneColumn, f.identity());
        }
    } else if (!isBlank(number)) {
        if (trimmedBytes(number).size() < kMobileNumberLength)
            findings.add(QStringLiteral("EPE1.24"), kPhoneColumn, f.identity());
        else if (!number.startsWith(kMobilePrefix))
            findings.add(QStringLiteral("EPE1.24"), kPhoneColumn, f.identity());
    }
}

// The position of `ch` in `text`, -1 when it has none.
int positionOf(std::string_view text, char ch)
{
    const size_t at = text.find(ch);
    return at == std::string_view::npos ? -1 : int(at);
}

// The text between the "@" and the first "."; the whole rest after the "@"
// when the first "." comes before it (or is missing).
std::string_view mailDomain(std::string_view address)
{
    const int at = positionOf(address, '@');
    const int length = positionOf(address, '.') - at - 1;
    return length < 0 ? address.substr(size_t(at + 1)) : address.substr(size_t(at + 1), size_t(length));
}

// The text before the "@"; the whole address when it has none.
std::string_view mailLocalPart(std::string_view address)
{
    const int at = positionOf(address, '@');
    return at < 0 ? address : address.substr(0, size_t(at));
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::string_view (&words)[N])
{
    return std::find(std::begin(words), std::end(words), text) != std::end(words);
}

template <std::size_t N>
bool containsAll(std::string_view text, const std::string_view (&words)[N])
{
    return std::all_of(std::begin(words), std::end(words),
                       [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

// The address with its ASCII letters in lower case, in `buffer`. The words
// it is compared with are ASCII, and no other Latin-1 letter becomes an
// ASCII one in lower case, so this finds what the whole text in lower case
// finds.
std::string_view asciiLowerCase(Bytes text, std::string& buffer)
{
    buffer.assign(text.data(), size_t(text.size()));
    for (char& ch : buffer) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
    return buffer;
}

void checkEmail(Findings& findings, const Fields& f)
{
    const Bytes email = f.bytes(kEmailColumn);
    if (isBlank(email))
        return;
    if (!isValidEmail(email))
        findings.add(QStringLiteral("EPE1.19"), kEmailColumn, f.identity());
    // The thread's buffer keeps its memory from line to line.
    thread_local std::string buffer;
    const std::string_view address = asciiLowerCase(email, buffer);
    if (isOneOf(mailDomain(address), kNonProviderDomains))
        findings.add(QStringLiteral("EPE1.27"), kEmailColumn, f.identity());
    if (containsAll(mailLocalPart(address), kNoMailWords))
        findings.add(QStringLiteral("EPE1.26"), kEmailColumn, f.identity());
}

// Checks the location code of an address; returns whether the address is given.
bool checkLocation(Findings& findings, const Fields& f, const RuleGroups& groups,
                   const Address& a)
{
    if (isBlank(f.bytes(a.column(Location))))
        return false;
    if (!groups[RuleGroup::LocationCodes].contains(f.bytes(a.column(Location))))
        findings.add(QStringLiteral("EPR1.37"), a.column(Location), f.identity());
    if (f.bytes(a.column(StreetType)).isEmpty() && f.bytes(a.column(ZoneType)).isEmpty())
        findings.add(QStringLiteral("EDR1.4"), 0, f.identity());
    return true;
}

bool hasNoBlockKilometreOrBuilding(const Fields& f, const Address& a)
{
    return f.bytes(a.column(Block)).isEmpty() && f.bytes(a.column(Kilometre)).isEmpty()
        && f.bytes(a.column(Building)).isEmpty();
}

void checkStreetNumber(Findings& findings, const Fields& f, const Address& a)
{
    const Bytes number = f.bytes(a.column(StreetNumber));
    if (number == kNoNumberRefused) {
        findings.add(QStringLiteral("EPR1.36"), a.column(StreetNumber), f.identity());
        return;
    }
    if (number != kNoNumber && !number.isEmpty() && !f.bytes(a.column(Kilometre)).isEmpty())
        findings.add(QStringLiteral("EDR1.7"), a.column(Kilometre), f.identity());
    if (number == kNoNumber) {
        if (f.bytes(a.column(Reference)).isEmpty())
            findings.add(QStringLiteral("EDR1.6"), a.column(Reference), f.identity());
        if (a.noNumberNeedsBlock && hasNoBlockKilometreOrBuilding(f, a))
            findings.add(QStringLiteral("EDR1.5"), a.column(Block), f.identity());
    }
    if (number.isEmpty())
        findings.add(QStringLiteral("EDR1.30"), a.column(StreetNumber), f.identity());
}

void checkStreet(Findings& findings, const Fields& f, const RuleGroups& groups, const Address& a)
{
    if (isBlank(f.bytes(a.column(StreetType))))
        return;
    if (!groups[RuleGroup::StreetTypes].contains(f.bytes(a.column(StreetType)))) {
        findings.add(QStringLiteral("EDR1.9"), a.column(StreetType), f.identity());
        return;
    }
    if (f.bytes(a.column(StreetName)).isEmpty())
        findings.add(QStringLiteral("EDR1.9"), a.column(StreetName), f.identity());
    checkStreetNumber(findings, f, a);
}

// Without a street the address needs a block, kilometre or building.
void checkPlaceWithoutStreet(Findings& findings, const Fields& f, const Address& a)
{
    if (isBlank(f.bytes(a.column(StreetType))) && hasNoBlockKilometreOrBuilding(f, a))
        findings.add(QStringLiteral("EDR1.5"), a.column(Block), f.identity());
}

void checkZone(Findings& findings, const Fields& f, const RuleGroups& groups, const Address& a)
{
    if (isBlank(f.bytes(a.column(ZoneType))))
        return;
    if (!groups[RuleGroup::ZoneTypes].contains(f.bytes(a.column(ZoneType))))
        findings.add(QLatin1String(a.unknownZoneTypeCode), a.column(ZoneType), f.identity());
    else if (isBlank(f.bytes(a.column(ZoneName))))
        findings.add(QStringLiteral("EDR1.8"), a.column(ZoneName), f.identity());
}

// Street, place and zone of an address that is given.
void checkAddressDetails(Findings& findings, const Fields& f, const RuleGroups& groups,
                         const Address& address)
{
    checkStreet(findings, f, groups, address);
    checkPlaceWithoutStreet(findings, f, address);
    checkZone(findings, f, groups, address);
}

// An adult identity-card holder needs no first address; anybody else but an
// identity-card holder must give one. Returns whether it counts as given.
bool checkFirstAddress(Findings& findings, const Fields& f, const RuleGroups& groups,
                       bool adultDni)
{
    if (adultDni)
        return true;
    const bool hasAddress = checkLocation(findings, f, groups, kAddress1);
    if (f.bytes(1) != kDniType && !hasAddress)
        findings.add(QStringLiteral("EDR1.2"), kAddress1.column(Location), f.identity());
    if (hasAddress)
        checkAddressDetails(findings, f, groups, kAddress1);
    return hasAddress;
}

// Returns whether the second address is given.
bool checkSecondAddress(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    const bool hasAddress = checkLocation(findings, f, groups, kAddress2);
    if (hasAddress)
        checkAddressDetails(findings, f, groups, kAddress2);
    return hasAddress;
}

void checkDomicileCode(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    const Bytes domicile = f.bytes(kDomicileColumn);
    if (!isBlank(domicile) && !groups[RuleGroup::DomicileCodes].contains(domicile))
        findings.add(QStringLiteral("006"), kDomicileColumn, f.identity());
}

// The domicile indicator must name an address that was given.
void checkDomicileChoice(Findings& findings, const Fields& f, bool hasAddr1, bool hasAddr2)
{
    const Bytes domicile = f.bytes(kDomicileColumn);
    if (domicile.isEmpty())
        return;
    if (hasAddr1 && hasAddr2) {
        if (!inCodes(domicile, codesOf(kEitherAddress)))
            findings.add(QStringLiteral("EDR1.10"), kDomicileColumn, f.identity());
    } else if (hasAddr1) {
        if (domicile != kFirstAddress)
            findings.add(QStringLiteral("EDR1.26"), kDomicileColumn, f.identity());
    } else if (hasAddr2) {
        if (!inCodes(domicile, codesOf(kEitherAddress)))
            findings.add(QStringLiteral("EDR1.27"), kDomicileColumn, f.identity());
    }
}

// "dd/MM/yyyy" rearranged to "MM/dd/yyyy", character by character.
QString monthDayYear(Bytes date)
{
    QString text;
    text.reserve(10);
    text += date.mid(3, 2);
    text += QLatin1Char('/');
    text += date.mid(0, 2);
    text += QLatin1Char('/');
    text += date.mid(6, 4);
    return text;
}

// The row: the birth date rearranged, the other fields as received, the
// line number and the adult flag.
Row resultRow(const Fields& f, const EmployerValues& employer, bool adultDni)
{
    Row row;
    row.reserve(6);
    row.append(processNumberValue(employer));
    row.appendFields(f, 1, kBirthDateColumn - 1);
    row.append(monthDayYear(f.bytes(kBirthDateColumn)));
    row.appendFields(f, kBirthDateColumn + 1, kLastColumn);
    row.append(lineNumberValue(f));
    row.append(adultDni ? QStringLiteral("1") : QStringLiteral(""));
    return row;
}

}  // namespace

RuleResult f010400(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    checkForeignNationality(findings, f, context.groups);
    checkDniNationality(findings, f);
    checkSex(findings, f, context.groups);
    const bool adultDni = checkAge(findings, f);
    checkTelephone(findings, f, context.groups);
    checkEmail(findings, f);
    const bool hasAddr1 = checkFirstAddress(findings, f, context.groups, adultDni);
    const bool hasAddr2 = checkSecondAddress(findings, f, context.groups);
    checkDomicileCode(findings, f, context.groups);
    checkDomicileChoice(findings, f, hasAddr1, hasAddr2);

    if (findings.isEmpty())
        result.row = resultRow(f, context.employer, adultDni);
    return result;
}
