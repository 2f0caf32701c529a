/*
 * Reads what one validation left in the installation's SQLite database, on a read-only connection
 * that each call opens and closes. readRunRows collects the run's resumen_error rows in rowid
 * order and counts its records in the structure's result table. processNumberUnused uses the same
 * count to tell whether a process number is still free. Rows are always matched by the process
 * number written as decimal text.
 */
#include "run_rows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "facts/structure_table.h"

namespace {

// Opens a connection of its own for the lifetime of the object.
class Connection {
public:
    // Each object takes its connection name from an atomic counter, so connections that are open
    // at the same time never share a name.
    explicit Connection(const QString& dbPath)
        : name_(QStringLiteral("ovanza-client-%1").arg(counter_++))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(dbPath);
        // Read only: the client never changes the service's rows.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            error_ = db.lastError().text();
    }
    ~Connection()
    {
        // Passing false fetches the connection without opening it again just to close it.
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

// The number of rows of `table` that carry `processNumber`; -1 on failure.
int countRows(const QSqlDatabase& db, const QString& table, int processNumber, QString* error = nullptr)
{
    QSqlQuery query(db);
    // The table name is joined into the SQL text, not bound. It comes from resultTableOf or from a
    // literal.
    query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE num_proceso = ?"));
    query.addBindValue(QString::number(processNumber));  // as the service stores it
    // A failed query gives -1. With no error pointer, its text is dropped.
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
        "WHERE num_proceso = ? AND cod_planilla = ? ORDER BY rowid"));
    // The bind order follows the placeholders: the process number first, then the structure code.
    query.addBindValue(QString::number(processNumber));
    query.addBindValue(structureCode);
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
    // When the structure has no result table, the count is skipped. A failed count yields -1
    // without setting rows.error.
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
    // Any count other than 0 rules the number out, including -1 from a failed query.
    if (countRows(connection.db(), QStringLiteral("resumen_error"), processNumber) != 0)
        return false;
    const QString table = resultTableOf(structureCode);
    // Here a count of -1 still passes, because only a positive count on the result table rules the
    // number out.
    return table.isEmpty() || countRows(connection.db(), table, processNumber) <= 0;
}
