/*
 * Column rules: each reports one line code on column 0, and each test answers from the field's
 * bytes whether its rule finds nothing, so the rule can be skipped.
 */
#include "rules/column_rules.h"

#include "facts/line_codes.h"
#include "rules/date_checks.h"

namespace {

bool readsAsNegative(const QString& value)
{
    bool ok = false;
    // Text that does not read as a number is never reported.
    const double number = value.toDouble(&ok);
    return ok && number < 0;
}

// Digits and points only: no sign, so never a number below 0.
bool hasNoSign(QLatin1StringView value)
{
    for (const char ch : value) {
        if ((ch < '0' || ch > '9') && ch != '.')
            return false;
    }
    return true;
}

}  // namespace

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
    if (readsAsNegative(input.data))
        findings.add(QLatin1String(lineCodeText(LineCode::NegativeNumber)), 0, input.identity);
    return findings;
}

bool fcFechaAccepts(QLatin1StringView value)
{
    return isValidDate(value);
}

bool fcPositivoAccepts(QLatin1StringView value)
{
    // Digits and points cannot read below 0, so only other bytes, such as "-5", pay for the
    // conversion and the parse.
    return hasNoSign(value) || !readsAsNegative(QString(value));
}

Findings fIndice11(const RuleInput&)
{
    return Findings();
}

Findings fIndice12(const RuleInput&)
{
    return Findings();
}
