#pragma once
// The readable report of one validation: its counts, the totals by error
// code and column, and the first findings as a table, each with the name of
// its column and what the field must hold.

#include <QList>
#include <QPair>
#include <QString>

#include "words/explanations.h"
#include "rows/run_rows.h"

struct RunReport {
    QString dataFile;          // absolute path of the validated file
    QString structureCode;
    QString validationNumber;  // the service's number for the run
    int processNumber = 0;     // the number the run's rows carry
    QString ruc;               // the employer values that "110" sent for the run
    QString sector;
    QString size;
    qint64 lines = 0;          // "nregistros" of the final progress
    qint64 errors = 0;         // "nerrores" of the final progress
    QStringList summary;       // the service's summary entries that mean something to a person, in words
    RunRows rows;              // what the database holds for the run, with the client's details
    Language language = Language::English;
    bool fileChanged = false;  // the data file changed or vanished during the run: no values read from it
    QString encodingNote;      // how the file's encoding was handled, empty when it was sent as it is
    QString columnCountHint;   // when most lines have the wrong column count: the structures that fit
    QString structureHint;     // when most lines have findings: the structure the file most likely is
    QString nothingStoredNote; // why no record could be stored (a definition without a structure rule)
};

// The findings of one code on one column.
struct CodeTotal {
    QString code;
    int column = 0;
    int count = 0;
};

// Error codes on their columns with the number of findings of each, most
// frequent first (equal counts in code order, then column order).
QList<CodeTotal> totalsByCode(const QList<StoredFinding>& findings);

// The facts of the run that the terminal and the HTML report show, as
// (name, value) in the language installed: the encoding note, the
// structure and its result table, the employer values, the process number,
// the counts and the summary's entries.
QList<QPair<QString, QString>> reportFacts(const RunReport& report);

// "Validation 3 of /data/file.txt", the report's title.
QString reportTitle(const RunReport& report);

// "01 12345678 604": document type, number and country of a finding,
// blanks left out.
QString documentOf(const StoredFinding& finding);

// The report text, ending with a line end: the counts, each error code on
// its column with its number of findings and explanation, and a table of
// at most `shownFindings` findings (one row for a finding the service
// reported twice, marked "×2") with the value found in the file, the
// column's name and what the field must hold.
QString formatReport(const RunReport& report, int shownFindings);

// "ETR25.3 ×2" for a finding the service reported twice; the code alone
// otherwise ("(none)" for an empty code).
QString codeWithTimes(const StoredFinding& finding);

// A code as the report lists it: "(none)" for an empty one.
QString shownCode(const QString& code);
// "col 5"
QString columnText(int column);
// "No findings: every line was accepted."
QString noFindingsText();
// "Most lines do not have the structure's column count: " and `hint`.
QString columnCountHintText(const QString& hint);
