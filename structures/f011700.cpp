// Structure 011700: people working at another company's establishment, one
// line per person and establishment, with that company's taxpayer number.

#include "rules/company_ruc_check.h"
#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {
// The line's last field; the row holds fields 1 to 5.
const int kLastField = 5;
const int kCompanyRucColumn = 4;
}  // namespace

RuleResult f011700(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    checkCompanyRuc(findings, f, kCompanyRucColumn);

    if (findings.isEmpty()) {
        result.row = receivedRow(f, context.employer, kLastField);
    }
    return result;
}
