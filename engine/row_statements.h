#pragma once
// The INSERT statements of a run's rows and the binding of a checked
// block's rows to them, shared by the row writer (into the client's
// database) and the staging databases (engine/row_stage.h), so that both
// store exactly the same values with exactly the same types: the line and
// column numbers of an error row as integers, a record's reals as reals,
// its NULLs as NULL, everything else as UTF-8 text straight from the block.

#include <QByteArray>
#include <vector>

#include "engine/checked_block.h"

struct sqlite3;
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
// bindErrorStatement() binds once. With `withRowIds` each row also names
// its rowid, as its last parameter (bindErrorRowId()).
QByteArray errorInsert(int rows, bool withRowIds = false);
// The result table's INSERT of `rows` records; with `withRowIds` each
// record names its rowid after its values (bindRecordRowId()).
QByteArray recordInsert(const Structure& table, int rows, bool withRowIds = false);

// The result table's INSERT of every record BlockRecordsTable shows
// (engine/block_records_table.h); with `withRowIds` record i gets rowid
// ?1 + i.
QByteArray recordInsertFromBlock(const Structure& table, bool withRowIds = false);

// Whether `column` of `table` in `db`'s main schema stores the decimal text
// of a whole number as that number: its declared type gives it INTEGER, REAL
// or NUMERIC affinity. Such a column stores the number handed over as a
// number exactly as it would store its text, without SQLite parsing the
// text again; any other column (TEXT, or none: BLOB) keeps the text, and
// so does a view's (SQLite finds no table column there: a view hands its
// values to its triggers as they come).
bool storesWholeTextAsNumber(sqlite3* db, const QByteArray& table, const QByteArray& column);
// The same for each stored column of `table`'s result table, in order.
std::vector<char> wholeTextAsNumberColumns(sqlite3* db, const Structure& table);

// The number of a whole number's decimal text made by CheckedBlock::addDecimal.
qint64 wholeNumberOf(const char* text, int size);

// Binds the structure code and the process number that every error row of
// `statement` shares; both must outlive the statement. The process number
// goes as a number where resumen_error.num_proceso stores it as one (see
// storesWholeTextAsNumber()), else as its text.
void bindErrorStatement(sqlite3_stmt* statement, const QByteArray& structureCode,
                        const QByteArray& processNumberText);
// Binds error row `row` of `statement` (made with `withRowIds` or not).
void bindError(sqlite3_stmt* statement, int row, const CheckedBlock& block, const ErrorItem& item,
               qint64 lineNumber, bool withRowIds = false);
void bindErrorRowId(sqlite3_stmt* statement, int row, qint64 rowId);
// Binds the record of `line` as record `row` of a statement of records of
// `width` values each (made with `withRowIds` or not).
void bindRecord(sqlite3_stmt* statement, int row, int width, const CheckedBlock& block, const CheckedLine& line,
                bool withRowIds = false);
void bindRecordRowId(sqlite3_stmt* statement, int row, int width, qint64 rowId);
