/*
 * Checks one field as a taxpayer number and reports "023" on that column.
 */
#include "rules/company_ruc_check.h"

#include "rules/identity_checks.h"

void checkCompanyRuc(Findings& findings, const Fields& f, int column)
{
    if (!isValidRuc(f.bytes(column)))
        findings.add(QStringLiteral("023"), column, f.identity());
}
