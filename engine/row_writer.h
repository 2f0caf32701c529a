#pragma once
// Writes one run's rows into the client's database through SQLite's C API:
// one connection, one transaction, texts handed to SQLite as UTF-8 straight
// from the checked block. Rows go in by the batch (one INSERT of up to
// kBatchRows rows: the records read from a virtual table over the block,
// engine/block_records_table.h, the error rows bound), which keeps SQLite's
// cost per statement off every row; a batch that the database refuses is
// written again row by row, each bound on its own, so that each row fails or
// succeeds on its own, exactly as if it had been written alone.
//
// The transaction takes the database's write lock when it begins. Whenever
// another connection holds a lock the run needs, the writer waits for it as
// long as the run may go on.
//
// A statement that the database refuses because of the row's values (a
// constraint, a type, a size) is that record's problem: the record gets a
// finding and the run goes on. Any other failure (a read-only file, a full
// disk, an I/O error, a damaged database, a missing table, a lock that
// stays) is the run's: the writer stops at once with Outcome::Failed and
// failure() says why, and the caller rolls everything back. So does a
// transaction that the database rolled back on its own, so that no later
// statement is ever committed by itself: a run keeps all of its rows or
// none. Used by one thread.
//
// The writer may also copy a block's rows from a staging database, where
// another thread has written them already (engine/row_stage.h): copy()
// instead of write(). The rows, their order, their values and types and
// their rowids are the same either way; a block whose copy the database
// refuses is written by write() instead.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "engine/block_records_table.h"
#include "engine/checked_block.h"
#include "engine/row_stage.h"
#include "engine/run_failure.h"

struct sqlite3;
struct sqlite3_stmt;
struct Structure;

class RowWriter {
public:
    enum class Outcome { Written, Failed };
    static constexpr int kBatchRows = 64;

    RowWriter() = default;
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Opens `databasePath` (an existing database that may be written),
    // begins the transaction and prepares the INSERTs: the error rows', and
    // that of `table` when it is not nullptr. Every wait for a lock ends
    // when `stopRequested` says so. False when the run must stop before it
    // began: failure() says why, or is empty when the run was stopped.
    bool begin(const QString& databasePath, const Structure* table, const QString& structureCode,
               qint64 processNumber, const std::function<bool()>& stopRequested);

    // Writes the rows of every line of `block` in file order: for each line
    // its line checks' error rows, its duplicate-key row, then, when the
    // structure rule's result counts, its record and its error rows (and a
    // "666" row when the record was refused). Counts every error row in
    // errorCount().
    Outcome write(const CheckedBlock& block);

    // Staging (engine/row_stage.h), set up after begin(); any false leaves
    // the run to write() alone.
    // The client's CREATE statements of the run's tables and of their
    // indexes; empty when the tables cannot be staged (a view, a table
    // without rowids, a column named rowid).
    QList<QByteArray> stageDefinitions();
    // Attaches `stage` as the next stage number (0, 1, ...) and prepares
    // its copies; SQLite attaches at most 10 databases to a connection.
    bool attachStage(const RowStage& stage);
    // Starts `ids` at the rowids the run's tables give their next rows.
    bool startRowIds(RowIdPlan& ids);
    // Writes the rows of `block` as write() does, by copying them from
    // stage `stage`, which holds them numbered by `plan` when `staged`.
    // When they are not staged or numbered otherwise than the tables now
    // number them, or the database refuses the copy, the block goes through
    // write(), and `ids` is shifted to the tables' numbering.
    Outcome copy(const CheckedBlock& block, int stage, bool staged, const StagePlan& plan, RowIdPlan& ids);

    // Commits, trying again while readers keep the database busy and the
    // run may go on. False when nothing was committed (failure() says why,
    // or is empty when the run was stopped); a database file deleted or
    // moved during the run is not committed to.
    bool commit();
    // Rolls the transaction back; nothing of the run stays.
    void rollback();

    qint64 errorCount() const { return errorCount_; }
    // Blocks whose rows copy() copied from their stage.
    qint64 copiedBlocks() const { return copiedBlocks_; }
    // Why the run cannot go on; empty while it can.
    const RunFailure& failure() const { return failure_; }

private:
    // How one statement ended.
    enum class Step {
        Done,
        Refused,  // the row's values were refused; the transaction goes on
        Failed,   // the run cannot go on (failure_ says why)
    };

    bool exec(const char* sql);
    // Records why the run cannot go on (the first reason only) and returns
    // false; `detail` defaults to the connection's last error.
    bool fail(const char* reason, const QString& detail);
    bool fail(const char* reason);
    void prepare(const QByteArray& sql, sqlite3_stmt*& statement);
    // The statement inserting `rows` rows at once, prepared on first use;
    // nullptr when it does not prepare (the run then fails).
    sqlite3_stmt* errorStatement(int rows);
    sqlite3_stmt* recordStatement(int rows);
    // Lines [from, to) of `block` in batches: their records, then their
    // error rows; a refused batch is written again line by line.
    Outcome writeBatch(const CheckedBlock& block, size_t from, size_t to);
    Outcome writeErrorRows(const CheckedBlock& block, size_t from, size_t to);
    Outcome writeLinesOneByOne(const CheckedBlock& block, size_t from, size_t to);
    Step step(sqlite3_stmt* statement);
    Outcome writeError(const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber);
    Outcome writeErrorText(const QString& code, const QString& description, qint64 lineNumber);
    // Inserts one record; `refusal` gets the database's reason when it is refused.
    Outcome writeRecord(const CheckedBlock& block, const CheckedLine& line, QString& refusal);
    // After write() of a block numbered by `plan`: reads the tables' next
    // rowids and shifts `ids` to them.
    Outcome writeAndRenumber(const CheckedBlock& block, const StagePlan& plan, RowIdPlan& ids);
    bool readNextRowIds();
    void finishStatements();
    void close();

    sqlite3* db_ = nullptr;
    const Structure* table_ = nullptr;    // the result table; nullptr without one
    int recordWidth_ = 0;                 // its columns; 0 without one
    std::map<int, sqlite3_stmt*> errorStatements_;
    std::map<int, sqlite3_stmt*> recordStatements_;
    // The records of a batch through a virtual table: one small statement
    // for any number of records; nullptr when the connection has none.
    BlockRecordsTable blockRecords_;
    sqlite3_stmt* recordsFromBlock_ = nullptr;
    QByteArray structureCode_;
    QByteArray processNumberText_;        // num_proceso of every error row, in decimal
    bool inTransaction_ = false;
    qint64 errorCount_ = 0;
    std::function<bool()> stopRequested_;
    QString lastFailure_;  // the database's text of the last refused statement
    RunFailure failure_;
    std::vector<std::pair<const ErrorItem*, qint64>> pendingErrors_;
    std::vector<const CheckedLine*> pendingRecords_;

    // Staging: each stage's copy of its records and of its error rows.
    struct StageCopies {
        sqlite3_stmt* records = nullptr;
        sqlite3_stmt* errors = nullptr;
    };
    std::vector<StageCopies> stageCopies_;
    bool staging_ = true;          // false once the tables' numbering cannot be read
    bool recordAutoIncrement_ = false;
    bool errorAutoIncrement_ = false;
    qint64 nextRecordId_ = 0;      // the rowids the tables give their next rows
    qint64 nextErrorId_ = 0;
    qint64 copiedBlocks_ = 0;
};
