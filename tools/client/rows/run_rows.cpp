#include "rows/run_rows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <atomic>

#include "facts/structure_table.h"
#include "rows/sql_problem.h"

namespace {

// Opens a connection of its own for the lifetime of the object: read only,
// unless the run's rows are to be removed. Either waits up to
// `busyTimeoutMs` for another program's lock.
class Connection {
public:
    explicit Connection(const QString& dbPath, bool readOnly = true, int busyTimeoutMs = kDatabaseBusyTimeoutMs)
        : name_(QStringLiteral("ovanza-client-%1").arg(counter_++))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(dbPath);
        db.setConnectOptions(QStringLiteral("%1QSQLITE_BUSY_TIMEOUT=%2")
                                 .arg(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") : QString())
                                 .arg(busyTimeoutMs));
        if (!db.open())
            error_ = sqlProblemText(db.lastError());
    }
    ~Connection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    const QString& error() const { return error_; }

private:
    static std::atomic<int> counter_;
    QString name_;
    QString error_;
};

std::atomic<int> Connection::counter_{0};

// Rows are found by their process number as the service stores it, as
// decimal text: a table that declares no column types keeps the text, and
// an integer would not equal it there.
const char kProcessNumberIs[] = "num_proceso = ?";

void bindProcessNumber(QSqlQuery& query, int processNumber)
{
    query.addBindValue(QString::number(processNumber));
}

// The number of rows of `table` that carry `processNumber`; -1 on failure.
int countRows(const QSqlDatabase& db, const QString& table, int processNumber, QString* error = nullptr)
{
    QSqlQuery query(db);
    // A statement that does not prepare (a missing table or column) fails
    // with its own error, not with the exec's "parameter count mismatch".
    const bool prepared = query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ")
                                        + QLatin1String(kProcessNumberIs));
    if (prepared)
        bindProcessNumber(query, processNumber);
    if (!prepared || !query.exec() || !query.next()) {
        if (error)
            *error = sqlProblemText(query.lastError());
        return -1;
    }
    return query.value(0).toInt();
}

}  // namespace

// The reader steps through the rows with SQLite's own interface, on the
// handle of the Qt connection: a million rows pass without a QVariant each.
struct FindingReader::Connection {
    explicit Connection(const QString& dbPath) : db(dbPath) {}
    ~Connection()
    {
        if (statement)
            sqlite3_finalize(statement);
    }
    // The text of `column` of the current row. The rows of a run repeat the
    // same code, description, document type and country line after line:
    // when the bytes equal the previous row's, its string is handed out
    // again, shared, so that nothing is converted or allocated and the
    // exports, which remember the last string of each field, encode it once.
    const QString& text(int column)
    {
        Repeated& last = repeated[column];
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        const bool isNull = bytes == nullptr;
        if (last.valid && isNull == last.isNull && QByteArrayView(bytes, size) == QByteArrayView(last.bytes))
            return last.text;
        last.valid = true;
        last.isNull = isNull;
        last.bytes = isNull ? QByteArray() : QByteArray(bytes, size);
        last.text = isNull ? QString() : QString::fromUtf8(bytes, size);
        return last.text;
    }
    struct Repeated {
        bool valid = false;
        bool isNull = false;
        QByteArray bytes;
        QString text;
    };
    ::Connection db;
    sqlite3_stmt* statement = nullptr;
    Repeated repeated[8];
};

