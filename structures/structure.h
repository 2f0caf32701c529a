#pragma once
// What a structure is: its facts and its rule. A structure rule is a
// pure function: the fields of one line that passed every column check, the
// employer values, the catalogue and what earlier validations left behind
// go in; the findings and, for an accepted record, the row to store come
// out. It touches no database, no file and no shared state.

#include <QString>
#include <QStringList>
#include <optional>

#include "catalogue/catalogue.h"
#include "facts/structure_table.h"
#include "rules/employer_values.h"
#include "rules/fields.h"
#include "rules/finding.h"
#include "rules/row.h"
#include "structures/rule_groups.h"

// The one value that crosses validations: the start date of the last period
// of register type "1" that a 011100 run received, read by 013100 runs.
struct CarriedState {
    QString lastPeriodStartDate;
};

struct RuleResult {
    Findings findings;
    // The row to store, in the result table's column order; none when the
    // record is rejected.
    std::optional<Row> row;
    // Set when the line changes the carried state (011100 only).
    std::optional<QString> lastPeriodStartDate;
};

struct RuleContext {
    const EmployerValues& employer;
    const Catalogue& catalogue;
    const CarriedState& carried;
    // The groups the rules name, resolved in `catalogue` when the context
    // is made (once per run), not by name on every line.
    RuleGroups groups = RuleGroups(catalogue);
};

using StructureRule = RuleResult (*)(const Fields& f, const RuleContext& context);

// A structure as the engine uses it: its facts (code, result table and
// columns, duplicate-key codes; facts/structure_table.h) bound to its rule.
struct Structure {
    const StructureFacts* facts;
    StructureRule rule;

    // "INSERT INTO <table> (<columns>) VALUES (?, ...)", with `rows` rows
    // of placeholders (one row per record).
    QString insertStatement(int rows = 1) const;
};

// The eleven structures, in code order: every entry of the facts table,
// each bound to its rule.
const QList<Structure>& allStructures();
// The structure of a structure code ("codigo"), or nullptr.
const Structure* structureByCode(const QString& code);
// The structure whose rule a definition names in "funcion", or nullptr.
const Structure* structureByRuleName(const QString& ruleName);
