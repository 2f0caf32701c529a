#include "rules/column_def.h"

void ColumnDef::setRuleName(const QString& name)
{
    ruleName_ = name;
    rule_ = findColumnRule(name);
    if (name == QLatin1String("fIndice11"))
        defaultKind_ = DefaultKind::Index11;
    else if (name == QLatin1String("fIndice12"))
        defaultKind_ = DefaultKind::Index12;
    else if (name == QLatin1String("fIndice13"))
        defaultKind_ = DefaultKind::Index13;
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

bool ColumnDef::patternOk() const
{
    if (!hasPattern_)
        return true;
    return pattern_.match(value_).hasMatch();
}

ErrorList ColumnDef::runRule(const QString& tipDoc, const QString& numDoc,
                             const QString& codPais) const
{
    if (!rule_)
        return ErrorList();
    return rule_(RuleInput{value_, tipDoc, numDoc, codPais});
}
