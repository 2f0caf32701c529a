// Structure 010500: labour data, one line per worker. The coded fields must
// be in their catalogue groups; which labour regimes, occupations, contract
// types and categories are allowed depends on the employer's sector and
// company size. The record is stored whatever was found.

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "rules/identity_checks.h"
#include "rules/line_error.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "structures/structure_rules.h"

namespace {

const int kRegimeColumn = 4;
const int kOccupationColumn = 6;
const int kPensionAccountColumn = 8;
const int kContractColumn = 10;
const int kPayAmountColumn = 16;
const int kSituationColumn = 17;
const int kCategoryColumn = 21;
const int kLastColumn = 23;

// Worker situations that cannot be reported here (an empty one neither).
const QStringList kRefusedSituations = {QStringLiteral("2"), QStringLiteral("3")};

// Labour regimes whose workers have no occupational category.
const QStringList kRegimesWithoutCategory = {
    QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
    QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")};

// Labour regimes of private employers, by company size.
const QStringList kMicroCompanyRegimes = {
    QStringLiteral("01"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("19"),
    QStringLiteral("20"), QStringLiteral("26"), QStringLiteral("99")};
const QStringList kSmallCompanyRegimes = {
    QStringLiteral("01"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"),
    QStringLiteral("20"), QStringLiteral("26"), QStringLiteral("99")};
const QStringList kOtherCompanyRegimes = {
    QStringLiteral("01"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
    QStringLiteral("21"), QStringLiteral("26"), QStringLiteral("99")};

const QStringList kPrivateContracts = {
    QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
    QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
    QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
    QStringLiteral("13"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
    QStringLiteral("21"), QStringLiteral("99")};
const QStringList kPrivateCategories = {QStringLiteral("01"), QStringLiteral("02"),
                                        QStringLiteral("03")};

const QStringList kPublicRegimes = {
    QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
    QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
    QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
    QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("18"),
    QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"),
    QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("99")};
const QStringList kPublicCategories = {
    QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
    QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("24")};

const QStringList kOtherEntitiesRegimes = {
    QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
    QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
    QStringLiteral("11"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("18"),
    QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"),
    QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("99")};
const QStringList kOtherEntitiesRefusedContracts = {QStringLiteral("25"), QStringLiteral("24")};

const QString kBlankInCodeText = QStringLiteral("Caracter en blanco no permitido");
const double kNoPayAmount = -1.0;

// `code` on `column` unless its value is empty or in the catalogue group.
void checkGroup(ErrorList& errors, const Fields& f, int column, const QString& group,
                const QString& code)
{
    if (!groupContainsOrEmpty(group, f[column]))
        addLineError(errors, f, code, column);
}

// `code` on `column` unless its value is empty or in the list.
void checkList(ErrorList& errors, const Fields& f, int column, const QStringList& list,
               const QString& code)
{
    if (!inListOrEmpty(f[column], list))
        addLineError(errors, f, code, column);
}

void checkSituation(ErrorList& errors, const Fields& f)
{
    if (inListOrEmpty(f[kSituationColumn], kRefusedSituations))
        addLineError(errors, f, QStringLiteral("ETR22.1"), kSituationColumn);
}

// Checks the occupational category where the regime has one; returns
// whether it has (the sector rules check the category only then).
bool checkCategory(ErrorList& errors, const Fields& f)
{
    if (inList(f[kRegimeColumn], kRegimesWithoutCategory))
        return false;
    checkGroup(errors, f, kCategoryColumn, QStringLiteral("N24"), QStringLiteral("ETR4.1"));
    return true;
}

// The regimes a private employer of this size may report; none for an
// unknown size, whose regimes are then not checked.
const QStringList* privateRegimes(int companySize)
{
    switch (companySize) {
    case kMicroCompany:
        return &kMicroCompanyRegimes;
    case kSmallCompany:
        return &kSmallCompanyRegimes;
    case kOtherCompany:
        return &kOtherCompanyRegimes;
    default:
        return nullptr;
    }
}

void checkPrivateSector(ErrorList& errors, const Fields& f, int companySize, bool hasCategory)
{
    if (const QStringList* regimes = privateRegimes(companySize))
        checkList(errors, f, kRegimeColumn, *regimes, QStringLiteral("ETR3.3"));
    checkGroup(errors, f, kOccupationColumn, QStringLiteral("N30"), QStringLiteral("ETR6.3"));
    checkList(errors, f, kContractColumn, kPrivateContracts, QStringLiteral("ETR7.5"));
    if (hasCategory)
        checkList(errors, f, kCategoryColumn, kPrivateCategories, QStringLiteral("ETR4.5"));
}

void checkPublicSector(ErrorList& errors, const Fields& f, bool hasCategory)
{
    checkList(errors, f, kRegimeColumn, kPublicRegimes, QStringLiteral("ETR3.2"));
    checkGroup(errors, f, kOccupationColumn, QStringLiteral("N10"), QStringLiteral("ETR6.2"));
    if (hasCategory)
        checkList(errors, f, kCategoryColumn, kPublicCategories, QStringLiteral("ETR4.4"));
}

void checkOtherEntitiesSector(ErrorList& errors, const Fields& f)
{
    checkList(errors, f, kRegimeColumn, kOtherEntitiesRegimes, QStringLiteral("ETR3.4"));
    checkGroup(errors, f, kOccupationColumn, QStringLiteral("N10"), QStringLiteral("ETR6.2"));
    if (inList(f[kContractColumn], kOtherEntitiesRefusedContracts))
        addLineError(errors, f, QStringLiteral("ETR7.10"), kContractColumn);
}

// Sector 0 (or an unknown sector) has no sector rules.
void checkSectorRules(ErrorList& errors, const Fields& f, const EmployerValues& employer,
                      bool hasCategory)
{
    switch (employer.employerSector) {
    case kPrivateSector:
        checkPrivateSector(errors, f, employer.companySize, hasCategory);
        break;
    case kPublicSector:
        checkPublicSector(errors, f, hasCategory);
        break;
    case kOtherEntitiesSector:
        checkOtherEntitiesSector(errors, f);
        break;
    default:
        break;
    }
}

void checkPensionAccountBlanks(ErrorList& errors, const Fields& f)
{
    const QString& account = f[kPensionAccountColumn];
    if (!account.isEmpty() && account.contains(QLatin1Char(' ')))
        addTextError(errors, kBlankInCodeText, kPensionAccountColumn);
}

// -1.0 for an empty amount; text that is not a number gives 0.0.
double payAmount(const Fields& f)
{
    const QString& amount = f[kPayAmountColumn];
    return amount.isEmpty() ? kNoPayAmount : amount.toDouble();
}

QVariantList resultRow(const Fields& f, const QVariantMap& record, const EmployerValues& employer,
                       double amount)
{
    QVariantList row = {processNumberText(employer)};
    for (int c = 1; c < kPayAmountColumn; ++c)
        row.append(f[c]);
    row.append(amount);
    for (int c = kPayAmountColumn + 1; c <= kLastColumn; ++c)
        row.append(f[c]);
    row.append(lineNumberText(record));
    return row;
}

}  // namespace

OVANZA_STRUCTURE_RULE(f010500)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kCommonDocTypes);
    checkGroup(errors, f, 4, QStringLiteral("N33"), QStringLiteral("ETR3.1"));
    checkGroup(errors, f, 5, QStringLiteral("N09"), QStringLiteral("ETR5.1"));
    checkGroup(errors, f, 7, QStringLiteral("D03"), QStringLiteral("ETR12.1"));
    checkGroup(errors, f, 9, QStringLiteral("D11"), QStringLiteral("ETR17.5"));
    checkGroup(errors, f, 10, QStringLiteral("N12"), QStringLiteral("ETR7.1"));
    checkSituation(errors, f);
    checkGroup(errors, f, 18, QStringLiteral("D03"), QStringLiteral("ETR19.1"));
    checkGroup(errors, f, 19, QStringLiteral("D05"), QStringLiteral("ETR21.1"));
    checkGroup(errors, f, 22, QStringLiteral("N25"), QStringLiteral("ETR20.1"));
    const bool hasCategory = checkCategory(errors, f);
    checkSectorRules(errors, f, employer, hasCategory);
    checkPensionAccountBlanks(errors, f);
    const double amount = payAmount(f);

    storeRecord(errors, insert, resultRow(f, record, employer, amount));
    return errors;
}
