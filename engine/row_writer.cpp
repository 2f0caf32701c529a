#include "engine/row_writer.h"

#include <QDebug>
#include <QThread>
#include <limits>
#include <sqlite3.h>

#include "engine/row_statements.h"
#include "facts/failure_reasons.h"
#include "facts/line_codes.h"
#include "structures/structure.h"

namespace {

// Pause between two tries of a statement that found the database busy.
constexpr int kRetryPauseMs = 100;

// Waits for another connection's lock for as long as the run may go on.
int waitWhileBusy(void* writer, int tries)
{
    const auto& stopRequested = *static_cast<const std::function<bool()>*>(writer);
    if (stopRequested())
        return 0;
    QThread::msleep(tries < 20 ? 5 : 50);
    return 1;
}

// Settings of the run's connection. The database keeps its rollback journal
// on disk with full syncs, so a service killed in the middle of a run leaves
// the client's file intact and without the run's rows. A small page cache
// is faster than a large one for one long stream of inserts.
const char* const kConnectionPragmas[] = {
    "PRAGMA cache_size = -4096",
    "PRAGMA temp_store = MEMORY",
};

bool isBusy(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Whether the database refused a statement because of the values of its
// row (a constraint of the client's schema, a value of the wrong type or
// too large), which leaves the transaction and the other rows alone.
bool isAboutTheRow(int code)
{
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

const char* originLabel(ErrorOrigin origin)
{
    switch (origin) {
    case ErrorOrigin::Duplicate:
        return "Error-0:";
    case ErrorOrigin::LineCheck:
        return "Error-1:";
    case ErrorOrigin::Rule:
        break;
    }
    return "Error-2:";
}

}  // namespace

RowWriter::~RowWriter()
{
    rollback();
    close();
}

bool RowWriter::exec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RowWriter::fail(const char* reason, const QString& detail)
{
    if (failure_.failed())
        return false;  // the first failure is the one that counts
    failure_.reason = QLatin1String(reason);
    failure_.detail = detail;
    qDebug().noquote() << "Validator::run, the run fails:" << failure_.reason << ('"' + detail + '"');
    return false;
}

bool RowWriter::fail(const char* reason)
{
    return fail(reason, QString::fromUtf8(sqlite3_errmsg(db_)));
}

bool RowWriter::begin(const QString& databasePath, const Structure* table, const QString& structureCode,
                      qint64 processNumber, const std::function<bool()>& stopRequested)
{
    qDebug().noquote() << "Validator::run, open database";
    // The client's database must exist: a missing file is not created
    // empty, which would lose every row of the run.
    const QByteArray path = databasePath.toUtf8();
    // URIs on, so that the connection can ATTACH staging databases by their
    // URIs; a path that does not begin with "file:" is a path either way.
    const int uris = path.startsWith("file:") ? 0 : SQLITE_OPEN_URI;
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | uris, nullptr)
        != SQLITE_OK) {
        qDebug().noquote() << "Error DB :" << QString::fromUtf8(sqlite3_errmsg(db_));
        return fail(failure_reason::kDatabaseUnavailable);
    }
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fail(failure_reason::kReadOnlyDatabase, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)));
    sqlite3_extended_result_codes(db_, 1);  // tells a moved database from a read-only one
    stopRequested_ = stopRequested;
    sqlite3_busy_handler(db_, waitWhileBusy, &stopRequested_);
    for (const char* pragma : kConnectionPragmas)
        exec(pragma);

    // The write lock is taken now, so that no INSERT has to wait for it.
    for (;;) {
        const int result = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            inTransaction_ = true;
            break;
        }
        if (!isBusy(result) || stopRequested_()) {
            qDebug().noquote() << "Validator::run, begin transacction : false";
            return isBusy(result) ? false : fail(failure_reason::forDatabaseCode(result));
        }
        QThread::msleep(kRetryPauseMs);
    }
    qDebug().noquote() << "Validator::run, begin transacction : true";

    structureCode_ = structureCode.toUtf8();
    processNumberText_ = QByteArray::number(processNumber);
    table_ = table;
    recordWidth_ = table ? int(table->facts->storedColumns.size()) : 0;
    // A table or column that the statements name and the database lacks
    // fails the run before its first line.
    if (!errorStatement(1) || (table_ && !recordStatement(1)))
        return false;
    if (table_)
        recordsFromBlock_ = blockRecords_.prepareInsert(db_, recordWidth_, recordInsertFromBlock(*table_),
                                                        wholeTextAsNumberColumns(db_, *table_));
    return true;
}

