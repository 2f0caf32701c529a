#pragma once
// Binds the rule name that a column definition gives in "fu" to its column
// rule. The table is fixed and read-only, so any thread may search it.

#include <QString>

#include "rules/finding.h"

// What a column rule receives: the column's value and the line's trimmed
// identity.
struct RuleInput {
    QString data;
    Identity identity;
};

using ColumnRule = Findings (*)(const RuleInput& input);

// One entry of a rule table: the name a definition uses, and the function.
template <typename Function>
struct NamedRule {
    const char* name;
    Function function;
};

// The column rule registered under `name` (exact, case-sensitive), or nullptr.
ColumnRule findColumnRule(const QString& name);
