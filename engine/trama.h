#pragma once
// The working context of one validation: the decoded structure definition,
// the data file, the key index, the run's two prepared statements and the
// counters. Built by decode() on the request thread; afterwards used by
// that thread only.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "engine/key_index.h"
#include "rules/column_def.h"
#include "rules/employer_values.h"

struct ProcessStatus;
class QSqlDatabase;

class Trama {
public:
    Trama() = default;
    Trama(const Trama&) = delete;
    Trama& operator=(const Trama&) = delete;

    // Decodes the base64 structure definition, opens the data file and the
    // key index. On failure returns false with errorCode() set to "900",
    // "901", "903" .. "909", and leaves no file open and no index file.
    bool decode(const QString& requestText);

    // Prepares both INSERT statements on the run's connection.
    void prepareStatements(const QSqlDatabase& db);
    // Releases the statements (before the connection is closed).
    void finishStatements();

    // Reads, checks and records one line. Returns its length in characters,
    // line end included, or 0 at the end of the file.
    int processLine();

    // Closes the data file, closes the key index and deletes its file.
    void closeFiles();

    QString validationNumber;
    QString structureCode;
    QString dataPath;
    QString indexPath;
    QString description;
    QString hashCode;
    StructureRule structureRule = nullptr;
    int columnCount = 0;
    int errorCount = 0;
    qint64 lineNumber = 0;
    ProcessStatus* status = nullptr;  // the run's working copy of its entry
    EmployerValues employer;          // copied when the validation started

    const QString& errorCode() const { return errorCode_; }
    const QList<ColumnDef>& columns() const { return columns_; }
    KeyIndex& keyIndex() { return keyIndex_; }
    QFile& dataFile() { return dataFile_; }

    // Error rows; public so that tests can record findings directly.
    void writeError(const QString& code, int column, const QString& tipDoc,
                    const QString& numDoc, const QString& codPais);
    void writeNumberedError(int code, int column, const QString& tipDoc,
                           const QString& numDoc, const QString& codPais);
    void writeFindings(const ErrorList& errors);
    void writeDuplicateError(const QString& key, int column, const QString& tipDoc,
                             const QString& numDoc, const QString& codPais);
    ErrorList runStructureRule(const QString& tipDoc, const QString& numDoc,
                               const QString& codPais);

private:
    bool fail(const char* code);
    bool readColumns(const QVariantList& columnObjects);
    // Reads the next line into line_; false at the end of the file.
    bool readLine();
    // Identity, column checks, duplicate key and structure rule of a line
    // with the right number of parts and ending.
    void checkWellFormedLine(const QStringList& parts, int errorsBefore);
    void checkColumns(const QStringList& parts, const QString& tipDoc, const QString& numDoc,
                      const QString& codPais, bool& skipKey);
    // Binds the nine parameters of an error row.
    void bindRow(int column, const QString& code, const QString& description, const QString& tipDoc,
                 const QString& numDoc, const QString& codPais);

    QList<ColumnDef> columns_;
    KeyIndex keyIndex_;
    QFile dataFile_;
    QString errorCode_;
    std::unique_ptr<QSqlQuery> structureInsert_;
    std::unique_ptr<QSqlQuery> errorInsert_;
    QString processNumberText_;  // num_proceso of every error row
    QByteArray lineBuffer_;
    QString line_;
};
