#pragma once
// The column rules that a column definition can name in "fu", and what each
// one means to the line checks: the finding it reports on column 0, and the
// value it gives a column before the column is checked.

#include <QList>
#include <QString>
#include <optional>

#include "facts/line_codes.h"

enum class ColumnRuleKind {
    DateCheck,         // "fcFecha"
    DateDefault,       // "fIndice11"
    CountryDefault,    // "fIndice12"
    NonNegativeCheck,  // "fcPositivo"
    ZeroCodeDefault,   // "fIndice13"
};

// The value the line checks give a column by its rule, before its checks.
enum class ColumnDefault {
    None,
    EmptyDateAs1900,     // an empty value becomes kDefaultDate
    EmptyCountryAsPeru,  // an empty value becomes kPeruCountryCode, for some document types
    AlwaysZeroCode,      // the value, whatever it is, becomes kZeroCode
};

constexpr char kDefaultDate[] = "01/01/1900";
constexpr char kPeruCountryCode[] = "604";
constexpr char kZeroCode[] = "000000000000";

struct ColumnRuleFacts {
    ColumnRuleKind kind;
    const char* name;              // as a definition writes it, compared exactly
    bool hasFunction;              // false: a name the line checks know, with no rule to run
    std::optional<LineCode> finding;  // what the rule reports, always on column 0
    ColumnDefault columnDefault;
};

// Every column rule, in the order of the service's rule table, the
// function-less "fIndice13" last.
const QList<ColumnRuleFacts>& allColumnRules();
// The rule named `name` exactly (case and blanks count); nullptr for an
// empty or unknown name.
const ColumnRuleFacts* columnRuleNamed(const QString& name);
// The rule that reports `code` on column 0; nullptr when none does.
const ColumnRuleFacts* columnRuleReporting(const QString& code);