void RowWriter::prepare(const QByteArray& sql, sqlite3_stmt*& statement)
{
    const int result = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr);
    if (result == SQLITE_OK)
        return;
    statement = nullptr;
    // The statements are fixed: one that does not prepare names a table or
    // a column the database does not have, or the database is unreadable.
    fail((result & 0xff) == SQLITE_ERROR ? failure_reason::kMissingTable : failure_reason::forDatabaseCode(result));
}

sqlite3_stmt* RowWriter::errorStatement(int rows)
{
    sqlite3_stmt*& statement = errorStatements_[rows];
    if (!statement) {
        prepare(errorInsert(rows), statement);
        if (!statement)
            return nullptr;
        bindErrorStatement(statement, structureCode_, processNumberText_);
    }
    return statement;
}

sqlite3_stmt* RowWriter::recordStatement(int rows)
{
    if (recordWidth_ == 0)
        return nullptr;
    sqlite3_stmt*& statement = recordStatements_[rows];
    if (!statement)
        prepare(recordInsert(*table_, rows), statement);
    return statement;
}

RowWriter::Outcome RowWriter::write(const CheckedBlock& block)
{
    if (failure_.failed())
        return Outcome::Failed;  // nothing more is written after a failure
    size_t batchStart = 0;
    int errors = 0;
    int records = 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const LineRows rows = rowsOf(block.lines[i]);
        if (i > batchStart && (errors + rows.errors > kBatchRows || records + int(rows.record) > kBatchRows)) {
            if (writeBatch(block, batchStart, i) == Outcome::Failed)
                return Outcome::Failed;
            batchStart = i;
            errors = records = 0;
        }
        errors += rows.errors;
        records += int(rows.record);
    }
    return writeBatch(block, batchStart, block.lines.size());
}

RowWriter::Outcome RowWriter::writeBatch(const CheckedBlock& block, size_t from, size_t to)
{
    // The records first: one statement for all of them.
    pendingRecords_.clear();
    for (size_t i = from; i < to; ++i) {
        const CheckedLine& line = block.lines[i];
        if (!rowsOf(line).record)
            continue;
        if (line.valueCount != recordWidth_)
            return writeLinesOneByOne(block, from, to);
        pendingRecords_.push_back(&line);
    }
    if (!pendingRecords_.empty()) {
        sqlite3_stmt* statement = recordsFromBlock_;
        if (statement) {
            blockRecords_.show(block, pendingRecords_);
        } else {
            statement = recordStatement(int(pendingRecords_.size()));
            if (!statement)
                return Outcome::Failed;
            for (size_t r = 0; r < pendingRecords_.size(); ++r)
                bindRecord(statement, int(r), recordWidth_, block, *pendingRecords_[r]);
        }
        switch (step(statement)) {
        case Step::Done:
            break;
        case Step::Refused:  // nothing of the statement stays; find the refused record(s)
            return writeLinesOneByOne(block, from, to);
        case Step::Failed:
            return Outcome::Failed;
        }
    }

    return writeErrorRows(block, from, to);
}

RowWriter::Outcome RowWriter::writeErrorRows(const CheckedBlock& block, size_t from, size_t to)
{
    // The error rows of lines [from, to), in line order, by the batch.
    pendingErrors_.clear();
    forEachErrorRow(block, from, to, [this](const ErrorItem& item, qint64 lineNumber) {
        pendingErrors_.emplace_back(&item, lineNumber);
    });
    for (size_t first = 0; first < pendingErrors_.size(); first += kBatchRows) {
        const size_t count = qMin(pendingErrors_.size() - first, size_t(kBatchRows));
        if (count > 1) {
            sqlite3_stmt* statement = errorStatement(int(count));
            if (!statement)
                return Outcome::Failed;
            for (size_t r = 0; r < count; ++r)
                bindError(statement, int(r), block, *pendingErrors_[first + r].first, pendingErrors_[first + r].second);
            const Step result = step(statement);
            if (result == Step::Failed)
                return Outcome::Failed;
            if (result == Step::Done) {
                errorCount_ += qint64(count);
                continue;
            }
        }
        for (size_t r = 0; r < count; ++r) {
            if (writeError(block, *pendingErrors_[first + r].first, pendingErrors_[first + r].second) == Outcome::Failed)
                return Outcome::Failed;
        }
    }
    return Outcome::Written;
}

