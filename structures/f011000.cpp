// Structure 011000: personnel that another company places with the
// employer, one line per person, with the placing company's taxpayer number.
// The placing company cannot be the employer itself.

#include "rules/company_ruc_check.h"
#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {
// The line's last field; the row holds fields 1 to 5.
const int kLastField = 5;
const int kCompanyRucColumn = 4;
}  // namespace

RuleResult f011000(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    // The employer's own number is reported as such, not tested further.
    if (f.bytes(kCompanyRucColumn) == context.employer.employerRuc)
        findings.add(QStringLiteral("ETE1.3"), kCompanyRucColumn, f.identity());
    else
        checkCompanyRuc(findings, f, kCompanyRucColumn);

    if (findings.isEmpty()) {
        result.row = receivedRow(f, context.employer, kLastField);
    }
    return result;
}