namespace {

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

FindingReader::FindingReader(const QString& dbPath, const QString& structureCode, int processNumber, int chunkRows)
    : connection_(std::make_unique<Connection>(dbPath)), structureCode_(structureCode),
      processNumber_(processNumber), chunkRows_(chunkRows)
{
    error_ = connection_->db.error();
    if (!error_.isEmpty())
        return;
    sqlite3* handle = handleOf(connection_->db.db());
    if (!handle) {
        error_ = QStringLiteral("no SQLite handle");
        return;
    }
    // By rowid from where the last chunk ended: each chunk is a short range
    // of the table, and no lock is held between chunks.
    const QByteArray sql = QByteArrayLiteral(
        "SELECT rowid, numero_linea, numero_columna, error_codigo, error_descripcion_libre, tip_doc_prestador, "
        "num_doc_prestador, pais_emisor_doc FROM resumen_error WHERE rowid > ?1 AND cod_planilla = ?2 AND ")
        + QByteArray(kProcessNumberIs).replace("?", "?3") + " ORDER BY rowid LIMIT ?4";
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &connection_->statement, nullptr) != SQLITE_OK)
        error_ = databaseProblemText(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

FindingReader::~FindingReader() = default;

bool FindingReader::readChunk()
{
    chunk_.clear();
    position_ = 0;
    sqlite3_stmt* statement = connection_->statement;
    const QByteArray code = structureCode_.toUtf8();
    // The process number as the service stores it: decimal text.
    const QByteArray number = QByteArray::number(processNumber_);
    sqlite3_bind_int64(statement, 1, lastRowId_);
    sqlite3_bind_text(statement, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 3, number.constData(), int(number.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 4, chunkRows_);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        lastRowId_ = sqlite3_column_int64(statement, 0);
        StoredFinding finding;
        finding.line = sqlite3_column_int(statement, 1);
        finding.column = sqlite3_column_int(statement, 2);
        finding.code = connection_->text(3);
        finding.description = connection_->text(4);
        finding.documentType = connection_->text(5);
        finding.documentNumber = connection_->text(6);
        finding.country = connection_->text(7);
        chunk_.append(std::move(finding));
    }
    if (step != SQLITE_DONE)
        error_ = databaseProblemText(step, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
    sqlite3_reset(statement);
    ended_ = chunk_.size() < chunkRows_;
    return error_.isEmpty() && !chunk_.isEmpty();
}

bool FindingReader::next(StoredFinding* finding)
{
    if (!error_.isEmpty())
        return false;
    if (position_ == chunk_.size() && (ended_ || !readChunk()))
        return false;
    *finding = std::move(chunk_[position_++]);
    return true;
}

int countStoredRecords(const QString& dbPath, const QString& structureCode, int processNumber, QString* error)
{
    const QString table = resultTableOf(structureCode);
    if (table.isEmpty())
        return -1;
    Connection connection(dbPath);
    if (!connection.error().isEmpty()) {
        *error = connection.error();
        return -1;
    }
    return countRows(connection.db(), table, processNumber, error);
}

QList<int> linesOfLineFindings(const QString& dbPath, const QString& structureCode, int processNumber,
                               const QStringList& codes)
{
    QList<int> lines;
    Connection connection(dbPath);
    if (!connection.error().isEmpty() || codes.isEmpty())
        return lines;
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    const QString marks = QStringList(codes.size(), QStringLiteral("?")).join(QLatin1Char(','));
    query.prepare(QStringLiteral("SELECT numero_linea FROM resumen_error WHERE cod_planilla = ? AND ")
                  + QLatin1String(kProcessNumberIs) + QStringLiteral(" AND numero_columna = 0 AND (error_codigo IN (")
                  + marks + QStringLiteral(") OR error_codigo IS NULL) ORDER BY rowid"));
    query.addBindValue(structureCode);
    bindProcessNumber(query, processNumber);
    for (const QString& code : codes)
        query.addBindValue(code);
    if (query.exec()) {
        while (query.next())
            lines.append(query.value(0).toInt());
    }
    return lines;
}

RunRows readRunRows(const QString& dbPath, const QString& structureCode, int processNumber)
{
    RunRows rows;
    FindingReader reader(dbPath, structureCode, processNumber);
    StoredFinding finding;
    while (reader.next(&finding))
        rows.findings.append(finding);
    rows.error = reader.error();
    if (rows.error.isEmpty())
        rows.storedRecords = countStoredRecords(dbPath, structureCode, processNumber, &rows.error);
    return rows;
}

bool processNumberUnused(const QString& dbPath, const QString& structureCode, int processNumber)
{
    Connection connection(dbPath);
    if (!connection.error().isEmpty())
        return false;
    if (countRows(connection.db(), QStringLiteral("resumen_error"), processNumber) != 0)
        return false;
    const QString table = resultTableOf(structureCode);
    return table.isEmpty() || countRows(connection.db(), table, processNumber) <= 0;
}

RemovedRows removeRunRows(const QString& dbPath, const QString& structureCode, int processNumber,
                          const ExpectedRows* expected, int busyTimeoutMs)
{
    RemovedRows removed;
    Connection connection(dbPath, false, busyTimeoutMs);
    if (!connection.error().isEmpty()) {
        removed.error = connection.error();
        return removed;
    }
    QSqlDatabase db = connection.db();
    QSqlQuery query(db);
    // The write lock first, waiting for it as for any lock; then both
    // deletes in the one transaction, so that the run's rows go together.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        removed.error = sqlProblemText(query.lastError());
        return removed;
    }
    const auto remove = [&](const QString& table, const QString& condition, qint64* count) {
        const bool prepared =
            query.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + condition);
        if (prepared) {
            if (table == QLatin1String("resumen_error"))
                query.addBindValue(structureCode);
            bindProcessNumber(query, processNumber);
        }
        if (!prepared || !query.exec()) {
            removed.error = sqlProblemText(query.lastError());
            return false;
        }
        *count = query.numRowsAffected();
        return true;
    };
    const QString table = resultTableOf(structureCode);
    const bool done =
        remove(QStringLiteral("resumen_error"), QStringLiteral("cod_planilla = ? AND ") + QLatin1String(kProcessNumberIs),
               &removed.findings)
        && (table.isEmpty() || remove(table, QLatin1String(kProcessNumberIs), &removed.records));
    removed.notOwn = done && expected
                     && (removed.findings != expected->findings || removed.records != expected->records);
    if (!done || removed.notOwn || !query.exec(QStringLiteral("COMMIT"))) {
        if (removed.notOwn) {
            query.exec(QStringLiteral("ROLLBACK"));
            return removed;
        }
        if (done)
            removed.error = sqlProblemText(query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        removed.findings = removed.records = 0;
        return removed;
    }
    removed.ok = true;
    return removed;
}
