#include "rows/run_rows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "facts/structure_table.h"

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
            error_ = db.lastError().text();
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
    query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ")
                  + QLatin1String(kProcessNumberIs));
    bindProcessNumber(query, processNumber);
    if (!query.exec() || !query.next()) {
        if (error)
            *error = query.lastError().text();
        return -1;
    }
    return query.value(0).toInt();
}

}  // namespace

RunRows readRunRows(const QString& dbPath, const QString& structureCode, int processNumber)
{
    RunRows rows;
    Connection connection(dbPath);
    if (!connection.error().isEmpty()) {
        rows.error = connection.error();
        return rows;
    }
    QSqlQuery query(connection.db());
    query.prepare(QStringLiteral(
        "SELECT numero_linea, numero_columna, error_codigo, error_descripcion_libre, tip_doc_prestador, "
        "num_doc_prestador, pais_emisor_doc FROM resumen_error "
        "WHERE cod_planilla = ? AND ") + QLatin1String(kProcessNumberIs) + QStringLiteral(" ORDER BY rowid"));
    query.addBindValue(structureCode);
    bindProcessNumber(query, processNumber);
    if (!query.exec()) {
        rows.error = query.lastError().text();
        return rows;
    }
    while (query.next()) {
        StoredFinding finding;
        finding.line = query.value(0).toInt();
        finding.column = query.value(1).toInt();
        finding.code = query.value(2).toString();
        finding.description = query.value(3).toString();
        finding.documentType = query.value(4).toString();
        finding.documentNumber = query.value(5).toString();
        finding.country = query.value(6).toString();
        rows.findings.append(finding);
    }
    const QString table = resultTableOf(structureCode);
    if (!table.isEmpty())
        rows.storedRecords = countRows(connection.db(), table, processNumber);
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
        removed.error = query.lastError().text();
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
            removed.error = query.lastError().text();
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
            removed.error = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        removed.findings = removed.records = 0;
        return removed;
    }
    removed.ok = true;
    return removed;
}
