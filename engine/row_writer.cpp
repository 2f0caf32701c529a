#include "engine/row_writer.h"

#include <QDebug>
#include <QThread>
#include <sqlite3.h>

#include "structures/structure.h"

namespace {

const char kErrorInsert[] =
    "INSERT INTO resumen_error (cod_planilla, num_proceso, numero_linea, numero_columna, error_codigo, "
    "error_descripcion_libre,tip_doc_prestador,num_doc_prestador,pais_emisor_doc) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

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
    "PRAGMA cache_size = -8192",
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

void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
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
                      const QString& processNumber, const std::function<bool()>& stopRequested)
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

    sqlite3_prepare_v2(db_, kErrorInsert, -1, &errorInsert_, nullptr);
    if (table) {
        const QByteArray statement = table->insertStatement().toUtf8();
        sqlite3_prepare_v2(db_, statement.constData(), int(statement.size()), &recordInsert_, nullptr);
    }
    if (errorInsert_) {
        // The structure code and the process number are the same in every error row.
        bindText(errorInsert_, 1, structureCode.toUtf8());
        bindText(errorInsert_, 2, processNumber.toUtf8());
    }
    return true;
}

RowWriter::Outcome RowWriter::write(const CheckedBlock& block)
{
    for (const CheckedLine& line : block.lines) {
        for (int i = 0; i < line.errorCount; ++i) {
            if (writeError(block, block.errors[size_t(line.firstError + i)], line.lineNumber) == Outcome::Lost)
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
        for (int i = 0; i < line.ruleErrorCount; ++i) {
            if (writeError(block, block.errors[size_t(line.firstRuleError + i)], line.lineNumber) == Outcome::Lost)
                return Outcome::Lost;
        }
        if (!refusal.isNull() && writeErrorText(QStringLiteral("666"), refusal, line.lineNumber) == Outcome::Lost)
            return Outcome::Lost;
    }
    return Outcome::Written;
}

RowWriter::Outcome RowWriter::writeError(const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber)
{
    ++errorCount_;
    if (!errorInsert_) {
        qDebug().noquote() << originLabel(item.origin) << ('"' + failureText(db_) + '"');
        return Outcome::Written;
    }
    sqlite3_bind_int64(errorInsert_, 3, lineNumber);
    sqlite3_bind_int(errorInsert_, 4, item.column);
    bindText(errorInsert_, 5, block, item.code);
    bindText(errorInsert_, 6, block, item.description);
    bindText(errorInsert_, 7, block, item.tipDoc);
    bindText(errorInsert_, 8, block, item.numDoc);
    bindText(errorInsert_, 9, block, item.codPais);
    const int result = sqlite3_step(errorInsert_);
    sqlite3_reset(errorInsert_);
    if (result == SQLITE_DONE)
        return Outcome::Written;
    if (isBusy(result))
        return Outcome::Lost;
    qDebug().noquote() << originLabel(item.origin) << ('"' + failureText(db_) + '"');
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
    if (!recordInsert_ || sqlite3_bind_parameter_count(recordInsert_) != line.valueCount) {
        refusal = QStringLiteral("Parameter count mismatch");
        return Outcome::Written;
    }
    for (int i = 0; i < line.valueCount; ++i) {
        const ValueItem& value = block.values[size_t(line.firstValue + i)];
        switch (value.kind) {
        case RowValue::Kind::Text:
            bindText(recordInsert_, i + 1, block, value.text);
            break;
        case RowValue::Kind::Real:
            sqlite3_bind_double(recordInsert_, i + 1, value.number);
            break;
        case RowValue::Kind::Null:
            sqlite3_bind_null(recordInsert_, i + 1);
            break;
        }
    }
    const int result = sqlite3_step(recordInsert_);
    sqlite3_reset(recordInsert_);
    if (result == SQLITE_DONE)
        return Outcome::Written;
    if (isBusy(result))
        return Outcome::Lost;
    refusal = failureText(db_);
    return Outcome::Written;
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
    sqlite3_finalize(errorInsert_);
    sqlite3_finalize(recordInsert_);
    errorInsert_ = recordInsert_ = nullptr;
}

void RowWriter::close()
{
    if (!db_)
        return;
    sqlite3_close(db_);
    db_ = nullptr;
    qDebug().noquote() << "Validator::run, close database";
}
