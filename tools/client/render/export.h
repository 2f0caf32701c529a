#pragma once
// Exports every finding of a validation, one at a time as they stream past,
// to a file for spreadsheets (CSV) or other programs (JSON). Both list the
// same fields, from one table.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "report/report.h"

// How a CSV file is written: comma-separated for programs, or
// semicolon-separated with a UTF-8 byte-order mark in front, which a
// spreadsheet of a Spanish locale opens cleanly.
struct CsvFormat {
    QChar separator = QLatin1Char(',');
    bool byteOrderMark = false;
};

// The format for `separator`: the mark goes with ';'.
CsvFormat csvFormatFor(QChar separator);

using ByteSink = std::function<void(const QByteArray&)>;
struct EncodedFields;

// CSV, one header line and one line per row the service wrote:
// line,column,code,description,document_type,document_number,country,
// then the client's columns explanation,value_column,value,column_name,
// expected,times_reported,repeats_line (last, and new ones after the old,
// so that sheets reading columns by position keep working; the keys the
// same in every language). times_reported is the number of rows with the
// same line, column and code (2 for a finding the service reports twice,
// each of the two rows saying so); repeats_line is the earlier line a
// repeated record repeats, empty when none was found. Fields holding the
// separator, a quote or a line end are quoted. UTF-8.
class CsvExport {
public:
    // Writes the mark and the header line to `sink`.
    // `invalidLines`: a last column invalid_line, the finding's line in the
    // file of the lines with findings (--split).
    CsvExport(ByteSink sink, const CsvFormat& format, bool invalidLines = false);
    void write(const ReportedFinding& finding);
    // Hands what is buffered to the sink.
    void finish();

    ~CsvExport();

private:
    ByteSink sink_;
    QChar separator_;
    QByteArray separatorBytes_;
    std::unique_ptr<EncodedFields> encoded_;
    std::string buffer_;  // appended to in place: a few tiny pieces a field
    size_t fields_;
};

// A JSON object with the run's facts ("file", "structure",
// "validationNumber", "processNumber", "employer" {"ruc", "sector",
// "size"} as bound to the run, "lines", "errors", "storedRecords", and for
// a 013100 run "carriedDate" (carriedDateJson, report.h)) and
// "findings", an array of objects, one per row the service wrote, one a
// line, with the keys "line", "column", "code", "description",
// "documentType", "documentNumber", "country", "explanation",
// "valueColumn", "value", "columnName", "expected", "timesReported" (as
// times_reported above) and "repeatsLine" (null when none was found).
class JsonExport {
public:
    // Writes the facts of `report` (its counts known before the findings).
    // `invalidLines`: a last key "invalidLine", as invalid_line in the CSV.
    JsonExport(ByteSink sink, const RunReport& report, bool invalidLines = false);
    void write(const ReportedFinding& finding);
    // Closes the array and the object and hands everything to the sink.
    void finish();

    ~JsonExport();

private:
    ByteSink sink_;
    std::unique_ptr<EncodedFields> encoded_;
    std::string buffer_;
    bool first_ = true;
    size_t fields_;
};

// The whole CSV and JSON of `findings`, for small runs and tests.
QByteArray findingsCsv(const QList<ReportedFinding>& findings, const CsvFormat& format = CsvFormat());
QByteArray findingsJson(const RunReport& report, const QList<ReportedFinding>& findings);
