/*
 * Fills a private in-memory SQLite database with one block's rows at a time, each numbered with
 * the rowid the client's table is expected to give it. RowIdPlan::start sets the numbering. next()
 * hands each block a StagePlan of first rowids and counts. shift(), called from the writer's side,
 * rebases the later plans through two atomic shifts. RowStage::open creates the shared-cache
 * database from the client's definitions and prepares its clearing and insert statements. stage()
 * then replaces the previous block's rows with the new ones in one transaction, and close(), also
 * run by the destructor, finalizes every statement before closing the connection.
 */
#include "engine/row_stage.h"

#include <QDebug>
#include <sqlite3.h>

#include "engine/row_statements.h"
#include "structures/structure.h"

namespace {

// Names the stages of this process apart: two runs never share one.
std::atomic<qint64> stagesMade{0};

}  // namespace

void RowIdPlan::start(qint64 nextRecordId, qint64 nextErrorId)
{
    records_ = nextRecordId;
    errors_ = nextErrorId;
    // The shifts are zeroed as well, so numbering restarts from exactly the rowids passed in.
    recordShift_.store(0);
    errorShift_.store(0);
}

StagePlan RowIdPlan::next(const CheckedBlock& block)
{
    const BlockRows rows = rowsOf(block);
    StagePlan plan;
    // Acquire pairs with the release stores in shift(), so a plan made after a shift sees the new
    // base.
    plan.recordShift = recordShift_.load(std::memory_order_acquire);
    plan.errorShift = errorShift_.load(std::memory_order_acquire);
    // Example: own count 100 and shift 3 give a first record rowid of 103.
    plan.firstRecordId = records_ + plan.recordShift;
    plan.firstErrorId = errors_ + plan.errorShift;
    plan.records = rows.records;
    plan.errors = rows.errors;
    // Only the unshifted count advances, so a later shift replaces the earlier one rather than
    // adding to it.
    records_ += rows.records;
    errors_ += rows.errors;
    return plan;
}

void RowIdPlan::shift(const StagePlan& plan, qint64 nextRecordId, qint64 nextErrorId)
{
    // Example: a plan starting at 103 with shift 3 and 5 records ends at 108, which is 105
    // unshifted. If the table's next rowid is 110, the shift becomes 5, and the next block,
    // numbered 105 on its own, starts at 110.
    recordShift_.store(nextRecordId - (plan.recordsEnd() - plan.recordShift), std::memory_order_release);
    errorShift_.store(nextErrorId - (plan.errorsEnd() - plan.errorShift), std::memory_order_release);
}

RowStage::~RowStage()
{
    close();
}

bool RowStage::exec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RowStage::open(const QList<QByteArray>& definitions, const Structure* table, const QByteArray& structureCode,
                    const QByteArray& processNumberText)
{
    // The counter makes each name unique within the process, and shared cache lets the writer's
    // connection ATTACH the stage by this URI.
    uri_ = "file:ovanza-stage-" + QByteArray::number(++stagesMade) + "?mode=memory&cache=shared";
    if (sqlite3_open_v2(uri_.constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, and close() releases it.
        close();
        return false;
    }
    // The rows of a block are cleared before the next: nothing to overwrite.
    exec("PRAGMA secure_delete = OFF");
    for (const QByteArray& definition : definitions) {
        if (!exec(definition.constData())) {
            qDebug().noquote() << "Validator::run, a staging table cannot be made:" << sqlite3_errmsg(db_);
            close();
            return false;
        }
    }
    table_ = table;
    // Without a result table the width is zero.
    recordWidth_ = table ? int(table->facts->storedColumns.size()) : 0;
    structureCode_ = structureCode;
    processNumberText_ = processNumberText;
    // Both error statements are prepared up front, so a resumen_error definition that does not
    // match fails the open rather than the first block.
    bool prepared = sqlite3_prepare_v2(db_, "DELETE FROM resumen_error", -1, &clearErrors_, nullptr) == SQLITE_OK
                 && statement(errorStatements_, 1, false);
    if (prepared && table) {
        const QByteArray clear = QByteArray("DELETE FROM ") + table->facts->resultTable;
        prepared = sqlite3_prepare_v2(db_, clear.constData(), int(clear.size()), &clearRecords_, nullptr) == SQLITE_OK
                && statement(recordStatements_, 1, true);
        // A null result means this connection has no virtual table, and stageRows() then binds
        // records by the batch.
        if (prepared)
            recordsFromBlock_ = blockRecords_.prepareInsert(db_, recordWidth_, recordInsertFromBlock(*table, true),
                                                            wholeTextAsNumberColumns(db_, *table));
    }
    // A half-made stage is closed, so no stage with missing statements is ever handed on.
    if (!prepared)
        close();
    return prepared;
}

sqlite3_stmt* RowStage::statement(std::map<int, sqlite3_stmt*>& statements, int rows, bool records)
{
    // The reference points into the map's slot, so a successful prepare caches the statement for
    // this row count.
    sqlite3_stmt*& prepared = statements[rows];
    if (prepared)
        return prepared;
    const QByteArray sql = records ? recordInsert(*table_, rows, true) : errorInsert(rows, true);
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        prepared = nullptr;
        return nullptr;
    }
    // Bindings survive sqlite3_reset, so ?1 and ?2 are bound once here and kept for every later
    // step.
    if (!records)
        bindErrorStatement(prepared, structureCode_, processNumberText_);
    return prepared;
}

