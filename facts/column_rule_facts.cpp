/*
 * Holds the column-rule table, built once, and finds entries by name or by the code they report.
 * Both lookups scan the table linearly and return pointers into the static list, which stay valid
 * for the program's lifetime.
 */
#include "facts/column_rule_facts.h"

const QList<ColumnRuleFacts>& allColumnRules()
{
    static const QList<ColumnRuleFacts> rules = {
        {ColumnRuleKind::DateCheck, "fcFecha", true, LineCode::InvalidDate, ColumnDefault::None},
        {ColumnRuleKind::DateDefault, "fIndice11", true, std::nullopt, ColumnDefault::EmptyDateAs1900},
        {ColumnRuleKind::CountryDefault, "fIndice12", true, std::nullopt, ColumnDefault::EmptyCountryAsPeru},
        {ColumnRuleKind::NonNegativeCheck, "fcPositivo", true, LineCode::NegativeNumber, ColumnDefault::None},
        {ColumnRuleKind::ZeroCodeDefault, "fIndice13", false, std::nullopt, ColumnDefault::AlwaysZeroCode},
    };
    return rules;
}

const ColumnRuleFacts* columnRuleNamed(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const ColumnRuleFacts& rule : allColumnRules()) {
        // Case-sensitive: "fcfecha" names no rule.
        if (name == QLatin1String(rule.name))
            return &rule;
    }
    return nullptr;
}

const ColumnRuleFacts* columnRuleReporting(const QString& code)
{
    for (const ColumnRuleFacts& rule : allColumnRules()) {
        // Rules without a finding are skipped; with this table only "fcFecha" and "fcPositivo" can
        // be returned, the first match winning.
        if (rule.finding && code == QLatin1String(lineCodeText(*rule.finding)))
            return &rule;
    }
    return nullptr;
}
