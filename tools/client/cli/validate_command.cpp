// validate FILE: one validation from the employer values to the report.

#include <QBitArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "cli/commands.h"
#include "cli/validate_request.h"
#include "facts/employer.h"
#include "facts/protocol.h"
#include "facts/structure_table.h"
#include "input/definition.h"
#include "platform/platform.h"
#include "cli/report_files.h"
#include "render/html_report.h"
#include "render/progress_view.h"
#include "render/split_file.h"
#include "render/terminal_report.h"
#include "report/report_walk.h"
#include "report/report.h"
#include "report/structure_guess.h"
#include "rows/catalogue_texts.h"
#include "rows/process_number.h"
#include "rows/run_rows.h"
#include "session/service_session.h"
#include "words/run_failures.h"
#include "words/setup_codes.h"
#include "words/summary_words.h"

namespace {

class Validate {
    Q_DECLARE_TR_FUNCTIONS(Validate)
};

constexpr int kPollIntervalMs = 100;
constexpr int kCancelWaitMs = 120000;

bool interrupted()
{
    return interruptRequested();
}

// The employer values of the run as "135" binds them.
EmployerFields employerOf(const ClientOptions& options, int processNumber)
{
    return EmployerFields{options.ruc, options.sector, options.size, processNumber};
}

// The message for a start request that was not accepted.
QString refusal(const StartOutcome& started, Language language)
{
    switch (started.kind) {
    case StartOutcome::NotReached:
        return serviceNotRunningMessage();
    case StartOutcome::Refused:
        if (started.refusalCode.isEmpty())
            return Validate::tr("the service refused the validation: 10,000 validations are waiting or running");
        return Validate::tr("the service refused the validation (set-up code %1): %2")
            .arg(started.refusalCode, setupCodeMeaning(started.refusalCode, language));
    default:
        if (started.replyText.isEmpty())
            return Validate::tr("no process number unused in the database was found");
        return unexpectedReplyText(started.replyText);
    }
}

// Where a run's rows are, and whether to leave them there.
struct RunRowsPlace {
    QString dbPath;
    QString structureCode;
    int processNumber = 0;
    bool keep = false;  // --keep-rows
    bool quiet = false; // a month's file: the month's summary says it
};

void sayRowsStay(const RunRowsPlace& place, const QString& why)
{
    complain(Validate::tr("the run's rows stay in the database (process number %1): %2")
                 .arg(QString::number(place.processNumber), why));
}

// Leaves the database as the run found it: removes the run's rows, unless
// --keep-rows, and says what it did. `expected` are the rows the client
// read as its run's; other counts keep every row.
void removeRowsUnlessKept(const RunRowsPlace& place, const ExpectedRows* expected)
{
    if (place.keep) {
        std::printf("%s\n", qPrintable(Validate::tr("The run's rows stay in the database (--keep-rows): process "
                                                    "number %1.")
                                           .arg(place.processNumber)));
        return;
    }
    const RemovedRows removed = removeRunRows(place.dbPath, place.structureCode, place.processNumber, expected);
    if (place.quiet && removed.ok && !removed.notOwn)
        return;
    if (removed.notOwn) {
        sayRowsStay(place, Validate::tr("the database holds %1 rows of resumen_error and %2 of the result table with "
                                        "this number, not the %3 and %4 the run left, so they are not the run's "
                                        "alone")
                               .arg(QString::number(removed.findings), QString::number(removed.records),
                                    QString::number(expected->findings), QString::number(expected->records)));
        return;
    }
    if (!removed.ok) {
        complain(Validate::tr("the run's rows could not be removed from the database and stay there (process "
                              "number %1): %2")
                     .arg(QString::number(place.processNumber), removed.error));
        return;
    }
    const QString table = resultTableOf(place.structureCode);
    std::printf("%s\n", qPrintable(Validate::tr("The run's rows were removed from the database (%1 of resumen_error, "
                                                "%2 of %3); --keep-rows keeps them.")
                                       .arg(QString::number(removed.findings), QString::number(removed.records),
                                            table.isEmpty() ? Validate::tr("no result table") : table)));
}

// After Ctrl-C: asks the service to cancel and waits until the run has
// rolled back.
int cancelRunning(const ServiceSession& session, const RunRowsPlace& rows)
{
    const QString& number = session.number();
    std::fprintf(stderr, "\n%s\n", qPrintable(Validate::tr("Interrupted: cancelling validation %1").arg(number)));
    switch (session.cancel(kCancelWaitMs).kind) {
    case CancelOutcome::ServiceStopped:
        complain(serviceNotRunningMessage());
        break;
    case CancelOutcome::RolledBack:
        std::fprintf(stderr, "%s\n",
                     qPrintable(Validate::tr("Validation %1 cancelled; none of its rows were kept.").arg(number)));
        break;
    case CancelOutcome::FinishedFirst: {
        session.forget();
        std::fprintf(stderr, "%s\n", qPrintable(Validate::tr("Validation %1 had already finished.").arg(number)));
        const RunRows read = readRunRows(rows.dbPath, rows.structureCode, rows.processNumber);
        const ExpectedRows expected{read.findings.size(), std::max(read.storedRecords, 0)};
        removeRowsUnlessKept(rows, read.error.isEmpty() ? &expected : nullptr);
        break;
    }
    case CancelOutcome::StillRunning:
        complain(Validate::tr("validation %1 did not end after the cancel request").arg(number));
        break;
    }
    return kExitInterrupted;
}

// Says why a run that is no longer registered kept no rows.
void sayEndedWithoutRows(const RunOutcome& outcome, const QString& number)
{
    if (outcome.kind == RunOutcome::Failed)
        complain(failedRunMessage(number, outcome.reason, outcome.detail));
    else
        complain(cancelledRunMessage(number));
}

// Polls the validation until it ends, showing its progress; an exit status
// when it did not finish with its rows, nothing when it did.
std::optional<int> followRun(const ServiceSession& session, const Request& request, const RunRowsPlace& rows,
                             const QString& label)
{
    ProgressView view(stdout, stdoutIsTerminal());
    view.setLabel(label);
    const QueueWatch queue(QFileInfo(request.sentFile).size());
    QElapsedTimer sinceStart;
    sinceStart.start();
    const RunOutcome outcome = session.waitForEnd(
        kPollIntervalMs,
        [&](const Progress& progress) {
            if (queue.waiting(progress, sinceStart.elapsed()))
                view.showWaiting();
            else
                view.show(progress);
        },
        interrupted);
    view.finish();
    switch (outcome.kind) {
    case RunOutcome::Finished:
        return std::nullopt;
    case RunOutcome::Interrupted:
        return cancelRunning(session, rows);
    case RunOutcome::ServiceStopped:
        complain(Validate::tr("the service stopped during validation %1").arg(session.number()));
        return kExitProblem;
    default:
        sayEndedWithoutRows(outcome, session.number());
        return kExitProblem;
    }
}

// When most lines have the wrong column count: what most of those lines
// look like, and the structures with their column count.
QString columnCountHint(const ColumnCountSummary& counts, int structureColumns, Language language)
{
    if (counts.commonCount < 0)
        return QString();  // only empty lines
    if (counts.commonCount == 0)
        return noSeparatorText(counts.separator, language);
    return columnCountText(counts.commonCount, structureColumns, language) + QStringLiteral("; ")
           + structuresWithColumnsText(counts.commonCount, structureCodesWithColumns(counts.commonCount), language);
}

// When most lines have findings: the structure of the same width that the
// first lines more likely are, from trial validations.
QString structureHint(const ClientOptions& options, const Request& request, const RunReport& report)
{
    if (!mostLinesHaveFindings(report.linesWithFindings, report.lines) || trialStructures(request.structureCode).isEmpty())
        return QString();
    GuessRequest guess;
    guess.sentFile = request.sentFile;
    guess.structureCode = request.structureCode;
    guess.demoDir = options.demoDir;
    guess.dbPath = request.dbPath;
    guess.employer = employerOf(options, report.processNumber);
    guess.linesWithFindings = report.firstLinesWithFindings;
    const StructureGuess result = guessStructure(guess);
    for (const QString& failure : result.failures)
        complain(failure);
    return structureHintText(result, request.structureCode, options.language);
}

// What the details of the findings are worked out from.
DetailsRequest detailsRequest(const ClientOptions& options, const Request& request, const RunReport& report)
{
    DetailsRequest details;
    // A file that changed since it was sent no longer holds the values the service saw.
    details.dataFile = report.fileChanged ? QString() : request.sentFile;
    details.carriedDate = report.carriedDate;
    details.definition = request.definition;
    details.structureCode = request.structureCode;
    details.language = options.language;
    details.catalogue = readCatalogueTexts(request.dbPath);
    details.companySize = companySizeOfText(options.size);
    return details;
}

// A hint when most lines have another structure's column count, or
// findings; and why nothing was stored when the definition names no
// structure rule.
void addHints(const ClientOptions& options, const Request& request, const ColumnCountSummary& counts,
              RunReport* report)
{
    if (report->lines > 0 && counts.lines * 2 > report->lines)
        report->columnCountHint = columnCountHint(
            counts, request.definition.value(QStringLiteral("ncolumnas")).toInt(), options.language);
    else
        report->structureHint = structureHint(options, request, *report);
    const QString rule = request.definition.value(QStringLiteral("funcion")).toString();
    if (!structureFactsByRuleName(rule))
        report->nothingStoredNote = nothingStoredText(rule, request.structureCode, options.language);
}

// A 013100 run: the date its affiliation dates were compared with ("195"),
// naming the 011100 file when it is one of the month's files validated
// before it. Nothing for other structures.
std::optional<CarriedDate> comparedDate(const ServiceSession& session, const Request& request, int processNumber,
                                        const MonthMember* member)
{
    if (request.structureCode != QLatin1String(kComparingStructure))
        return std::nullopt;
    CarriedDate carried = session.carriedDate(processNumber);
    if (member && carried.kind == CarriedDate::Carried)
        carried.fromFile = QDir::toNativeSeparators(member->validatedFiles.value(carried.fromValidation));
    return carried;
}

// The facts of the finished run, before its findings are read.
RunReport reportHead(const ClientOptions& options, const Request& request, const ServiceSession& session,
                     const RunSummary& summary, int processNumber)
{
    RunReport report;
    report.dataFile = QDir::toNativeSeparators(request.dataFile);
    report.structureCode = request.structureCode;
    report.validationNumber = session.number();
    report.processNumber = processNumber;
    report.ruc = options.ruc;
    report.sector = options.sector;
    report.size = options.size;
    report.lines = summary.control.lines;
    report.errors = summary.control.errors;
    report.summary = readableSummary(summary.entries, request.definition, request.structureCode, options.language);
    report.language = options.language;
    report.encodingNote = request.encodingNote;
    report.fileChanged = !sentFileUnchanged(request);
    report.keepListed = std::max(options.shownFindings, options.htmlFile.isEmpty() ? 0 : kHtmlFindings);
    return report;
}

// After the report: removes the run's rows when everything was read and
// written, and says why they stay otherwise; the exit status.
int finishRows(const RunReport& report, bool exported, const RunRowsPlace& rows)
{
    const ExpectedRows expected{report.storedFindings, std::max(report.storedRecords, 0)};
    if (report.rowsError.isEmpty() && exported)
        removeRowsUnlessKept(rows, &expected);
    else
        complain(Validate::tr("the run's rows stay in the database (process number %1), as the report or an export "
                              "is incomplete")
                     .arg(rows.processNumber));
    std::fflush(stdout);
    // Ctrl-C during the removal: it was finished, and said.
    if (interrupted())
        return kExitInterrupted;
    if (!report.rowsError.isEmpty() || !exported)
        return kExitProblem;
    return report.storedFindings == 0 && report.errors == 0 ? kExitClean : kExitFindings;
}

// The counts of a month's file for the month's table.
void keepCounts(const RunReport& report, MonthMember* member)
{
    member->lines = report.lines;
    member->findings = report.storedFindings;
    member->records = report.storedRecords;
    for (auto it = report.codeCounts.cbegin(); it != report.codeCounts.cend(); ++it)
        member->findingsByCode[it.key().first] += it.value();
}

// Where --split writes: beside the first report asked for, else beside the data file.
QString splitFolder(const ClientOptions& options, const QString& dataFile)
{
    for (const QString& report : {options.htmlFile, options.csvFile, options.jsonFile}) {
        if (!report.isEmpty())
            return QFileInfo(report).absolutePath();
    }
    return QFileInfo(dataFile).absolutePath();
}

// --split: the lines with findings, numbered as they come in the file of
// those lines.
class InvalidLines {
public:
    explicit InvalidLines(qint64 lines) : lines_(int(lines) + 1) {}
    // The finding's line in the file of the lines with findings; the
    // findings come in line order.
    int lineOf(int line)
    {
        if (line >= lines_.size())
            lines_.resize(line + 1);
        if (line > 0 && !lines_.testBit(line))
            lines_.setBit(line), ++count_;
        return count_;
    }
    const QBitArray& lines() const { return lines_; }

private:
    QBitArray lines_;
    int count_ = 0;
};

// Writes the two files of --split; false, having said why, when it cannot.
bool writeSplitFiles(const ClientOptions& options, const Request& request, const InvalidLines& invalid,
                     MonthMember* member)
{
    const SplitPaths paths = splitPathsFor(request.dataFile, splitFolder(options, request.dataFile));
    QString error;
    if (!writeSplit(request.dataFile, invalid.lines(), paths, &error)) {
        complain(error);
        return false;
    }
    if (member) {
        member->invalidFile = paths.invalid;
        member->validFile = paths.valid;
    } else {
        std::printf("%s\n", qPrintable(Validate::tr("Lines with findings written to %1, the others to %2")
                                           .arg(QDir::toNativeSeparators(paths.invalid),
                                                QDir::toNativeSeparators(paths.valid))));
    }
    return true;
}

// Reads the run's findings once, writing the exports as they come, then
// prints the report, puts the files in place and removes the rows; the
// exit status.
int reportRun(const ClientOptions& options, const Request& request, RunReport report, const RunRowsPlace& rows,
              MonthMember* member)
{
    const WalkRequest walk{rows.dbPath, rows.structureCode, rows.processNumber,
                           detailsRequest(options, request, report)};
    // The exports begin with the run's facts, the stored records among them.
    countRecords(walk, &report);
    ReportFiles files(options, member != nullptr);
    if (!files.begin(report)) {
        sayRowsStay(rows, Validate::tr("an export file could not be created"));
        return kExitProblem;
    }
    InvalidLines invalid(options.split ? report.lines : 0);
    const WalkResult walked = walkFindings(
        walk, &report,
        [&](const ReportedFinding& finding) {
            if (!options.split)
                return files.write(finding);
            ReportedFinding split = finding;
            split.invalidLine = invalid.lineOf(finding.line);
            files.write(split);
        },
        interrupted);
    if (!walked.stopped)
        addHints(options, request, walked.columnCounts, &report);
    if (walked.stopped || interrupted()) {
        files.cancel();
        sayRowsStay(rows, Validate::tr("interrupted before the report and exports were written"));
        return kExitInterrupted;
    }
    if (member)
        keepCounts(report, member);
    else
        std::printf("\n%s", qPrintable(formatReport(report, options.shownFindings)));
    const bool exported = files.finish(report) && (!options.split || writeSplitFiles(options, request, invalid, member));
    if (member)
        member->reported = report.rowsError.isEmpty() && exported;
    std::fflush(stdout);
    return finishRows(report, exported, rows);
}

// The request, the export paths and the request's length, before anything is sent.
bool readyToSend(const ClientOptions& options, Request* request, QByteArray* definition)
{
    if (!exportPathsWritable(options) || !prepare(options, request))
        return false;
    *definition = definitionJson(request->definition);
    const int length = int(boundValidationRequest(employerOf(options, int(kMaxProcessNumber)), *definition).size());
    if (length > kMaxRequestBytes) {
        complain(Validate::tr("the validation request is %1 bytes long, more than the %2 the service reads: "
                              "shorten the file's path or the definition")
                     .arg(length)
                     .arg(kMaxRequestBytes));
        return false;
    }
    return true;
}

}  // namespace

