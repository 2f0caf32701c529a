#pragma once
// Builds the report model of a finished run in one pass: the run's rows
// read in chunks, in line order, walked together with the data file for
// the details, counted into the model and handed on one at a time (to the
// exports), so memory does not grow with the findings.

#include <QString>
#include <functional>

#include "report/finding_details.h"
#include "report/report.h"

struct WalkRequest {
    QString dbPath;
    QString structureCode;
    int processNumber = 0;
    DetailsRequest details;
};

struct WalkResult {
    ColumnCountSummary columnCounts;  // what the "001" findings have in common
    bool stopped = false;             // `stopWanted` said so before the end
};

// Counts the run's stored records into `report->storedRecords` (or says
// why not in `report->rowsError`): what the exports' heading states.
void countRecords(const WalkRequest& request, RunReport* report);

// Reads the findings of the run into `report` (its aggregates and first
// listed findings, `rowsError`) and gives each, with its details, to
// `each`; nothing when `report->rowsError` is already set. Asks
// `stopWanted` between lines.
WalkResult walkFindings(const WalkRequest& request, RunReport* report,
                        const std::function<void(const ReportedFinding&)>& each,
                        const std::function<bool()>& stopWanted);
