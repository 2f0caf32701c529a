// Structure 011000: personnel that another company places with the
// employer, one line per person, with the placing company's taxpayer number.
// The placing company cannot be the employer itself.

#include "rules/column_def.h"
#include "rules/company_ruc_check.h"
#include "rules/identity_checks.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "structures/structure_rules.h"

namespace {
const int kCompanyRucColumn = 4;
}  // namespace

OVANZA_STRUCTURE_RULE(f011000)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kCommonDocTypes);
    // The employer's own number is reported as such, not tested further.
    if (f[kCompanyRucColumn] == employer.employerRuc)
        addError(errors, QStringLiteral("ETE1.3"), kCompanyRucColumn, f[1], f[2], f[3]);
    else
        checkCompanyRuc(errors, f, kCompanyRucColumn);

    if (!errors.hasErrors()) {
        storeRecord(errors, insert,
                    {processNumberText(employer), f[1], f[2], f[3], f[4], f[5],
                     lineNumberText(record)});
    }
    return errors;
}
