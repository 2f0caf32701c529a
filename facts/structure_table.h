#pragma once
// The eleven record structures, as the service and ovanza-client both know
// them: code, rule name, result table and its stored columns, duplicate-key
// codes, the data file's columns with their names, and every finding that
// the structure's rule can report. Data only: the rules themselves live in
// structures/, one file each.

#include <QList>
#include <QString>
#include <QStringList>

#include "facts/words.h"

// The code of the finding on a record whose key an earlier line of the file
// already had.
struct DuplicateCodes {
    // A code the key's text selects, with what such a key identifies.
    struct ByText {
        const char* text;  // found in the key after its first character
        const char* code;
        Words record;      // the kind of record whose key this is
    };
    const char* fixedCode = nullptr;  // the code whatever the key, when set
    QList<ByText> byKeyText;          // otherwise: the first text the key holds decides

    // `fixedCode` when set; otherwise the code of the first entry whose text
    // occurs in the key after its first character; empty when none applies.
    QString codeFor(const QString& key) const;
    // Every code a repeated key of the structure can get (the empty code
    // aside).
    QStringList codes() const;
};

// A finding that a structure rule may report: its code on its column
// (0: the line as a whole).
struct RuleFinding {
    const char* code;
    int column;
};

struct StructureFacts {
    const char* code;         // "010400"
    const char* ruleName;     // "f010400", what a definition names in "funcion"
    const char* resultTable;  // "testructura_4"
    Words records;            // what its lines hold, such as "personal data"
    // The result table's columns in the order of a stored row, exactly as
    // the client's database names them: num_proceso, the fields' columns,
    // numero_linea (and for 010400 mayor_edad).
    QStringList storedColumns;
    DuplicateCodes duplicates;
    // The data file's columns, column 1 first: what each field holds.
    QList<Words> columns;
    // Every (code, column) the structure rule can report, the identity
    // checks included. The line checks' own codes (line_codes.h) and the
    // duplicate codes come on top.
    QList<RuleFinding> ruleFindings;

    // The number of fields of a line.
    int columnCount() const { return int(columns.size()); }
    // The name of column `column` (1 to columnCount()); nullptr outside.
    const Words* columnName(int column) const;
    // Whether the rule may report `code` on `column`.
    bool ruleMayReport(const QString& code, int column) const;
};

// The one value that crosses validations: each run of the carrying
// structure (periods) leaves the start date of its last period of register
// type "1", and the comparing structure's rule (union affiliations) reports
// an affiliation date before the date that the run before it left.
inline constexpr char kCarryingStructure[] = "011100";
inline constexpr char kComparingStructure[] = "013100";

// The eleven structures, in code order.
const QList<StructureFacts>& allStructureFacts();
// The structure of a code ("codigo"), compared exactly; nullptr for any other text.
const StructureFacts* structureFactsByCode(const QString& code);
// The structure whose rule is named `ruleName` ("funcion"); nullptr for any other text.
const StructureFacts* structureFactsByRuleName(const QString& ruleName);
// The result table of a structure code ("testructura_4"); empty for any other text.
QString resultTableOf(const QString& code);
// The codes of the structures whose lines have `count` columns, in code order.
QStringList structureCodesWithColumns(int count);
