#include "engine/row_writer.h"

#include <QDebug>
#include <QThread>
#include <sqlite3.h>

#include "structures/structure.h"

namespace {

const char kErrorInsertHead[] =
    "INSERT INTO resumen_error (cod_planilla, num_proceso, numero_linea, numero_columna, error_codigo, "
    "error_descripcion_libre,tip_doc_prestador,num_doc_prestador,pais_emisor_doc) VALUES ";
constexpr int kErrorColumns = 9;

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

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// The text of a failed statement, as the client has always seen it.
QString failureText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" Unable to fetch row");
}

void bindText(sqlite3_stmt* statement, int index, const CheckedBlock& block, const TextRef& ref)
{
    sqlite3_bind_text(statement, index, block.text(ref), ref.size, SQLITE_STATIC);
}

// The error INSERT with "(?, ?, ...)" for `rows` rows of `columns` values
// each after `head`.
QByteArray multiRowInsert(const QByteArray& head, int columns, int rows)
{
    QByteArray row = "(";
    for (int c = 0; c < columns; ++c)
        row += c == 0 ? "?" : ", ?";
    row += ')';
    QByteArray statement = head;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            statement += ", ";
        statement += row;
    }
    return statement;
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

bool RowWriter::begin(const QString& databasePath, const Structure* table, const QString& structureCode,
                      qint64 processNumber, const std::function<bool()>& stopRequested)
{
    qDebug().noquote() << "Validator::run, open database";
    const QByteArray path = databasePath.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        qDebug().noquote() << "Error DB :" << QString::fromUtf8(sqlite3_errmsg(db_));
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
            return false;
        }
        QThread::msleep(kRetryPauseMs);
    }
    qDebug().noquote() << "Validator::run, begin transacction : true";

    structureCode_ = structureCode.toUtf8();
    processNumberText_ = QByteArray::number(processNumber);
    table_ = table;
    recordWidth_ = table ? int(table->columns.size()) : 0;
    return true;
}

sqlite3_stmt* RowWriter::errorStatement(int rows)
{
    sqlite3_stmt*& statement = errorStatements_[rows];
    if (!statement) {
        const QByteArray sql = multiRowInsert(kErrorInsertHead, kErrorColumns, rows);
        sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr);
    }
    return statement;
}

sqlite3_stmt* RowWriter::recordStatement(int rows)
{
    if (recordWidth_ == 0)
        return nullptr;
    sqlite3_stmt*& statement = recordStatements_[rows];
    if (!statement) {
        const QByteArray sql = table_->insertStatement(rows).toUtf8();
        sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, nullptr);
    }
    return statement;
}

RowWriter::LineRows RowWriter::rowsOf(const CheckedLine& line) const
{
    LineRows rows;
    rows.errors = line.errorCount + (line.duplicate ? 1 : 0);
    if (line.ruleCounts()) {
        rows.errors += line.ruleErrorCount;
        rows.record = line.firstValue >= 0;
    }
    return rows;
}

RowWriter::Outcome RowWriter::write(const CheckedBlock& block)
{
    size_t batchStart = 0;
    int errors = 0;
    int records = 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const LineRows rows = rowsOf(block.lines[i]);
        if (i > batchStart && (errors + rows.errors > kBatchRows || records + int(rows.record) > kBatchRows)) {
            if (writeBatch(block, batchStart, i) == Outcome::Lost)
                return Outcome::Lost;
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
        sqlite3_stmt* statement = recordStatement(int(pendingRecords_.size()));
        if (!statement)
            return writeLinesOneByOne(block, from, to);
        for (size_t r = 0; r < pendingRecords_.size(); ++r)
            bindRecord(statement, int(r), block, *pendingRecords_[r]);
        bool refused = false;
        if (step(statement, refused) == Outcome::Lost)
            return Outcome::Lost;
        if (refused)  // nothing of the statement stays; find the refused record(s)
            return writeLinesOneByOne(block, from, to);
    }

    // Then the error rows, in line order, by the batch.
    pendingErrors_.clear();
    for (size_t i = from; i < to; ++i) {
        const CheckedLine& line = block.lines[i];
        for (int e = 0; e < line.errorCount; ++e)
            pendingErrors_.emplace_back(&block.errors[size_t(line.firstError + e)], line.lineNumber);
        if (line.duplicate)
            pendingErrors_.emplace_back(&block.errors[size_t(line.duplicateError)], line.lineNumber);
        if (line.ruleCounts()) {
            for (int e = 0; e < line.ruleErrorCount; ++e)
                pendingErrors_.emplace_back(&block.errors[size_t(line.firstRuleError + e)], line.lineNumber);
        }
    }
    for (size_t first = 0; first < pendingErrors_.size(); first += kBatchRows) {
        const size_t count = qMin(pendingErrors_.size() - first, size_t(kBatchRows));
        sqlite3_stmt* statement = count > 1 ? errorStatement(int(count)) : nullptr;
        bool refused = !statement;
        if (statement) {
            for (size_t r = 0; r < count; ++r)
                bindError(statement, int(r), block, *pendingErrors_[first + r].first, pendingErrors_[first + r].second);
            if (step(statement, refused) == Outcome::Lost)
                return Outcome::Lost;
        }
        if (!refused) {
            errorCount_ += qint64(count);
            continue;
        }
        for (size_t r = 0; r < count; ++r) {
            if (writeError(block, *pendingErrors_[first + r].first, pendingErrors_[first + r].second) == Outcome::Lost)
                return Outcome::Lost;
        }
    }
    return Outcome::Written;
}

