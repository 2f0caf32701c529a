#include "rules/column_def.h"

void ColumnDef::setRuleName(const QString& name)
{
    ruleName_ = name;
    rule_ = findColumnRule(name);
    if (name == QLatin1String("fIndice11"))
        defaultKind_ = DefaultKind::EmptyDateAs1900;
    else if (name == QLatin1String("fIndice12"))
        defaultKind_ = DefaultKind::EmptyCountryAsPeru;
    else if (name == QLatin1String("fIndice13"))
        defaultKind_ = DefaultKind::AlwaysZeroCode;
    else
        defaultKind_ = DefaultKind::None;
}

void ColumnDef::setPattern(const QString& pattern)
{
    hasPattern_ = !pattern.isEmpty();
    pattern_ = hasPattern_ ? QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                           : QRegularExpression();
    if (hasPattern_)
        pattern_.optimize();
}

bool ColumnDef::patternOk(const QString& value) const
{
    if (!hasPattern_)
        return true;
    return pattern_.match(value).hasMatch();
}

Findings ColumnDef::runRule(const QString& value, const Identity& identity) const
{
    if (!rule_)
        return Findings();
    return rule_(RuleInput{value, identity});
}
