#pragma once
// The readable report of one validation: its counts, the totals by error
// code and the first findings as a table.

#include <QList>
#include <QPair>
#include <QString>

#include "explanations.h"
#include "run_rows.h"

struct RunReport {
    QString dataFile;          // absolute path of the validated file
    QString structureCode;
    QString validationNumber;  // the service's number for the run
    int processNumber = 0;     // the number the run's rows carry
    qint64 lines = 0;          // "nregistros" of the final progress
    qint64 errors = 0;         // "nerrores" of the final progress
    QList<QPair<QString, QString>> summary;  // "resumen" entries: attribute, value
    RunRows rows;              // what the database holds for the run, with the client's details
    Language language = Language::English;
    QString encodingNote;      // how the file's encoding was handled, empty when it was sent as it is
    QString columnCountHint;   // when most lines have the wrong column count: the structures that fit
};

// Error codes with the number of findings of each, most frequent first
// (equal counts in code order).
QList<QPair<QString, int>> totalsByCode(const QList<StoredFinding>& findings);

// "01 12345678 604": document type, number and country of a finding,
// blanks left out.
QString documentOf(const StoredFinding& finding);

// The explanation of a code as the findings of the report carry it (the
// first finding with the code), empty when none has one.
QString explanationFor(const QList<StoredFinding>& findings, const QString& code);

// The report text, ending with a line end: the counts, each error code with
// its number of findings and explanation, and a table of at most
// `shownFindings` findings with the value found in the file.
QString formatReport(const RunReport& report, int shownFindings);
