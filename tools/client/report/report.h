#pragma once
// The report model of one validation, built once while its findings stream
// past: the run's facts, the counts by error code and column, and the first
// findings with their details; every renderer (terminal, HTML, the exports'
// heads) formats this one model.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include "words/explanations.h"
#include "report/finding_details.h"
#include "rows/run_rows.h"

// The findings of one code on one column.
struct CodeTotal {
    QString code;
    int column = 0;
    qint64 count = 0;
};

struct RunReport {
    QString dataFile;          // absolute path of the validated file
    QString structureCode;
    QString validationNumber;  // the service's number for the run
    int processNumber = 0;     // the number the run's rows carry
    QString ruc;               // the employer values bound to the run
    QString sector;
    QString size;
    qint64 lines = 0;          // "nregistros" of the final progress
    qint64 errors = 0;         // "nerrores" of the final progress
    QStringList summary;       // the service's summary entries that mean something to a person, in words
    int storedRecords = -1;    // records of the run in the result table; -1 when it has none
    QString rowsError;         // why the findings could not be read from the database; empty when they were
    Language language = Language::English;
    bool fileChanged = false;  // the data file changed or vanished during the run: no values read from it
    QString encodingNote;      // how the file's encoding was handled, empty when it was sent as it is
    QString columnCountHint;   // when most lines have the wrong column count: the structures that fit
    QString structureHint;     // when most lines have findings: the structure the file most likely is
    QString nothingStoredNote; // why no record could be stored (a definition without a structure rule)
    // A 013100 run: the date its affiliation dates were compared with, and
    // where it came from; none for other structures.
    std::optional<CarriedDate> carriedDate;

    // Aggregates of the findings, whatever their number.
    qint64 storedFindings = 0;      // rows of resumen_error read
    QMap<QPair<QString, int>, qint64> codeCounts;  // (code, column) -> rows
    qint64 listedCount = 0;         // findings a report lists: a twice-reported one once
    qint64 linesWithFindings = 0;
    QList<int> firstLinesWithFindings;  // the lines up to kTrialLines with findings
    int keepListed = 20;            // how many listed findings `firstListed` keeps
    QList<ReportedFinding> firstListed;

    // Counts `finding`, the next in line order, and keeps it while fewer
    // than `keepListed` are kept.
    void add(const ReportedFinding& finding);
    // Error codes on their columns with their counts, most frequent first
    // (equal counts in code order, then column order).
    QList<CodeTotal> totals() const;

private:
    int lastLine_ = -1;
    QList<QPair<int, QString>> placesOfLine_;  // (column, code) of the twice-reported findings of lastLine_
};


// The facts of the run that the terminal and the HTML report show, as
// (name, value) in the language installed: the encoding note, the
// structure and its result table, the employer values, the process number,
// the date affiliation dates were compared with (013100), the counts and
// the summary's entries.
QList<QPair<QString, QString>> reportFacts(const RunReport& report);

// `carried` for programs (the JSON export, month.json): "date" as the
// 011100 line held it ("" when none was carried, null when the service did
// not tell), "fromValidation" and "carriedAt" (yyyy-MM-ddTHH:mm:ss) of the
// run that carried it (alike), "fromFile" (the file of that validation when
// this command validated it, else null), "compared" (whether affiliation
// dates were compared with a date) and "explanation" (carriedDateText).
QJsonObject carriedDateJson(const CarriedDate& carried);

// "Validation 3 of /data/file.txt", the report's title.
QString reportTitle(const RunReport& report);

// "01 12345678 604": document type, number and country of a finding,
// blanks left out.
QString documentOf(const StoredFinding& finding);


// "ETR25.3 ×2" for a finding the service reported twice; the code alone
// otherwise ("(none)" for an empty code).
QString codeWithTimes(const ReportedFinding& finding);

// A code as the report lists it: "(none)" for an empty one.
QString shownCode(const QString& code);
// "col 5"
QString columnText(int column);
// "The findings could not be read from the database: WHY"
QString rowsNotReadText(const QString& why);
// "No findings: every line was accepted."
QString noFindingsText();
// "Most lines do not have the structure's column count: " and `hint`.
QString columnCountHintText(const QString& hint);
