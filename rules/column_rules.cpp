#include "rules/column_rules.h"

#include "facts/line_codes.h"
#include "rules/date_checks.h"

Findings fcFecha(const RuleInput& input)
{
    Findings findings;
    if (!parseDate(input.data).isValid())
        findings.add(QLatin1String(lineCodeText(LineCode::InvalidDate)), 0, input.identity);
    return findings;
}

Findings fcPositivo(const RuleInput& input)
{
    Findings findings;
    bool ok = false;
    const double number = input.data.toDouble(&ok);
    if (ok && number < 0)
        findings.add(QLatin1String(lineCodeText(LineCode::NegativeNumber)), 0, input.identity);
    return findings;
}

Findings fIndice11(const RuleInput&)
{
    return Findings();
}

Findings fIndice12(const RuleInput&)
{
    return Findings();
}
