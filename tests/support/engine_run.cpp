/*
 * Runs whole validations in process against a temporary installation and reads the outcome back
 * with plain SQL. A definition is encoded the way the service receives it, and Validator::init is
 * called with the employer and the installation's catalogue. Validator::run then writes into the
 * installation's database and reports to a RecordingRunControl. errorRows() and resultRows() then
 * query that database by process number, in insertion order.
 */
#include "support/engine_run.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "engine/validator.h"
#include "facts/structure_table.h"

RunSettings singleThreadSettings()
{
    return RunSettings{};
}

EmployerValues employerWithProcess(int processNumber)
{
    EmployerValues employer;
    employer.processNumber = processNumber;
    return employer;
}

EngineRun::EngineRun(ColumnTypes types) : install(true, types) {}

QString EngineRun::dataFile(const QByteArray& content, const QString& name)
{
    return writeDataFile(files.path(), name, content);
}

// The catalogue is copied out of the installation on first use and reused by every later
// validate().
const Catalogue& EngineRun::catalogue()
{
    if (!catalogue_)
        catalogue_ = std::make_unique<Catalogue>(install.catalogue());
    return *catalogue_;
}

bool EngineRun::validate(const QJsonObject& definition, const EmployerValues& employer,
                         RecordingRunControl& control, const RunSettings& settings, const QString& databasePath)
{
    Validator validator(QString::fromLatin1(definitionText(definition)));
    // A refused set-up becomes a test failure and the run is skipped.
    if (!validator.init(employer, catalogue())) {
        ADD_FAILURE() << "set-up refused the validation: " << validator.setupError().toStdString();
        return false;
    }
    // An empty databasePath falls back to the installation's own database.
    validator.run(control, databasePath.isEmpty() ? install.dbPath() : databasePath, settings);
    return true;
}

bool EngineRun::validate(const QJsonObject& definition, int processNumber, RecordingRunControl& control,
                         const RunSettings& settings)
{
    return validate(definition, employerWithProcess(processNumber), control, settings);
}

namespace {

// Returns one string per row, its values joined by '|' and a NULL written as "<null>". The process
// number is bound as text to the single placeholder.
QStringList rowsOf(QSqlDatabase db, const QString& sql, int processNumber)
{
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(QString::number(processNumber));
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values.append(query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

}  // namespace

QStringList EngineRun::errorRows(int processNumber)
{
    QStringList rows = rowsOf(install.connection(QStringLiteral("engine-run")),
                              QStringLiteral("SELECT numero_linea, numero_columna, error_codigo, tip_doc_prestador, "
                                             "num_doc_prestador, pais_emisor_doc, cod_planilla, "
                                             "error_descripcion_libre FROM resumen_error "
                                             "WHERE num_proceso = ? ORDER BY rowid"),
                              processNumber);
    // Every '|' becomes ',', including any inside a value such as a free description.
    for (QString& row : rows)
        row.replace(QLatin1Char('|'), QLatin1Char(','));
    return rows;
}

QStringList EngineRun::resultRows(const QString& structureCode, int processNumber)
{
    const StructureFacts* facts = structureFactsByCode(structureCode);
    if (!facts) {
        ADD_FAILURE() << "no structure " << structureCode.toStdString();
        return QStringList();
    }
    // The column list and table come from the structure facts and are spliced into the SQL; only
    // the process number is bound. ORDER BY rowid gives the order of writing.
    return rowsOf(install.connection(QStringLiteral("engine-run")),
                  QStringLiteral("SELECT %1 FROM %2 WHERE num_proceso = ? ORDER BY rowid")
                      .arg(facts->storedColumns.join(QStringLiteral(", ")), QLatin1String(facts->resultTable)),
                  processNumber);
}
