#pragma once
// The INSERT statements of a run's rows and the binding of a checked
// block's rows to them, shared by the row writer (into the client's
// database) and the staging databases (engine/row_stage.h), so that both
// store exactly the same values with exactly the same types: the line and
// column numbers of an error row as integers, a record's reals as reals,
// its NULLs as NULL, everything else as UTF-8 text straight from the block.

#include <QByteArray>

#include "engine/checked_block.h"

struct sqlite3_stmt;
struct Structure;

// What one line writes: its error rows and whether it stores a record.
struct LineRows {
    int errors = 0;
    bool record = false;
};
LineRows rowsOf(const CheckedLine& line);

// The rows of a whole block.
struct BlockRows {
    int errors = 0;
    int records = 0;
};
BlockRows rowsOf(const CheckedBlock& block);

// Calls `visit(item, lineNumber)` for the error rows of lines [from, to) of
// `block` in the order they are stored: for each line its line checks'
// rows, its duplicate-key row, then its rule's rows when they count.
template <typename Visit>
void forEachErrorRow(const CheckedBlock& block, size_t from, size_t to, Visit visit)
{
    for (size_t i = from; i < to; ++i) {
        const CheckedLine& line = block.lines[i];
        for (int e = 0; e < line.errorCount; ++e)
            visit(block.errors[size_t(line.firstError + e)], line.lineNumber);
        if (line.duplicate)
            visit(block.errors[size_t(line.duplicateError)], line.lineNumber);
        if (line.ruleCounts()) {
            for (int e = 0; e < line.ruleErrorCount; ++e)
                visit(block.errors[size_t(line.firstRuleError + e)], line.lineNumber);
        }
    }
}

// The parameters of one error row after the two every row shares.
constexpr int kErrorRowParameters = 7;

// "INSERT INTO resumen_error (...) VALUES " with `rows` rows; every row
// shares the structure code (?1) and the process number (?2), which
// bindErrorStatement() binds once. With `withRowId` the statement has one
// row whose rowid is its last parameter (?10).
QByteArray errorInsert(int rows, bool withRowId = false);
// The result table's INSERT of `rows` records; with `withRowId` one record
// whose rowid is its last parameter (the record's width plus one).
QByteArray recordInsert(const Structure& table, int rows, bool withRowId = false);

// Binds the structure code and the process number that every error row of
// `statement` shares; both must outlive the statement.
void bindErrorStatement(sqlite3_stmt* statement, const QByteArray& structureCode,
                        const QByteArray& processNumberText);
// Binds error row `row` of `statement`.
void bindError(sqlite3_stmt* statement, int row, const CheckedBlock& block, const ErrorItem& item,
               qint64 lineNumber);
// Binds the record of `line` as record `row` of a statement of records of
// `width` values each.
void bindRecord(sqlite3_stmt* statement, int row, int width, const CheckedBlock& block, const CheckedLine& line);