RowWriter::Outcome RowWriter::writeLinesOneByOne(const CheckedBlock& block, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        const CheckedLine& line = block.lines[i];
        for (int e = 0; e < line.errorCount; ++e) {
            if (writeError(block, block.errors[size_t(line.firstError + e)], line.lineNumber) == Outcome::Failed)
                return Outcome::Failed;
        }
        if (line.duplicate
            && writeError(block, block.errors[size_t(line.duplicateError)], line.lineNumber) == Outcome::Failed)
            return Outcome::Failed;
        if (!line.ruleCounts())
            continue;
        QString refusal;
        if (line.firstValue >= 0 && writeRecord(block, line, refusal) == Outcome::Failed)
            return Outcome::Failed;
        for (int e = 0; e < line.ruleErrorCount; ++e) {
            if (writeError(block, block.errors[size_t(line.firstRuleError + e)], line.lineNumber) == Outcome::Failed)
                return Outcome::Failed;
        }
        if (!refusal.isNull()
            && writeErrorText(QLatin1String(lineCodeText(LineCode::FreeText)), refusal, line.lineNumber)
                   == Outcome::Failed)
            return Outcome::Failed;
    }
    return Outcome::Written;
}

RowWriter::Step RowWriter::step(sqlite3_stmt* statement)
{
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        sqlite3_reset(statement);
        return Step::Done;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    // The text of a refused row, as the client has always seen it.
    lastFailure_ = message + QStringLiteral(" Unable to fetch row");
    sqlite3_reset(statement);
    // Some failures (a full disk, an I/O error, a constraint declared ON
    // CONFLICT ROLLBACK) make SQLite roll the whole transaction back; the
    // connection is then in autocommit mode and every later statement would
    // be committed on its own. Such a run ends here.
    if (sqlite3_get_autocommit(db_) != 0) {
        inTransaction_ = false;
        fail(isAboutTheRow(result) ? failure_reason::kDatabaseError : failure_reason::forDatabaseCode(result), message);
        return Step::Failed;
    }
    if (isAboutTheRow(result))
        return Step::Refused;
    // Busy: the busy handler has waited as long as the run may go on, so a
    // run still going has lost the database to another program; a stopped
    // run is not a failed one.
    if (!(isBusy(result) && stopRequested_()))
        fail(failure_reason::forDatabaseCode(result), message);
    return Step::Failed;
}

RowWriter::Outcome RowWriter::writeError(const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber)
{
    ++errorCount_;
    sqlite3_stmt* statement = errorStatement(1);
    if (!statement)
        return Outcome::Failed;
    bindError(statement, 0, block, item, lineNumber);
    switch (step(statement)) {
    case Step::Done:
        break;
    case Step::Refused:
        qDebug().noquote() << originLabel(item.origin) << ('"' + lastFailure_ + '"');
        break;
    case Step::Failed:
        return Outcome::Failed;
    }
    return Outcome::Written;
}

RowWriter::Outcome RowWriter::writeErrorText(const QString& code, const QString& description, qint64 lineNumber)
{
    CheckedBlock scratch;
    Finding finding;
    finding.code = code;
    finding.description = description;
    scratch.addError(finding, ErrorOrigin::Rule);
    return writeError(scratch, scratch.errors.front(), lineNumber);
}

RowWriter::Outcome RowWriter::writeRecord(const CheckedBlock& block, const CheckedLine& line, QString& refusal)
{
    // A definition whose structure code names no result table, or whose
    // rule builds rows of another width: the record's problem, not the run's.
    if (recordWidth_ == 0 || line.valueCount != recordWidth_) {
        refusal = QStringLiteral("Parameter count mismatch");
        return Outcome::Written;
    }
    sqlite3_stmt* statement = recordStatement(1);
    if (!statement)
        return Outcome::Failed;
    bindRecord(statement, 0, recordWidth_, block, line);
    switch (step(statement)) {
    case Step::Done:
        break;
    case Step::Refused:
        refusal = lastFailure_;
        break;
    case Step::Failed:
        return Outcome::Failed;
    }
    return Outcome::Written;
}