int runValidate(const ClientOptions& options, MonthMember* member)
{
    Request request;
    QByteArray definition;
    if (!readyToSend(options, &request, &definition))
        return kExitProblem;
    catchInterrupt();
    const BoundStart started = startBoundValidation(employerOf(options, 0), definition, [&request] {
        return chooseProcessNumber(request.dbPath, request.structureCode);
    });
    if (started.outcome.kind != StartOutcome::Accepted) {
        complain(refusal(started.outcome, options.language));
        return kExitProblem;
    }
    const ServiceSession session(started.outcome.number);
    // Even a run that ends without its rows may carry a date to the next.
    if (member)
        member->validationNumber = session.number();
    const RunRowsPlace rows{request.dbPath, request.structureCode, started.processNumber, options.keepRows,
                            member != nullptr};
    std::printf("%s\n", qPrintable(Validate::tr("Validating %1 as structure %2: validation %3, process number %4")
                                       .arg(QDir::toNativeSeparators(request.dataFile), request.structureCode,
                                            session.number(), QString::number(started.processNumber))));
    std::fflush(stdout);
    if (const std::optional<int> ended = followRun(session, request, rows, member ? member->label : QString()))
        return *ended;

    const RunSummary summary = session.summary();
    if (!summary.read) {
        if (summary.gone)
            sayEndedWithoutRows(session.endWithoutRows(), session.number());
        else
            complain(unexpectedReplyText(summary.replyText));
        return kExitProblem;
    }
    RunReport head = reportHead(options, request, session, summary, started.processNumber);
    head.carriedDate = comparedDate(session, request, started.processNumber, member);
    if (member)
        member->carriedDate = head.carriedDate;
    const int status = reportRun(options, request, head, rows, member);
    session.forget();
    std::fflush(stdout);
    return status;
}
