#pragma once
// Binds the rule name that a column definition gives in "fu" to its column
// rule (the names: facts/column_rule_facts.h). Read-only, so any thread may
// search it.

#include <QLatin1StringView>
#include <QString>

#include "rules/finding.h"

// What a column rule receives: the column's value and the line's trimmed
// identity.
struct RuleInput {
    QString data;
    Identity identity;
};

using ColumnRule = Findings (*)(const RuleInput& input);
// A column rule's test on a value given as Latin-1 bytes: true when the rule
// finds nothing in it. The line checks make the value's text and the line's
// identity only for a value that fails it.
using ColumnTest = bool (*)(QLatin1StringView value);

// The column rule registered under `name` (exact, case-sensitive), or nullptr.
ColumnRule findColumnRule(const QString& name);
// The test of that column rule; nullptr when it has none or never finds anything.
ColumnTest findColumnTest(const QString& name);
