// Structure 010500: labour data, one line per worker. The coded fields must
// be in their catalogue groups; which labour regimes, occupations, contract
// types and categories are allowed depends on the employer's sector and
// company size. The record is stored whatever was found.

#include <string_view>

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

// The rule reads the fields as bytes, one per character (Latin-1).
using Bytes = QLatin1StringView;

// Worker situations that cannot be reported here (an empty one neither).
constexpr std::string_view kRefusedSituations[] = {"2", "3"};

// Labour regimes whose workers have no occupational category.
constexpr std::string_view kRegimesWithoutCategory[] = {"08", "09", "10", "11", "12", "13", "14"};

constexpr std::string_view kPrivateContracts[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09",
                                                  "10", "11", "12", "13", "18", "19", "20", "21", "99"};
constexpr std::string_view kPrivateCategories[] = {"01", "02", "03"};

constexpr std::string_view kPublicRegimes[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                               "09", "10", "11", "12", "13", "14", "15", "18",
                                               "19", "20", "21", "22", "23", "24", "25", "99"};
constexpr std::string_view kPublicCategories[] = {"11", "12", "13", "14", "21", "22", "23", "24"};

constexpr std::string_view kOtherEntitiesRegimes[] = {"01", "02", "03", "04", "05", "06", "07",
                                                      "08", "11", "14", "15", "18", "19", "20",
                                                      "21", "22", "23", "24", "25", "99"};
constexpr std::string_view kOtherEntitiesRefusedContracts[] = {"25", "24"};

const QString kBlankInCodeText = QStringLiteral("Caracter en blanco no permitido");
const double kNoPayAmount = -1.0;

// `code` on `column` unless its value is empty or in the catalogue group.
void checkGroup(Findings& findings, const Fields& f, const CodeGroup& group, int column,
                const QString& code)
{
    if (!group.containsOrEmpty(f.bytes(column)))
        findings.add(code, column, f.identity());
}

bool inCodesOrEmpty(Bytes value, rule_parameters::CodeList codes)
{
    return value.isEmpty() || inCodes(value, codes);
}

// `code` on `column` unless its value is empty or in the list.
void checkList(Findings& findings, const Fields& f, int column, rule_parameters::CodeList list,
               const QString& code)
{
    if (!inCodesOrEmpty(f.bytes(column), list))
        findings.add(code, column, f.identity());
}

void checkSituation(Findings& findings, const Fields& f)
{
    if (inCodesOrEmpty(f.bytes(kSituationColumn), codesOf(kRefusedSituations)))
        findings.add(QStringLiteral("ETR22.1"), kSituationColumn, f.identity());
}

// Checks the occupational category where the regime has one; returns
// whether it has (the sector rules check the category only then).
bool checkCategory(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    if (inCodes(f.bytes(kRegimeColumn), codesOf(kRegimesWithoutCategory)))
        return false;
    checkGroup(findings, f, groups[RuleGroup::Categories], kCategoryColumn, QStringLiteral("ETR4.1"));
    return true;
}

// Whether `companySize` is one of the sizes; the regimes of an unknown size
// are not checked.
bool isKnownCompanySize(int companySize)
{
    return companySize == kMicroCompany || companySize == kSmallCompany
        || companySize == kOtherCompany;
}

void checkPrivateSector(Findings& findings, const Fields& f, const RuleGroups& groups,
                        int companySize, bool hasCategory)
{
    if (isKnownCompanySize(companySize)) {
        const Bytes regime = f.bytes(kRegimeColumn);
        if (!regime.isEmpty()
            && !inCodes(regime, rule_parameters::labourRegimesOf(CompanySize(companySize))))
            findings.add(QStringLiteral("ETR3.3"), kRegimeColumn, f.identity());
    }
    checkGroup(findings, f, groups[RuleGroup::PrivateOccupations], kOccupationColumn,
               QStringLiteral("ETR6.3"));
    checkList(findings, f, kContractColumn, codesOf(kPrivateContracts), QStringLiteral("ETR7.5"));
    if (hasCategory)
        checkList(findings, f, kCategoryColumn, codesOf(kPrivateCategories), QStringLiteral("ETR4.5"));
}

void checkPublicSector(Findings& findings, const Fields& f, const RuleGroups& groups,
                       bool hasCategory)
{
    checkList(findings, f, kRegimeColumn, codesOf(kPublicRegimes), QStringLiteral("ETR3.2"));
    checkGroup(findings, f, groups[RuleGroup::PublicOccupations], kOccupationColumn,
               QStringLiteral("ETR6.2"));
    if (hasCategory)
        checkList(findings, f, kCategoryColumn, codesOf(kPublicCategories), QStringLiteral("ETR4.4"));
}

void checkOtherEntitiesSector(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    checkList(findings, f, kRegimeColumn, codesOf(kOtherEntitiesRegimes), QStringLiteral("ETR3.4"));
    checkGroup(findings, f, groups[RuleGroup::PublicOccupations], kOccupationColumn,
               QStringLiteral("ETR6.2"));
    if (inCodes(f.bytes(kContractColumn), codesOf(kOtherEntitiesRefusedContracts)))
        findings.add(QStringLiteral("ETR7.10"), kContractColumn, f.identity());
}

// Sector 0 (or an unknown sector) has no sector rules.
void checkSectorRules(Findings& findings, const Fields& f, const RuleContext& context,
                      bool hasCategory)
{
    const RuleGroups& groups = context.groups;
    switch (context.employer.employerSector) {
    case kPrivateSector:
        checkPrivateSector(findings, f, groups, context.employer.companySize, hasCategory);
        break;
    case kPublicSector:
        checkPublicSector(findings, f, groups, hasCategory);
        break;
    case kOtherEntitiesSector:
        checkOtherEntitiesSector(findings, f, groups);
        break;
    default:
        break;
    }
}

void checkPensionAccountBlanks(Findings& findings, const Fields& f)
{
    if (f.bytes(kPensionAccountColumn).contains(QLatin1Char(' ')))
        findings.addText(kBlankInCodeText, kPensionAccountColumn);
}

// -1.0 for an empty amount; text that is not a number gives 0.0. Read from
// the field's text, as QString::toDouble reads it.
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
    const RuleGroups& groups = context.groups;
    checkGroup(findings, f, groups[RuleGroup::LabourRegimes], 4, QStringLiteral("ETR3.1"));
    checkGroup(findings, f, groups[RuleGroup::EducationLevels], 5, QStringLiteral("ETR5.1"));
    checkGroup(findings, f, groups[RuleGroup::YesNo], 7, QStringLiteral("ETR12.1"));
    checkGroup(findings, f, groups[RuleGroup::RiskInsurancePensions], 9, QStringLiteral("ETR17.5"));
    checkGroup(findings, f, groups[RuleGroup::ContractTypes], 10, QStringLiteral("ETR7.1"));
    checkSituation(findings, f);
    checkGroup(findings, f, groups[RuleGroup::YesNo], 18, QStringLiteral("ETR19.1"));
    checkGroup(findings, f, groups[RuleGroup::SpecialSituations], 19, QStringLiteral("ETR21.1"));
    checkGroup(findings, f, groups[RuleGroup::DoubleTaxationAgreements], 22, QStringLiteral("ETR20.1"));
    const bool hasCategory = checkCategory(findings, f, groups);
    checkSectorRules(findings, f, context, hasCategory);
    checkPensionAccountBlanks(findings, f);
    const double amount = payAmount(f);

    result.row = resultRow(f, context.employer, amount);
    return result;
}