RowWriter::Outcome RowWriter::writeLinesOneByOne(const CheckedBlock& block, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        const CheckedLine& line = block.lines[i];
        for (int e = 0; e < line.errorCount; ++e) {
            if (writeError(block, block.errors[size_t(line.firstError + e)], line.lineNumber) == Outcome::Lost)
                return Outcome::Lost;
        }
        if (line.duplicate
            && writeError(block, block.errors[size_t(line.duplicateError)], line.lineNumber) == Outcome::Lost)
            return Outcome::Lost;
        if (!line.ruleCounts())
            continue;
        QString refusal;
        if (line.firstValue >= 0 && writeRecord(block, line, refusal) == Outcome::Lost)
            return Outcome::Lost;
        for (int e = 0; e < line.ruleErrorCount; ++e) {
            if (writeError(block, block.errors[size_t(line.firstRuleError + e)], line.lineNumber) == Outcome::Lost)
                return Outcome::Lost;
        }
        if (!refusal.isNull() && writeErrorText(QStringLiteral("666"), refusal, line.lineNumber) == Outcome::Lost)
            return Outcome::Lost;
    }
    return Outcome::Written;
}

RowWriter::Outcome RowWriter::step(sqlite3_stmt* statement, bool& failed)
{
    const int result = sqlite3_step(statement);
    failed = false;
    if (result == SQLITE_DONE) {
        sqlite3_reset(statement);
        return Outcome::Written;
    }
    lastFailure_ = failureText(db_);
    sqlite3_reset(statement);
    if (isBusy(result))
        return Outcome::Lost;
    failed = true;
    return Outcome::Written;
}

void RowWriter::bindError(sqlite3_stmt* statement, int row, const CheckedBlock& block, const ErrorItem& item,
                          qint64 lineNumber)
{
    // The process number as decimal text, the line and column numbers as
    // integers, everything else as text.
    const int base = row * kErrorColumns;
    sqlite3_bind_text(statement, base + 1, structureCode_.constData(), int(structureCode_.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, base + 2, processNumberText_.constData(), int(processNumberText_.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(statement, base + 3, lineNumber);
    sqlite3_bind_int(statement, base + 4, item.column);
    bindText(statement, base + 5, block, item.code);
    bindText(statement, base + 6, block, item.description);
    bindText(statement, base + 7, block, item.tipDoc);
    bindText(statement, base + 8, block, item.numDoc);
    bindText(statement, base + 9, block, item.codPais);
}

void RowWriter::bindRecord(sqlite3_stmt* statement, int row, const CheckedBlock& block, const CheckedLine& line)
{
    const int base = row * recordWidth_;
    for (int i = 0; i < line.valueCount; ++i) {
        const ValueItem& value = block.values[size_t(line.firstValue + i)];
        switch (value.kind) {
        case RowValue::Kind::Text:
        case RowValue::Kind::Decimal:  // encoded as its text
            bindText(statement, base + i + 1, block, value.text);
            break;
        case RowValue::Kind::Real:
            sqlite3_bind_double(statement, base + i + 1, value.number);
            break;
        case RowValue::Kind::Null:
            sqlite3_bind_null(statement, base + i + 1);
            break;
        }
    }
}

RowWriter::Outcome RowWriter::writeError(const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber)
{
    ++errorCount_;
    sqlite3_stmt* statement = errorStatement(1);
    if (!statement) {
        qDebug().noquote() << originLabel(item.origin) << ('"' + failureText(db_) + '"');
        return Outcome::Written;
    }
    bindError(statement, 0, block, item, lineNumber);
    bool refused = false;
    const Outcome outcome = step(statement, refused);
    if (refused)
        qDebug().noquote() << originLabel(item.origin) << ('"' + lastFailure_ + '"');
    return outcome;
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
    if (recordWidth_ == 0 || line.valueCount != recordWidth_) {
        refusal = QStringLiteral("Parameter count mismatch");
        return Outcome::Written;
    }
    sqlite3_stmt* statement = recordStatement(1);
    if (!statement) {
        refusal = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(" Unable to execute statement");
        return Outcome::Written;
    }
    bindRecord(statement, 0, block, line);
    bool refused = false;
    const Outcome outcome = step(statement, refused);
    if (refused)
        refusal = lastFailure_;
    return outcome;
}

bool RowWriter::commit()
{
    finishStatements();
    if (!inTransaction_)
        return false;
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
        if (!isBusy(result) || stopRequested_())
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

void RowWriter::rollback()
{
    finishStatements();
    if (inTransaction_) {
        qDebug().noquote() << "Validator::run, rollback transacction : " + QLatin1String(boolText(exec("ROLLBACK")));
        inTransaction_ = false;
    }
    close();
}

void RowWriter::finishStatements()
{
    for (auto& entry : errorStatements_)
        sqlite3_finalize(entry.second);
    for (auto& entry : recordStatements_)
        sqlite3_finalize(entry.second);
    errorStatements_.clear();
    recordStatements_.clear();
}

void RowWriter::close()
{
    if (!db_)
        return;
    sqlite3_close(db_);
    db_ = nullptr;
    qDebug().noquote() << "Validator::run, close database";
}
