#include "rules/column_rules.h"

#include "rules/date_checks.h"

ErrorList fcFecha(const RuleInput& input)
{
    ErrorList result;
    if (!parseDate(input.data).isValid())
        addDocError(result, QStringLiteral("EPR1.43"), input.tipDoc, input.numDoc, input.codPais);
    return result;
}

ErrorList fcPositivo(const RuleInput& input)
{
    ErrorList result;
    bool ok = false;
    const double number = input.data.toDouble(&ok);
    if (ok && number < 0)
        addDocError(result, QStringLiteral("EPR1.40"), input.tipDoc, input.numDoc, input.codPais);
    return result;
}

ErrorList fIndice11(const RuleInput&)
{
    return ErrorList();
}

ErrorList fIndice12(const RuleInput&)
{
    return ErrorList();
}
