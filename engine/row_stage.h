#pragma once
// Staging databases: a block's rows written into a private in-memory copy of
// the client's tables on a thread of their own, so that the writer, which
// holds the run's one transaction on the client's database, only copies
// them across with one "INSERT INTO main.<table> SELECT * FROM <stage>.<table>"
// per table. When the copy's table and the client's agree (the same
// definitions, which the stage is made from), SQLite copies the stored
// records as they are, without decoding a value; otherwise it copies row by
// row. Either way the client's table applies its own column types to values
// that its own types already shaped, so the stored values and types are
// those the writer would have stored by binding the rows itself.
//
// A stage is an in-memory database shared by name within this process
// (shared cache): its own connection writes it, the writer's connection
// ATTACHes it after beginning its transaction (so that the transaction takes
// no lock on it) and reads it uncommitted (so that its reads take no table
// lock that would keep the stage's connection from writing the next block).
// The pipeline hands a stage from the stage's writer to the run's writer and
// back, so the two never touch it at once. Nothing of a stage reaches the
// client's file but the rows copied: no table, no attachment.
//
// Row ids: a record copied as it is keeps the rowid it had in the stage, so
// the stage gives every row the rowid the client's table would give it
// (RowIdPlan numbers each block's rows in file order). When the numbers do
// not match (a row refused before), the writer writes the block itself.

#include <QByteArray>
#include <QList>
#include <atomic>
#include <map>
#include <utility>
#include <vector>

#include "engine/block_records_table.h"
#include "engine/checked_block.h"

struct sqlite3;
struct sqlite3_stmt;
struct Structure;

// The first rowids of a block's records and error rows in the client's
// tables, and how many of each it writes.
struct StagePlan {
    qint64 firstRecordId = 0;
    qint64 firstErrorId = 0;
    int records = 0;
    int errors = 0;
    // What RowIdPlan had added to its own numbering when it made this plan.
    qint64 recordShift = 0;
    qint64 errorShift = 0;

    qint64 recordsEnd() const { return firstRecordId + records; }
    qint64 errorsEnd() const { return firstErrorId + errors; }
};

// Numbers the rows of a run's blocks, in file order, as the client's tables
// will number them: from the rowids they give next when the run begins,
// each block after the rows of the blocks before it. The writer shifts the
// numbering when its table numbered a block otherwise (a refused record
// stores no row and one more error row); blocks numbered before the shift
// are written by the writer itself. next() is called by one thread, shift()
// by another.
class RowIdPlan {
public:
    void start(qint64 nextRecordId, qint64 nextErrorId);
    StagePlan next(const CheckedBlock& block);
    // The table's next rowids after the block of `plan` are `nextRecordId`
    // and `nextErrorId`: the blocks numbered from now on start from them.
    void shift(const StagePlan& plan, qint64 nextRecordId, qint64 nextErrorId);

private:
    qint64 records_ = 0;  // the plan's own numbering, without the shifts
    qint64 errors_ = 0;
    std::atomic<qint64> recordShift_{0};
    std::atomic<qint64> errorShift_{0};
};

class RowStage {
public:
    RowStage() = default;
    ~RowStage();
    RowStage(const RowStage&) = delete;
    RowStage& operator=(const RowStage&) = delete;

    // Creates the in-memory database and in it the tables and indexes of
    // `definitions` (the client's own CREATE statements of the run's
    // tables); `table` is the result table, or nullptr. False when it cannot
    // be made: the run then writes without stages.
    bool open(const QList<QByteArray>& definitions, const Structure* table, const QByteArray& structureCode,
              const QByteArray& processNumberText);
    // The URI by which another connection of this process ATTACHes it.
    const QByteArray& uri() const { return uri_; }

    // Replaces the staged rows by those of `block`, numbered from `plan`, in
    // one transaction. False when a row is refused or anything fails: the
    // writer then writes the block itself and copies nothing of the stage.
    bool stage(const CheckedBlock& block, const StagePlan& plan);

private:
    bool exec(const char* sql);
    bool stageRows(const CheckedBlock& block, const StagePlan& plan);
    bool stepOnce(sqlite3_stmt* statement);
    // The INSERT of `rows` rows (a power of two up to 64), prepared on
    // first use; nullptr when it does not prepare.
    sqlite3_stmt* statement(std::map<int, sqlite3_stmt*>& statements, int rows, bool records);
    // Inserts `rows` records (or error rows) by statements of batchSize()
    // rows, `bindRow(statement, r, row)` binding row `row` as the
    // statement's row r; false when a statement fails.
    template <typename BindRow>
    bool insertInBatches(size_t rows, bool records, BindRow bindRow);
    void close();

    sqlite3* db_ = nullptr;
    QByteArray uri_;
    const Structure* table_ = nullptr;
    int recordWidth_ = 0;
    QByteArray structureCode_;
    QByteArray processNumberText_;
    std::map<int, sqlite3_stmt*> errorStatements_;
    std::map<int, sqlite3_stmt*> recordStatements_;
    std::vector<std::pair<const ErrorItem*, qint64>> errors_;
    std::vector<const CheckedLine*> records_;
    // The records through a virtual table, numbered from ?1; nullptr when
    // the connection has none (they are then bound by the batch).
    BlockRecordsTable blockRecords_;
    sqlite3_stmt* recordsFromBlock_ = nullptr;
    sqlite3_stmt* clearErrors_ = nullptr;
    sqlite3_stmt* clearRecords_ = nullptr;
};
