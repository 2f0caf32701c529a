#pragma once
// The month's report: one entry per file as it was recognised and
// validated, rendered as the terminal's summary table, month.json and the
// index page that links every file's own report.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "month/cross_checks.h"
#include "words/carried_date.h"
#include "month/month_files.h"

// What became of a file of the month.
enum class FileOutcome {
    NoFindings,     // validated, nothing found
    Findings,       // validated, with findings
    NotValidated,   // recognised, but its validation or its report failed
    NotRecognised,  // skipped
    Interrupted     // not validated: Ctrl-C ended the month before it
};

struct MonthEntry {
    MonthFile file;
    FileOutcome outcome = FileOutcome::NotValidated;
    qint64 lines = 0;
    qint64 findings = 0;
    int records = -1;                      // -1: the structure stores none, or not validated
    QMap<QString, qint64> findingsByCode;  // code -> findings
    QString htmlReport, csvReport, jsonReport;  // paths of its reports; empty when not written
    QString invalidLines, validLines;           // --split: its two files; empty without
    QString validationNumber;                   // the service's number for its run; empty when not run
    std::optional<CarriedDate> carriedDate;     // 013100: what its affiliation dates were compared with
};

// The month's exit status: 0 no findings in any file, 1 findings, 2 a file
// could not be recognised or validated.
// A finding across the files counts as findings.
int monthExitStatus(const QList<MonthEntry>& entries, const CrossChecks& across);

// "no findings", "findings", ... in the language installed.
QString outcomeText(FileOutcome outcome);

// The table printed at the end: file, structure, lines, findings, records,
// outcome; then the files not recognised with their reasons and the date
// each 013100 file was compared with; then the checks across the files, the
// first `shown` of them listed. Ends with a line end.
QString monthTable(const QList<MonthEntry>& entries, const CrossChecks& across, int shown);

// month.json: the files with their path, structure, how it was recognised,
// counts, outcome and reports (paths relative to `outDir`), and for a
// 013100 file "carriedDate" (carriedDateJson, report/report.h).
// "acrossFiles": {"count", "findings": [{"check", "file", "line", "person",
// "otherFile", "otherLine", "date", "otherDate", "explanation"}], "notes"}.
QByteArray monthJson(const QList<MonthEntry>& entries, const CrossChecks& across, const QString& outDir);

// index.html: the month's table linking each file's page, and a chart of
// the findings by file and code; offline, in the language installed.
QByteArray monthIndexHtml(const QList<MonthEntry>& entries, const CrossChecks& across, const QString& outDir,
                          Language language);
