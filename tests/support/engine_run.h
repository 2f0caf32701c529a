#pragma once
// Whole validations in process, as the service runs them (Validator::init,
// then Validator::run) but without its socket: into a temporary
// installation's database, reporting to a RecordingRunControl. The rows are
// read back with plain SQL, as a client reads them.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "catalogue/catalogue.h"
#include "engine/validation_run.h"
#include "rules/employer_values.h"
#include "support/definitions.h"
#include "support/recording_run_control.h"
#include "support/test_db.h"

// One check thread and the service's block size: the reference run.
RunSettings singleThreadSettings();

class EngineRun {
public:
    explicit EngineRun(ColumnTypes types = ColumnTypes::Declared);

    // Writes a data file into the run's own folder; returns its path.
    QString dataFile(const QByteArray& content, const QString& name = QStringLiteral("data.txt"));

    // Sets up and runs a validation of `definition` for `employer`, on the
    // calling thread, into the installation's database or `databasePath`.
    // False (and a test failure) when set-up refuses it.
    bool validate(const QJsonObject& definition, const EmployerValues& employer, RecordingRunControl& control,
                  const RunSettings& settings = singleThreadSettings(), const QString& databasePath = QString());
    // The same for an employer that only gives the process number.
    bool validate(const QJsonObject& definition, int processNumber, RecordingRunControl& control,
                  const RunSettings& settings = singleThreadSettings());

    // The error rows of a process in the order written: "line,column,code,
    // tipDoc,numDoc,codPais,cod_planilla,description".
    QStringList errorRows(int processNumber);
    // The result rows of a structure for a process in the order written,
    // its stored columns joined by "|" (NULL as "<null>").
    QStringList resultRows(const QString& structureCode, int processNumber);

    // The catalogue of the installation, loaded once.
    const Catalogue& catalogue();

    TestInstall install;
    QTemporaryDir files;

private:
    std::unique_ptr<Catalogue> catalogue_;  // loaded at the first run
};

// An employer with only a process number.
EmployerValues employerWithProcess(int processNumber);
