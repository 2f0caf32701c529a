#include "rules/company_ruc_check.h"

#include "rules/column_def.h"
#include "rules/identity_checks.h"

void checkCompanyRuc(ErrorList& errors, const Fields& f, int column)
{
    if (!isValidRuc(f[column]))
        addError(errors, QStringLiteral("023"), column, f[1], f[2], f[3]);
}
