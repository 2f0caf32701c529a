// Structure 010600: pensioners. One line per pensioner: the identity, the
// pensioner type, the pension regime, the pension-account code and the
// payment type. Several types and regimes are reserved to particular
// employers (by taxpayer number) or sectors.

#include <string_view>

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {

// The line's last field; the row holds fields 1 to 7.
const int kLastField = 7;

// The rule reads the fields as bytes, one per character (Latin-1).
using Bytes = QLatin1StringView;

constexpr std::string_view kPensionerTypes[] = {"24", "25", "26"};
const QString kCompanyRucPrefix = QStringLiteral("20");

// The only employer allowed to report pensioner type "26".
const QString kType26Employer = QStringLiteral("20101280561");
// The only employer allowed to report pensioner type "25" and regimes "02" and "16".
const QString kType25Employer = QStringLiteral("20254165035");

const Bytes kType25("25");
const Bytes kType26("26");
constexpr std::string_view kType25EmployerRegimes[] = {"02", "16"};
const Bytes kRegimeOfType25("16");
const Bytes kRegimeOfType26("09");
const Bytes kClosedRegime("14");
constexpr std::string_view kPrivateSectorRegimes[] = {"21", "22", "23", "24", "25"};
constexpr std::string_view kPublicSectorRegimes[] = {"10", "11"};

// Regimes that an employer of a sector may not report ("EPN3.2" and "EPN3.1").
constexpr std::string_view kRefusedInPrivateSector[] = {"03", "10", "11", "13", "16"};
constexpr std::string_view kRefusedInPublicSector[] = {"09"};
constexpr std::string_view kRefusedInOtherEntities[] = {"10", "11"};
struct SectorRegimes {
    int sector;
    rule_parameters::CodeList regimes;
    const char* code;
};
const SectorRegimes kRegimesRefusedBySector[] = {
    {kPrivateSector, codesOf(kRefusedInPrivateSector), "EPN3.2"},
    {kPublicSector, codesOf(kRefusedInPublicSector), "EPN3.1"},
    {kOtherEntitiesSector, codesOf(kRefusedInOtherEntities), "EPN3.1"},
};

void checkPensionerType(Findings& findings, const Fields& f, const EmployerValues& employer)
{
    const Bytes type = f.bytes(4);
    if (!type.isEmpty() && !inCodes(type, codesOf(kPensionerTypes)))
        findings.add(QStringLiteral("EPN2.1"), 4, f.identity());
    // Pensioners are reported only by companies (taxpayer number "20…"),
    // whatever the line holds.
    if (!employer.employerRuc.startsWith(kCompanyRucPrefix))
        findings.add(QStringLiteral("EPN2.2"), 4, f.identity());
    if (type == kType26 && employer.employerRuc != kType26Employer)
        findings.add(QStringLiteral("EPN2.3"), 4, f.identity());
    if (type == kType25 && employer.employerRuc != kType25Employer)
        findings.add(QStringLiteral("EPN2.4"), 4, f.identity());
}

void checkRegime(Findings& findings, const Fields& f, const EmployerValues& employer)
{
    const Bytes type = f.bytes(4);
    const Bytes regime = f.bytes(5);
    if (inCodes(regime, codesOf(kType25EmployerRegimes)) && employer.employerRuc != kType25Employer)
        findings.add(QStringLiteral("EPN3.5"), 5, f.identity());
    if (regime == kClosedRegime)
        findings.add(QStringLiteral("EPN3.9"), 5, f.identity());
    if (type == kType26 && regime != kRegimeOfType26)
        findings.add(QStringLiteral("EPN3.6"), 5, f.identity());
    // Pensioner type "25" and regime "16" go together.
    if ((type == kType25) != (regime == kRegimeOfType25))
        findings.add(QStringLiteral("EPN4.0"), 5, f.identity());
    if (inCodes(regime, codesOf(kPrivateSectorRegimes)) && employer.employerSector != kPrivateSector)
        findings.add(QStringLiteral("EPN3.3"), 5, f.identity());
    for (const SectorRegimes& refused : kRegimesRefusedBySector) {
        if (employer.employerSector == refused.sector && inCodes(regime, refused.regimes))
            findings.add(QLatin1String(refused.code), 5, f.identity());
    }
    if (inCodes(regime, codesOf(kPublicSectorRegimes)) && employer.employerSector != kPublicSector)
        findings.add(QStringLiteral("EPN3.4"), 5, f.identity());
}

}  // namespace

RuleResult f010600(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    checkPensionerType(findings, f, context.employer);
    checkRegime(findings, f, context.employer);
    if (findings.isEmpty())
        result.row = receivedRow(f, context.employer, kLastField);
    return result;
}
