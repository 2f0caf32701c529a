/*
 * Maps a rule name to its column function or its byte test. columnRuleNamed gives the facts for
 * the name, and the facts' kind selects the entry here. An unknown name, or facts with hasFunction
 * false, gives nullptr from both lookups.
 */
#include "rules/rule_registry.h"

#include "facts/column_rule_facts.h"
#include "rules/column_rules.h"

namespace {

// The function of each column rule; none for a rule that only gives a default.
ColumnRule functionOf(ColumnRuleKind kind)
{
    switch (kind) {
    case ColumnRuleKind::DateCheck:
        return fcFecha;
    case ColumnRuleKind::DateDefault:
        return fIndice11;
    case ColumnRuleKind::CountryDefault:
        return fIndice12;
    case ColumnRuleKind::NonNegativeCheck:
        return fcPositivo;
    case ColumnRuleKind::ZeroCodeDefault:
        return nullptr;
    }
    // Reached only for a value outside the listed enumerators.
    return nullptr;
}

ColumnTest testOf(ColumnRuleKind kind)
{
    switch (kind) {
    case ColumnRuleKind::DateCheck:
        return fcFechaAccepts;
    case ColumnRuleKind::NonNegativeCheck:
        return fcPositivoAccepts;
    // The two defaulting kinds have a function but no test.
    case ColumnRuleKind::DateDefault:
    case ColumnRuleKind::CountryDefault:
    case ColumnRuleKind::ZeroCodeDefault:
        return nullptr;
    }
    return nullptr;
}

}  // namespace

ColumnTest findColumnTest(const QString& name)
{
    const ColumnRuleFacts* facts = columnRuleNamed(name);
    return facts && facts->hasFunction ? testOf(facts->kind) : nullptr;
}

ColumnRule findColumnRule(const QString& name)
{
    const ColumnRuleFacts* facts = columnRuleNamed(name);
    return facts && facts->hasFunction ? functionOf(facts->kind) : nullptr;
}
