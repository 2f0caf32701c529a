#pragma once
// What a structure is: its rule and its descriptor. A structure rule is a
// pure function: the fields of one line that passed every column check, the
// employer values, the catalogue and what earlier validations left behind
// go in; the findings and, for an accepted record, the row to store come
// out. It touches no database, no file and no shared state.

#include <QString>
#include <QStringList>
#include <optional>

#include "catalogue/catalogue.h"
#include "rules/employer_values.h"
#include "rules/fields.h"
#include "rules/finding.h"
#include "rules/row.h"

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
};

using StructureRule = RuleResult (*)(const Fields& f, const RuleContext& context);

// The code of the duplicate-key finding: `fixedCode` when set; otherwise the
// first of `byKeyText` whose text occurs in the key after its first
// character; empty when none applies.
struct DuplicateCodes {
    struct ByText {
        const char* text;
        const char* code;
    };
    const char* fixedCode = nullptr;
    QList<ByText> byKeyText;

    QString codeFor(const QString& key) const;
};

// Everything the engine needs to know about one structure.
struct Structure {
    const char* code;          // "010400"
    const char* ruleName;      // "f010400", the "funcion" of a definition
    StructureRule rule;
    const char* table;         // "testructura_4"
    QStringList columns;       // the result table's columns, in row order
    DuplicateCodes duplicates;

    // "INSERT INTO <table> (<columns>) VALUES (?, ...)", with `rows` rows
    // of placeholders (one row per record).
    QString insertStatement(int rows = 1) const;
};

// The eleven structures, in code order.
const QList<const Structure*>& allStructures();
// The structure of a structure code ("codigo"), or nullptr.
const Structure* structureByCode(const QString& code);
// The structure whose rule a definition names in "funcion", or nullptr.
const Structure* structureByRuleName(const QString& ruleName);
