// Structure 011700: people working at another company's establishment, one
// line per person and establishment, with that company's taxpayer number.

#include "rules/column_def.h"
#include "rules/company_ruc_check.h"
#include "rules/identity_checks.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "structures/structure_rules.h"

namespace {
const int kCompanyRucColumn = 4;
}  // namespace

OVANZA_STRUCTURE_RULE(f011700)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kCommonDocTypes);
    checkCompanyRuc(errors, f, kCompanyRucColumn);

    if (!errors.hasErrors()) {
        storeRecord(errors, insert,
                    {processNumberText(employer), f[1], f[2], f[3], f[4], f[5],
                     lineNumberText(record)});
    }
    return errors;
}
