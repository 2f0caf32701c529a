// Structure 010600: pensioners. One line per pensioner: the identity, the
// pensioner type, the pension regime, the pension-account code and the
// payment type. Several types and regimes are reserved to particular
// employers (by taxpayer number) or sectors.

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {

// The line's last field; the row holds fields 1 to 7.
const int kLastField = 7;

const QStringList kPensionerTypes = {"24", "25", "26"};
const QString kCompanyRucPrefix = QStringLiteral("20");

// The only employer allowed to report pensioner type "26".
const QString kType26Employer = QStringLiteral("20101280561");
// The only employer allowed to report pensioner type "25" and regimes "02" and "16".
const QString kType25Employer = QStringLiteral("20254165035");

const QString kType25 = QStringLiteral("25");
const QString kType26 = QStringLiteral("26");
const QStringList kType25EmployerRegimes = {"02", "16"};
const QString kRegimeOfType25 = QStringLiteral("16");
const QString kRegimeOfType26 = QStringLiteral("09");
const QString kClosedRegime = QStringLiteral("14");
const QStringList kPrivateSectorRegimes = {"21", "22", "23", "24", "25"};
const QStringList kPublicSectorRegimes = {"10", "11"};

// Regimes that an employer of a sector may not report ("EPN3.2" and "EPN3.1").
struct SectorRegimes {
    int sector;
    QStringList regimes;
    const char* code;
};
const SectorRegimes kRegimesRefusedBySector[] = {
    {kPrivateSector, {"03", "10", "11", "13", "16"}, "EPN3.2"},
    {kPublicSector, {"09"}, "EPN3.1"},
    {kOtherEntitiesSector, {"10", "11"}, "EPN3.1"},
};

void checkPensionerType(Findings& findings, const Fields& f, const EmployerValues& employer)
{
    if (!inListOrEmpty(f[4], kPensionerTypes))
        findings.add(QStringLiteral("EPN2.1"), 4, f.identity());
    // Pensioners are reported only by companies (taxpayer number "20…"),
    // whatever the line holds.
    if (!employer.employerRuc.startsWith(kCompanyRucPrefix))
        findings.add(QStringLiteral("EPN2.2"), 4, f.identity());
    if (f[4] == kType26 && employer.employerRuc != kType26Employer)
        findings.add(QStringLiteral("EPN2.3"), 4, f.identity());
    if (f[4] == kType25 && employer.employerRuc != kType25Employer)
        findings.add(QStringLiteral("EPN2.4"), 4, f.identity());
}

void checkRegime(Findings& findings, const Fields& f, const EmployerValues& employer)
{
    if (inList(f[5], kType25EmployerRegimes) && employer.employerRuc != kType25Employer)
        findings.add(QStringLiteral("EPN3.5"), 5, f.identity());
    if (f[5] == kClosedRegime)
        findings.add(QStringLiteral("EPN3.9"), 5, f.identity());
    if (f[4] == kType26 && f[5] != kRegimeOfType26)
        findings.add(QStringLiteral("EPN3.6"), 5, f.identity());
    // Pensioner type "25" and regime "16" go together.
    if ((f[4] == kType25) != (f[5] == kRegimeOfType25))
        findings.add(QStringLiteral("EPN4.0"), 5, f.identity());
    if (inList(f[5], kPrivateSectorRegimes) && employer.employerSector != kPrivateSector)
        findings.add(QStringLiteral("EPN3.3"), 5, f.identity());
    for (const SectorRegimes& refused : kRegimesRefusedBySector) {
        if (employer.employerSector == refused.sector && inList(f[5], refused.regimes))
            findings.add(QLatin1String(refused.code), 5, f.identity());
    }
    if (inList(f[5], kPublicSectorRegimes) && employer.employerSector != kPublicSector)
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