QList<QByteArray> RowWriter::stageDefinitions()
{
    QList<QByteArray> definitions;
    QList<QByteArray> tables{QByteArrayLiteral("resumen_error")};
    if (table_)
        tables.append(QByteArray(table_->facts->resultTable));
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT type, sql, (SELECT count(*) FROM pragma_table_info(?1) WHERE lower(name) IN "
                           "('rowid', 'oid', '_rowid_')) FROM main.sqlite_master WHERE tbl_name = ?1 AND "
                           "type IN ('table', 'index') AND sql IS NOT NULL ORDER BY type = 'index'",
                           -1, &query, nullptr)
        != SQLITE_OK)
        return {};
    for (const QByteArray& table : tables) {
        // A view or a table without rowids has no "rowid" to number its rows.
        int autoIncrement = 0;
        if (sqlite3_table_column_metadata(db_, "main", table.constData(), "rowid", nullptr, nullptr, nullptr, nullptr,
                                          &autoIncrement)
            != SQLITE_OK) {
            definitions.clear();
            break;
        }
        (table == "resumen_error" ? errorAutoIncrement_ : recordAutoIncrement_) = autoIncrement != 0;
        sqlite3_bind_text(query, 1, table.constData(), int(table.size()), SQLITE_STATIC);
        bool found = false;
        bool rowidColumn = false;
        while (sqlite3_step(query) == SQLITE_ROW) {
            found = found || qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "table") == 0;
            rowidColumn = rowidColumn || sqlite3_column_int(query, 2) > 0;
            definitions.append(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(query, 1))));
        }
        sqlite3_reset(query);
        if (!found || rowidColumn) {
            definitions.clear();
            break;
        }
    }
    sqlite3_finalize(query);
    return definitions;
}

bool RowWriter::attachStage(const RowStage& stage)
{
    const QByteArray name = "ovanza_stage_" + QByteArray::number(qsizetype(stageCopies_.size()));
    // Reads of a stage take no table lock, so that its own connection
    // writes the next block while this transaction goes on.
    if (stageCopies_.empty() && !exec("PRAGMA read_uncommitted = 1"))
        return false;
    if (!exec(QByteArray("ATTACH DATABASE '" + stage.uri() + "' AS " + name).constData()))
        return false;
    StageCopies copies;
    const auto prepareCopy = [&](const QByteArray& table, sqlite3_stmt*& statement) {
        const QByteArray sql = "INSERT INTO main." + table + " SELECT * FROM " + name + '.' + table;
        return sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK;
    };
    const bool prepared = prepareCopy("resumen_error", copies.errors)
                       && (!table_ || prepareCopy(table_->facts->resultTable, copies.records));
    stageCopies_.push_back(copies);  // finished with the others, prepared or not
    return prepared;
}

bool RowWriter::readNextRowIds()
{
    // The rowid SQLite gives a table's next row: one more than its largest
    // rowid, or than the largest it ever gave when it counts AUTOINCREMENT.
    const auto nextRowId = [this](const QByteArray& table, bool autoIncrement, qint64& next) {
        QByteArray sql = "SELECT max(coalesce((SELECT max(rowid) FROM main." + table + "), 0)";
        if (autoIncrement)
            sql += ", coalesce((SELECT seq FROM main.sqlite_sequence WHERE name = '" + table + "'), 0)";
        sql += ")";
        sqlite3_stmt* query = nullptr;
        bool read = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &query, nullptr) == SQLITE_OK
                 && sqlite3_step(query) == SQLITE_ROW;
        const qint64 largest = read ? sqlite3_column_int64(query, 0) : 0;
        sqlite3_finalize(query);
        // Past the largest rowid SQLite picks rowids at random.
        read = read && largest < std::numeric_limits<qint64>::max() / 2;
        next = largest + 1;
        return read;
    };
    staging_ = nextRowId("resumen_error", errorAutoIncrement_, nextErrorId_)
            && (!table_ || nextRowId(table_->facts->resultTable, recordAutoIncrement_, nextRecordId_));
    return staging_;
}

