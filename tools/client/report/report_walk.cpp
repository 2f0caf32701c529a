/*
 * Walks a run's stored findings once, gathering consecutive rows of the same line so that the
 * details of a whole line are added before any of its findings reach the model or the caller. The
 * keys of repeated records are collected first, so details can name an earlier line while the
 * reader streams forward. countRecords can set rowsError, and walkFindings then reads nothing, so
 * it is run first.
 */
#include "report/report_walk.h"

#include "facts/structure_table.h"

namespace {

// The codes with which the structure reports a repeated record ("" when a
// key selects no code).
QStringList repeatCodes(const QString& structureCode)
{
    // The empty code comes first and stays even when the structure is unknown.
    QStringList codes{QStringLiteral("")};  // bound as an empty text, not as NULL
    if (const StructureFacts* structure = structureFactsByCode(structureCode))
        codes += structure->duplicates.codes();
    return codes;
}

// Hands one line's findings, with their details, to the model and to `each`.
void emitLine(QList<ReportedFinding>& line, FindingDetails& details, RunReport* report,
              const std::function<void(const ReportedFinding&)>& each)
{
    details.addDetails(line);
    for (const ReportedFinding& finding : line) {
        report->add(finding);
        if (each)
            each(finding);
    }
    // Emptied so the caller can refill the same list for the next line.
    line.clear();
}

}  // namespace

void countRecords(const WalkRequest& request, RunReport* report)
{
    report->storedRecords = countStoredRecords(request.dbPath, request.structureCode, request.processNumber,
                                               &report->rowsError);
}

WalkResult walkFindings(const WalkRequest& request, RunReport* report,
                        const std::function<void(const ReportedFinding&)>& each,
                        const std::function<bool()>& stopWanted)
{
    WalkResult result;
    if (!report->rowsError.isEmpty())
        return result;
    FindingDetails details(request.details);
    details.findRepeatedKeys(linesOfLineFindings(request.dbPath, request.structureCode, request.processNumber,
                                                 repeatCodes(request.structureCode)));
    FindingReader reader(request.dbPath, request.structureCode, request.processNumber);
    QList<ReportedFinding> line;
    StoredFinding stored;
    while (reader.next(&stored)) {
        // A change of line number closes the group; this relies on the reader returning rows in
        // line order.
        if (!line.isEmpty() && line.first().line != stored.line) {
            emitLine(line, details, report, each);
            // The stop request is asked only after a whole line has been handed on, so no line is
            // counted in part.
            if (stopWanted && stopWanted()) {
                result.stopped = true;
                return result;
            }
        }
        line.append(ReportedFinding(std::move(stored)));
    }
    // The last group has no following line to close it.
    emitLine(line, details, report, each);
    // An error ends the loop early; the findings read before it stay counted.
    report->rowsError = reader.error();
    result.columnCounts = details.columnCounts();
    return result;
}
