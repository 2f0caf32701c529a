#pragma once
// Exports every finding of a validation to a file, for spreadsheets (CSV)
// or other programs (JSON).

#include <QString>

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

// CSV, one header line and one line per row the service wrote:
// line,column,code,description,document_type,document_number,country,
// then the client's columns explanation,value_column,value,column_name,
// expected,times_reported,repeats_line (last, and new ones after the old,
// so that sheets reading columns by position keep working; the keys the
// same in every language). times_reported is the number of rows with the
// same line, column and code (2 for a finding the service reports twice,
// each of the two rows saying so); repeats_line is the earlier line a
// repeated record repeats, empty when none was found. Fields holding the
// separator, a quote or a line end are quoted. UTF-8. False with `error`
// set when the file cannot be written.
bool writeCsv(const QString& path, const RunReport& report, const CsvFormat& format, QString* error);

// A JSON object with the run's facts ("file", "structure",
// "validationNumber", "processNumber", "employer" {"ruc", "sector",
// "size"} as "110" sent them, "lines", "errors", "storedRecords")
// and "findings", an array of objects, one per row the service wrote, with
// the keys "line", "column", "code", "description", "documentType",
// "documentNumber", "country", "explanation", "valueColumn", "value",
// "columnName", "expected", "timesReported" (as times_reported above) and
// "repeatsLine" (null when none was found).
bool writeJson(const QString& path, const RunReport& report, QString* error);

// The CSV text and the JSON object that the two functions write.
QString findingsCsv(const RunReport& report, QChar separator = QLatin1Char(','));
QByteArray findingsJson(const RunReport& report);