bool RowWriter::startRowIds(RowIdPlan& ids)
{
    if (!readNextRowIds())
        return false;
    ids.start(nextRecordId_, nextErrorId_);
    return true;
}

RowWriter::Outcome RowWriter::writeAndRenumber(const CheckedBlock& block, const StagePlan& plan, RowIdPlan& ids)
{
    if (write(block) == Outcome::Failed)
        return Outcome::Failed;
    if (staging_ && readNextRowIds())
        ids.shift(plan, nextRecordId_, nextErrorId_);
    return Outcome::Written;
}

RowWriter::Outcome RowWriter::copy(const CheckedBlock& block, int stage, bool staged, const StagePlan& plan,
                                   RowIdPlan& ids)
{
    if (failure_.failed())
        return Outcome::Failed;
    if (!staged || !staging_ || plan.firstRecordId != nextRecordId_ || plan.firstErrorId != nextErrorId_)
        return writeAndRenumber(block, plan, ids);
    const StageCopies& copies = stageCopies_[size_t(stage)];
    if (plan.records > 0) {
        switch (step(copies.records)) {
        case Step::Done:
            nextRecordId_ += plan.records;
            break;
        case Step::Refused:  // nothing of the copy stays; find the refused record(s)
            return writeAndRenumber(block, plan, ids);
        case Step::Failed:
            return Outcome::Failed;
        }
    }
    if (plan.errors > 0) {
        switch (step(copies.errors)) {
        case Step::Done:
            nextErrorId_ += plan.errors;
            errorCount_ += plan.errors;
            break;
        case Step::Refused:
            if (writeErrorRows(block, 0, block.lines.size()) == Outcome::Failed)
                return Outcome::Failed;
            if (staging_ && readNextRowIds())
                ids.shift(plan, nextRecordId_, nextErrorId_);
            return Outcome::Written;
        case Step::Failed:
            return Outcome::Failed;
        }
    }
    ++copiedBlocks_;
    return Outcome::Written;
}

bool RowWriter::commit()
{
    finishStatements();
    if (!inTransaction_ || failure_.failed())
        return false;
    // A database file deleted or renamed during the run would take the
    // committed rows with it: the client would never see them.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return fail(failure_reason::kDatabaseMoved,
                    QStringLiteral("the database file was deleted or moved during the run"));
    // A reader of the client keeps the commit from taking its exclusive
    // lock; SQLite then reports the database busy and keeps the transaction
    // open, so the commit is tried again until the reader is done (each try
    // is logged, so the commit does not wait inside SQLite).
    sqlite3_busy_handler(db_, nullptr, nullptr);
    for (;;) {
        const int result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        const bool committed = result == SQLITE_OK;
        qDebug().noquote() << "Validator::run, commit transacction : " + QLatin1String(boolText(committed));
        if (committed) {
            inTransaction_ = false;
            close();
            return true;
        }
        if (sqlite3_get_autocommit(db_) != 0)
            inTransaction_ = false;  // SQLite rolled it back: nothing was kept
        if (!isBusy(result) || !inTransaction_)
            return fail(failure_reason::forDatabaseCode(result));
        if (stopRequested_())
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

void RowWriter::rollback()
{
    finishStatements();
    // A transaction that SQLite already rolled back has nothing to undo.
    if (inTransaction_ && db_ && sqlite3_get_autocommit(db_) == 0)
        qDebug().noquote() << "Validator::run, rollback transacction : " + QLatin1String(boolText(exec("ROLLBACK")));
    inTransaction_ = false;
    close();
}

void RowWriter::finishStatements()
{
    for (auto& entry : errorStatements_)
        sqlite3_finalize(entry.second);
    for (auto& entry : recordStatements_)
        sqlite3_finalize(entry.second);
    for (const StageCopies& copies : stageCopies_) {
        sqlite3_finalize(copies.records);
        sqlite3_finalize(copies.errors);
    }
    sqlite3_finalize(recordsFromBlock_);
    recordsFromBlock_ = nullptr;
    errorStatements_.clear();
    recordStatements_.clear();
    stageCopies_.clear();
}

void RowWriter::close()
{
    if (!db_)
        return;
    sqlite3_close(db_);
    db_ = nullptr;
    qDebug().noquote() << "Validator::run, close database";
}