bool RowStage::stage(const CheckedBlock& block, const StagePlan& plan)
{
    if (!db_ || !exec("BEGIN"))
        return false;
    if (stageRows(block, plan) && exec("COMMIT"))
        return true;
    // ROLLBACK also undoes the clearing, so the stage keeps the rows it held before this call.
    exec("ROLLBACK");
    return false;
}

bool RowStage::stepOnce(sqlite3_stmt* statement)
{
    // Any result other than SQLITE_DONE counts as failure, including SQLITE_ROW; the reset makes
    // the statement ready for its next step.
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

namespace {

// Rows go in by statements of 64, 32, ..., 1 rows: few statements to
// prepare, few rows each statement's own cost is spread over.
int batchSize(size_t rowsLeft)
{
    // Example: 100 rows are split as 64, then 32, then 4.
    int size = 64;
    while (size_t(size) > rowsLeft)
        size /= 2;
    return size;
}

}  // namespace

template <typename BindRow>
bool RowStage::insertInBatches(size_t rows, bool records, BindRow bindRow)
{
    for (size_t first = 0; first < rows;) {
        const int size = batchSize(rows - first);
        // Sizes are always powers of two up to 64, so each map holds at most seven statements.
        sqlite3_stmt* insert = statement(records ? recordStatements_ : errorStatements_, size, records);
        if (!insert)
            return false;
        for (int r = 0; r < size; ++r)
            bindRow(insert, r, first + size_t(r));
        if (!stepOnce(insert))
            return false;
        first += size_t(size);
    }
    return true;
}

bool RowStage::stageRows(const CheckedBlock& block, const StagePlan& plan)
{
    // The previous block's rows go first; clearRecords_ is null when there is no result table.
    if (!stepOnce(clearErrors_) || (clearRecords_ && !stepOnce(clearRecords_)))
        return false;
    records_.clear();
    // Records are collected in line order, which is the order of their planned rowids.
    for (const CheckedLine& line : block.lines) {
        if (!rowsOf(line).record)
            continue;
        // A row of another width is refused by the writer, line by line.
        if (!table_ || line.valueCount != recordWidth_)
            return false;
        records_.push_back(&line);
    }
    if (recordsFromBlock_) {
        blockRecords_.show(block, records_);
        // ?1 is the block's first record rowid, and the statement adds each shown record's
        // position to it.
        sqlite3_bind_int64(recordsFromBlock_, 1, plan.firstRecordId);
        // A block without records skips the step.
        if (!records_.empty() && !stepOnce(recordsFromBlock_))
            return false;
    } else if (!insertInBatches(records_.size(), true, [&](sqlite3_stmt* insert, int r, size_t row) {
                   bindRecord(insert, r, recordWidth_, block, *records_[row], true);
                   bindRecordRowId(insert, r, recordWidth_, plan.firstRecordId + qint64(row));
               })) {
        return false;
    }

    errors_.clear();
    // Error rows are visited in the order the writer stores them, so the rowid firstErrorId + i
    // belongs to the same row the writer would give it.
    forEachErrorRow(block, 0, block.lines.size(),
                    [this](const ErrorItem& item, qint64 lineNumber) { errors_.emplace_back(&item, lineNumber); });
    return insertInBatches(errors_.size(), false, [&](sqlite3_stmt* insert, int r, size_t row) {
        bindError(insert, r, block, *errors_[row].first, errors_[row].second, true);
        bindErrorRowId(insert, r, plan.firstErrorId + qint64(row));
    });
}

void RowStage::close()
{
    // Every statement is finalized before sqlite3_close, which refuses to close a connection with
    // statements still open.
    for (auto* statements : {&errorStatements_, &recordStatements_}) {
        for (auto& entry : *statements)
            sqlite3_finalize(entry.second);
        statements->clear();
    }
    sqlite3_finalize(recordsFromBlock_);
    recordsFromBlock_ = nullptr;
    sqlite3_finalize(clearErrors_);
    sqlite3_finalize(clearRecords_);
    // Pointers are nulled, so a second close() (the destructor after a failed open) finalizes
    // nothing twice.
    clearErrors_ = clearRecords_ = nullptr;
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}
