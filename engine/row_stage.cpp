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
    recordShift_.store(0);
    errorShift_.store(0);
}

StagePlan RowIdPlan::next(const CheckedBlock& block)
{
    const BlockRows rows = rowsOf(block);
    StagePlan plan;
    plan.recordShift = recordShift_.load(std::memory_order_acquire);
    plan.errorShift = errorShift_.load(std::memory_order_acquire);
    plan.firstRecordId = records_ + plan.recordShift;
    plan.firstErrorId = errors_ + plan.errorShift;
    plan.records = rows.records;
    plan.errors = rows.errors;
    records_ += rows.records;
    errors_ += rows.errors;
    return plan;
}

void RowIdPlan::shift(const StagePlan& plan, qint64 nextRecordId, qint64 nextErrorId)
{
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
    uri_ = "file:ovanza-stage-" + QByteArray::number(++stagesMade) + "?mode=memory&cache=shared";
    if (sqlite3_open_v2(uri_.constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        close();
        return false;
    }
    for (const QByteArray& definition : definitions) {
        if (!exec(definition.constData())) {
            qDebug().noquote() << "Validator::run, a staging table cannot be made:" << sqlite3_errmsg(db_);
            close();
            return false;
        }
    }
    table_ = table;
    recordWidth_ = table ? int(table->facts->storedColumns.size()) : 0;
    structureCode_ = structureCode;
    processNumberText_ = processNumberText;
    const QByteArray errors = errorInsert(1, true);
    bool prepared = sqlite3_prepare_v2(db_, errors.constData(), int(errors.size()), &errorStatement_, nullptr) == SQLITE_OK
                 && sqlite3_prepare_v2(db_, "DELETE FROM resumen_error", -1, &clearErrors_, nullptr) == SQLITE_OK;
    if (prepared && table) {
        const QByteArray records = recordInsert(*table, 1, true);
        const QByteArray clear = QByteArray("DELETE FROM ") + table->facts->resultTable;
        prepared = sqlite3_prepare_v2(db_, records.constData(), int(records.size()), &recordStatement_, nullptr)
                       == SQLITE_OK
                && sqlite3_prepare_v2(db_, clear.constData(), int(clear.size()), &clearRecords_, nullptr) == SQLITE_OK;
    }
    if (!prepared) {
        close();
        return false;
    }
    bindErrorStatement(errorStatement_, structureCode_, processNumberText_);
    return true;
}

bool RowStage::stage(const CheckedBlock& block, const StagePlan& plan)
{
    if (!db_ || !exec("BEGIN"))
        return false;
    if (stageRows(block, plan) && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}

bool RowStage::stepOnce(sqlite3_stmt* statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

bool RowStage::stageRows(const CheckedBlock& block, const StagePlan& plan)
{
    if (!stepOnce(clearErrors_) || (clearRecords_ && !stepOnce(clearRecords_)))
        return false;
    qint64 recordId = plan.firstRecordId;
    for (const CheckedLine& line : block.lines) {
        if (!rowsOf(line).record)
            continue;
        // A row of another width is refused by the writer, line by line.
        if (!recordStatement_ || line.valueCount != recordWidth_)
            return false;
        bindRecord(recordStatement_, 0, recordWidth_, block, line);
        sqlite3_bind_int64(recordStatement_, recordWidth_ + 1, recordId++);
        if (!stepOnce(recordStatement_))
            return false;
    }
    qint64 errorId = plan.firstErrorId;
    bool stored = true;
    forEachErrorRow(block, 0, block.lines.size(), [&](const ErrorItem& item, qint64 lineNumber) {
        if (!stored)
            return;
        bindError(errorStatement_, 0, block, item, lineNumber);
        sqlite3_bind_int64(errorStatement_, 2 + kErrorRowParameters + 1, errorId++);
        stored = stepOnce(errorStatement_);
    });
    return stored;
}

void RowStage::close()
{
    for (sqlite3_stmt* statement : {errorStatement_, recordStatement_, clearErrors_, clearRecords_})
        sqlite3_finalize(statement);
    errorStatement_ = recordStatement_ = clearErrors_ = clearRecords_ = nullptr;
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}
