#pragma once
// The readable report of one validation: its counts, the totals by error
// code and the first findings as a table.

#include <QList>
#include <QPair>
#include <QString>

#include "run_rows.h"

struct RunReport {
    QString dataFile;          // absolute path of the validated file
    QString structureCode;
    QString validationNumber;  // the service's number for the run
    int processNumber = 0;     // the number the run's rows carry
    qint64 lines = 0;          // "nregistros" of the final progress
    qint64 errors = 0;         // "nerrores" of the final progress
    QList<QPair<QString, QString>> summary;  // "resumen" entries: attribute, value
    RunRows rows;              // what the database holds for the run
};

// Error codes with the number of findings of each, most frequent first
// (equal counts in code order).
QList<QPair<QString, int>> totalsByCode(const QList<Finding>& findings);

// "01 12345678 604": document type, number and country of a finding,
// blanks left out.
QString documentOf(const Finding& finding);

// The report text, ending with a line end; at most `shownFindings` findings
// are listed in the table.
QString formatReport(const RunReport& report, int shownFindings);
