#pragma once
// The report of one validation on the terminal.

#include <QString>

#include "report/report.h"

// The report text, ending with a line end: the counts, each error code on
// its column with its number of findings and explanation, and a table of
// at most `shownFindings` findings (of the model's first listed ones; one
// row for a finding the service reported twice, marked "×2") with the value
// found in the file, the column's name and what the field must hold.
QString formatReport(const RunReport& report, int shownFindings);
