// Structure 010500: labour data, one line per worker. The coded fields must
// be in their catalogue groups; which labour regimes, occupations, contract
// types and categories are allowed depends on the employer's sector and
// company size. The record is stored whatever was found.

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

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
void checkGroup(Findings& findings, const Fields& f, const Catalogue& catalogue, int column,
                const QString& group, const QString& code)
{
    if (!catalogue.containsOrEmpty(group, f[column]))
        findings.add(code, column, f.identity());
}

// `code` on `column` unless its value is empty or in the list.
void checkList(Findings& findings, const Fields& f, int column, const QStringList& list,
               const QString& code)
{
    if (!inListOrEmpty(f[column], list))
        findings.add(code, column, f.identity());
}

void checkSituation(Findings& findings, const Fields& f)
{
    if (inListOrEmpty(f[kSituationColumn], kRefusedSituations))
        findings.add(QStringLiteral("ETR22.1"), kSituationColumn, f.identity());
}

// Checks the occupational category where the regime has one; returns
// whether it has (the sector rules check the category only then).
bool checkCategory(Findings& findings, const Fields& f, const Catalogue& catalogue)
{
    if (inList(f[kRegimeColumn], kRegimesWithoutCategory))
        return false;
    checkGroup(findings, f, catalogue, kCategoryColumn, QStringLiteral("N24"),
               QStringLiteral("ETR4.1"));
    return true;
}

// Whether `companySize` is one of the sizes; the regimes of an unknown size
// are not checked.
bool isKnownCompanySize(int companySize)
{
    return companySize == kMicroCompany || companySize == kSmallCompany
        || companySize == kOtherCompany;
}

void checkPrivateSector(Findings& findings, const Fields& f, const Catalogue& catalogue,
                        int companySize, bool hasCategory)
{
    if (isKnownCompanySize(companySize)) {
        const QString& regime = f[kRegimeColumn];
        if (!regime.isEmpty()
            && !inCodes(regime, rule_parameters::labourRegimesOf(CompanySize(companySize))))
            findings.add(QStringLiteral("ETR3.3"), kRegimeColumn, f.identity());
    }
    checkGroup(findings, f, catalogue, kOccupationColumn, QStringLiteral("N30"),
               QStringLiteral("ETR6.3"));
    checkList(findings, f, kContractColumn, kPrivateContracts, QStringLiteral("ETR7.5"));
    if (hasCategory)
        checkList(findings, f, kCategoryColumn, kPrivateCategories, QStringLiteral("ETR4.5"));
}

void checkPublicSector(Findings& findings, const Fields& f, const Catalogue& catalogue,
                       bool hasCategory)
{
    checkList(findings, f, kRegimeColumn, kPublicRegimes, QStringLiteral("ETR3.2"));
    checkGroup(findings, f, catalogue, kOccupationColumn, QStringLiteral("N10"),
               QStringLiteral("ETR6.2"));
    if (hasCategory)
        checkList(findings, f, kCategoryColumn, kPublicCategories, QStringLiteral("ETR4.4"));
}

void checkOtherEntitiesSector(Findings& findings, const Fields& f, const Catalogue& catalogue)
{
    checkList(findings, f, kRegimeColumn, kOtherEntitiesRegimes, QStringLiteral("ETR3.4"));
    checkGroup(findings, f, catalogue, kOccupationColumn, QStringLiteral("N10"),
               QStringLiteral("ETR6.2"));
    if (inList(f[kContractColumn], kOtherEntitiesRefusedContracts))
        findings.add(QStringLiteral("ETR7.10"), kContractColumn, f.identity());
}

// Sector 0 (or an unknown sector) has no sector rules.
void checkSectorRules(Findings& findings, const Fields& f, const RuleContext& context,
                      bool hasCategory)
{
    const Catalogue& catalogue = context.catalogue;
    switch (context.employer.employerSector) {
    case kPrivateSector:
        checkPrivateSector(findings, f, catalogue, context.employer.companySize, hasCategory);
        break;
    case kPublicSector:
        checkPublicSector(findings, f, catalogue, hasCategory);
        break;
    case kOtherEntitiesSector:
        checkOtherEntitiesSector(findings, f, catalogue);
        break;
    default:
        break;
    }
}

void checkPensionAccountBlanks(Findings& findings, const Fields& f)
{
    const QString& account = f[kPensionAccountColumn];
    if (!account.isEmpty() && account.contains(QLatin1Char(' ')))
        findings.addText(kBlankInCodeText, kPensionAccountColumn);
}

// -1.0 for an empty amount; text that is not a number gives 0.0.
double payAmount(const Fields& f)
{
    const QString& amount = f[kPayAmountColumn];
    return amount.isEmpty() ? kNoPayAmount : amount.toDouble();
}

// Fields 1 to 23 with the amount in place of field 16.
Row resultRow(const Fields& f, const EmployerValues& employer, double amount)
{
    Row row;
    row.reserve(5);
    row.append(processNumberValue(employer));
    row.appendFields(f, 1, kPayAmountColumn - 1);
    row.append(amount);
    row.appendFields(f, kPayAmountColumn + 1, kLastColumn);
    row.append(lineNumberValue(f));
    return row;
}

}  // namespace

RuleResult f010500(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    checkGroup(findings, f, context.catalogue, 4, QStringLiteral("N33"), QStringLiteral("ETR3.1"));
    checkGroup(findings, f, context.catalogue, 5, QStringLiteral("N09"), QStringLiteral("ETR5.1"));
    checkGroup(findings, f, context.catalogue, 7, QStringLiteral("D03"), QStringLiteral("ETR12.1"));
    checkGroup(findings, f, context.catalogue, 9, QStringLiteral("D11"), QStringLiteral("ETR17.5"));
    checkGroup(findings, f, context.catalogue, 10, QStringLiteral("N12"), QStringLiteral("ETR7.1"));
    checkSituation(findings, f);
    checkGroup(findings, f, context.catalogue, 18, QStringLiteral("D03"),
               QStringLiteral("ETR19.1"));
    checkGroup(findings, f, context.catalogue, 19, QStringLiteral("D05"),
               QStringLiteral("ETR21.1"));
    checkGroup(findings, f, context.catalogue, 22, QStringLiteral("N25"),
               QStringLiteral("ETR20.1"));
    const bool hasCategory = checkCategory(findings, f, context.catalogue);
    checkSectorRules(findings, f, context, hasCategory);
    checkPensionAccountBlanks(findings, f);
    const double amount = payAmount(f);

    result.row = resultRow(f, context.employer, amount);
    return result;
}
