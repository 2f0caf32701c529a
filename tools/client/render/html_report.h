#pragma once
// The report of one validation as a single HTML file that opens offline in
// any browser: the totals, a bar chart of the findings by code with their
// explanations, and a table of the findings with the line's text and the
// faulty field highlighted. Styles, script and data are all inside the file.

#include <QByteArray>
#include <QString>

#include "report/report.h"

// At most this many findings are listed in the table (the chart counts all).
constexpr int kHtmlFindings = 1000;

// The page: the model's first kHtmlFindings listed findings (with their
// `lineText`), the counts of all.
QByteArray htmlReport(const RunReport& report);

// Writes htmlReport to `path`; false with `error` set when it cannot.
bool writeHtml(const QString& path, const RunReport& report, QString* error);
