#pragma once
// Binds the rule name that a column definition gives in "fu" to its column
// rule (the names: facts/column_rule_facts.h). Read-only, so any thread may
// search it.

#include <QString>

#include "rules/finding.h"

// What a column rule receives: the column's value and the line's trimmed
// identity.
struct RuleInput {
    QString data;
    Identity identity;
};

using ColumnRule = Findings (*)(const RuleInput& input);

// The column rule registered under `name` (exact, case-sensitive), or nullptr.
ColumnRule findColumnRule(const QString& name);
