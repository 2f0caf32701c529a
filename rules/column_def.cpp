/*
 * Binds a column's settings once into ready forms for the per-line checks: the rule and test
 * functions, the rule's column default, the constant's Latin-1 bytes and an anchored pattern.
 */
#include "rules/column_def.h"

#include <QRegularExpression>

void ColumnDef::setRuleName(const QString& name)
{
    ruleName_ = name;
    rule_ = findColumnRule(name);
    test_ = findColumnTest(name);
    const ColumnRuleFacts* facts = columnRuleNamed(name);
    columnDefault_ = facts ? facts->columnDefault : ColumnDefault::None;
}

void ColumnDef::setConstant(const QString& constant)
{
    constant_ = constant;
    constantLatin1_ = constant.toLatin1();
    // The round trip shows whether the constant has a Latin-1 form; when it has none, isConstant
    // on a field's bytes never matches.
    constantIsLatin1_ = QString::fromLatin1(constantLatin1_) == constant;
}

void ColumnDef::setPattern(const QString& pattern)
{
    anchoredPattern_ = pattern.isEmpty() ? QString() : QRegularExpression::anchoredPattern(pattern);
}

Findings ColumnDef::runRule(const QString& value, const Identity& identity) const
{
    if (!rule_)
        return Findings();
    return rule_(RuleInput{value, identity});
}
