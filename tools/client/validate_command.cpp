// validate FILE: one validation from the employer values to the report.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <memory>

#include "catalogue_texts.h"
#include "commands.h"
#include "definition.h"
#include "definition_check.h"
#include "encoding.h"
#include "export.h"
#include "file_texts.h"
#include "facts/employer.h"
#include "facts/installation.h"
#include "facts/structure_table.h"
#include "finding_details.h"
#include "html_report.h"
#include "platform.h"
#include "process_number.h"
#include "progress_view.h"
#include "report.h"
#include "run_failures.h"
#include "run_rows.h"
#include "service_link.h"
#include "setup_codes.h"
#include "structure_guess.h"
#include "summary_words.h"
#include "text_file_check.h"

namespace {

// Translation context for validate's messages.
class Validate {
    Q_DECLARE_TR_FUNCTIONS(Validate)
};

// Progress is polled every 100 ms.
constexpr int kPollIntervalMs = 100;
// After Ctrl-C, waits up to 2 minutes for the cancelled run to end.
constexpr int kCancelWaitMs = 120000;

// Missing or non-numeric keys read as 0.
Progress progressOf(const QJsonObject& object)
{
    Progress progress;
    progress.percent = object.value(QStringLiteral("avance")).toInt();
    progress.lines = object.value(QStringLiteral("nregistros")).toInteger();
    progress.errors = object.value(QStringLiteral("nerrores")).toInteger();
    return progress;
}

// Data that is not a JSON object gives an empty object.
QJsonObject jsonOf(const ServiceReply& reply)
{
    return QJsonDocument::fromJson(reply.data.toLatin1()).object();
}

// Sleeps up to `ms`, waking early when Ctrl-C has been pressed.
void pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Steps of 10 ms, so the pause can run up to about 10 ms past ms.
    while (clock.elapsed() < ms && !interruptRequested())
        QThread::msleep(10);
}

// Everything validate needs before it talks to the service.
struct Request {
    QString dataFile;       // absolute path of the user's file
    QString sentFile;       // the file the service reads: dataFile, or its Latin-1 copy
    // Owning the temporary file here keeps the Latin-1 copy, and so sentFile, in place until the
    // request is destroyed.
    std::unique_ptr<QTemporaryFile> latin1Copy;  // removed when the request ends
    QString encodingNote;   // one line on how the encoding was handled
    QString structureCode;
    QString definitionPath;
    QJsonObject definition; // with "path" filled in
    QString dbPath;
};

// Reads the structure definition, completes it with the structure code and
// finds the installation's database.
bool readDefinition(const ClientOptions& options, Request* request)
{
    // May be empty; it is then taken from the definition's "codigo".
    QString structureCode = options.structureCode;
    // The demo definition is used only when no --definition was given.
    const QString definitionPath = options.definitionFile.isEmpty()
                                       ? demoDefinitionPath(options.demoDir, structureCode)
                                       : options.definitionFile;
    // A missing demo definition is reported with its hints; an explicit --definition path is left
    // to loadDefinition to report.
    if (options.definitionFile.isEmpty() && !QFileInfo::exists(definitionPath)) {
        complain(Validate::tr("no structure definition for %1: %2 does not exist "
                              "(give --definition JSON, or the demo folder with --demo DIR or OVANZA_DEMO_DIR)")
                     .arg(structureCode, definitionPath));
        return false;
    }
    const LoadedDefinition loaded = loadDefinition(definitionPath);
    if (!loaded.error.isEmpty()) {
        complain(loaded.error);
        return false;
    }
    const QJsonValue declaredValue = loaded.object.value(QStringLiteral("codigo"));
    const QString declared = declaredValue.toString();
    // No --structure and a "codigo" of "011200" gives 011200; an absent "codigo" keeps the
    // option's code.
    if (structureCode.isEmpty())
        structureCode = declared;
    // A "codigo" that differs from the given --structure stops the validation.
    if (!declared.isEmpty() && declared != structureCode) {
        complain(Validate::tr("the definition %1 is for structure %2, not %3").arg(definitionPath, declared, structureCode));
        return false;
    }
    request->definitionPath = definitionPath;
    request->structureCode = structureCode;
    // A "codigo" of the wrong type stays as it is, for the check to see.
    request->definition = completeDefinition(loaded.object, request->dataFile,
                                             declaredValue.isUndefined() || declaredValue.isString() ? structureCode
                                                                                                     : QString());

    // The database is needed for the catalogue check and for reading the run's rows.
    request->dbPath = databasePathIn(options.installDir);
    if (!QFileInfo::exists(request->dbPath)) {
        complain(Validate::tr("no database at %1 (%2): give the installation directory that the service was started "
                              "with (--install DIR, OVANZA_INSTALL_DIR, or once with \"ovanza-client config --install "
                              "DIR\")")
                     .arg(QDir::toNativeSeparators(request->dbPath), installSourceText(options.installSource)));
        return false;
    }
    return true;
}

// Decides which file the service reads: the user's file, or a Latin-1
// copy of a UTF-8 file.
bool chooseSentFile(const ClientOptions& options, Request* request)
{
    // The user's file is the default.
    request->sentFile = request->dataFile;
    // With --encoding latin1 the file is sent unchanged and not inspected.
    if (options.encoding == EncodingMode::Latin1)
        return true;
    const EncodingFacts facts = inspectEncoding(request->dataFile);
    if (!facts.readable) {
        complain(cannotReadText(request->dataFile, facts.error));
        return false;
    }
    // Auto keeps the original unless the file looks UTF-8; any other mode converts.
    if (options.encoding == EncodingMode::Auto && !facts.looksUtf8())
        return true;

    request->latin1Copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ovanza-latin1-XXXXXX.txt"));
    if (!request->latin1Copy->open()) {
        complain(Validate::tr("cannot create a temporary file: %1").arg(request->latin1Copy->errorString()));
        return false;
    }
    // Closed so the conversion can write to the file by name; the object keeps the name and
    // removes the file later.
    request->latin1Copy->close();
    const ConversionResult converted = convertUtf8ToLatin1(request->dataFile, request->latin1Copy->fileName());
    // error is set when the conversion could not be carried out; it is reported as it stands.
    if (!converted.error.isEmpty()) {
        complain(converted.error);
        return false;
    }
    // Without an error, !ok means the conversion stopped at a character that Latin-1 cannot hold.
    if (!converted.ok) {
        complain(Validate::tr("the file is UTF-8 but the service reads Latin-1, and %1; replace the character "
                              "(or give --encoding latin1 to send the file unchanged)")
                     .arg(conversionStopText(converted)));
        return false;
    }
    // Only after a complete conversion does the service get the copy.
    request->sentFile = request->latin1Copy->fileName();
    request->encodingNote = facts.bom ? Validate::tr("UTF-8 with BOM, converted to Latin-1 for the service (line "
                                                     "numbers unchanged)")
                                      : Validate::tr("UTF-8, converted to Latin-1 for the service (line numbers "
                                                     "unchanged)");
    std::printf("%s\n", qPrintable(facts.bom ? Validate::tr("The file is UTF-8 with BOM: validating a Latin-1 copy of it, "
                                                            "as the service reads Latin-1 (line numbers stay the same; "
                                                            "--encoding latin1 sends the file unchanged).")
                                             : Validate::tr("The file is UTF-8: validating a Latin-1 copy of it, as the "
                                                            "service reads Latin-1 (line numbers stay the same; "
                                                            "--encoding latin1 sends the file unchanged).")));
    return true;
}

// The definition check before a validation: false when it found problems
// and --force was not given.
bool definitionAccepted(const ClientOptions& options, const Request& request)
{
    // The catalogue facts come from the installation's database.
    const QList<DefinitionProblem> problems =
        checkDefinition(request.definition, readCatalogueFacts(request.dbPath));
    if (problems.isEmpty())
        return true;
    for (const DefinitionProblem& problem : problems)
        complain(Validate::tr("definition %1: %2").arg(QDir::toNativeSeparators(request.definitionPath),
                                                       problemLine(problem)));
    // With --force the problems are still listed before the definition is sent.
    if (options.force) {
        complain(Validate::tr("sending the definition all the same (--force)"));
        return true;
    }
    complain(Validate::tr("the service would misread this definition, so the validation was not started: "
                          "mend it (see \"ovanza-client check-definition\") or give --force"));
    return false;
}

bool prepare(const ClientOptions& options, Request* request)
{
    // Takes the first argument as the file, so at least one argument is needed.
    const QFileInfo file(options.arguments.first());
    if (!file.exists() || !file.isFile()) {
        complain(Validate::tr("the file does not exist: %1").arg(options.arguments.first()));
        return false;
    }
    request->dataFile = file.absoluteFilePath();
    // The text check comes before any definition is read.
    const TextCheck text = checkTextFile(request->dataFile);
    if (!text.text) {
        complain(notTextMessage(QDir::toNativeSeparators(request->dataFile), text));
        return false;
    }
    if (!readDefinition(options, request) || !chooseSentFile(options, request))
        return false;
    // The definition is completed again with the file the service actually reads, the Latin-1 copy
    // when there is one.
    request->definition = completeDefinition(request->definition, request->sentFile, QString());
    // The check sees the definition exactly as it will be sent.
    return definitionAccepted(options, *request);
}

// The message for a reply that is not the expected "00".
QString refusal(const ServiceReply& reply, Language language)
{
    if (!reply.reached)
        return serviceNotRunningMessage();
    // Status "94" with echo "130" is a set-up refusal, and the data holds the set-up code.
    if (reply.status == QLatin1String("94") && reply.echo == QLatin1String("130"))
        return Validate::tr("the service refused the validation (set-up code %1): %2")
            .arg(reply.data, setupCodeMeaning(reply.data, language));
    // Any other reply is shown as raw text.
    return unexpectedReplyText(reply.text);
}

// Why validation `number` is no longer registered: the reason that the
// service keeps for a run it ended by a fault ("190"; a service that does
// not know the command answers "96"), or else a cancellation.
QString endedWithoutRowsMessage(const QString& number)
{
    const ServiceReply reply = askService(QStringLiteral("190|") + number);
    // An unreached service or any reply that is not "done" is worded as a cancellation.
    if (!reply.done())
        return cancelledRunMessage(number);
    const QJsonObject failure = jsonOf(reply);
    return failedRunMessage(number, failure.value(QStringLiteral("motivo")).toString(),
                            failure.value(QStringLiteral("detalle")).toString());
}

// Where a run's rows are, and whether to leave them there.
struct RunRowsPlace {
    QString dbPath;
    QString structureCode;
    int processNumber = 0;
    bool keep = false;  // --keep-rows
};

// Leaves the database as the run found it: removes the run's rows, unless
// --keep-rows, and says what it did.
void removeRowsUnlessKept(const RunRowsPlace& place)
{
    // With --keep-rows nothing is deleted, and only the process number is printed.
    if (place.keep) {
        std::printf("%s\n", qPrintable(Validate::tr("The run's rows stay in the database (--keep-rows): process "
                                                    "number %1.")
                                           .arg(place.processNumber)));
        return;
    }
    const RemovedRows removed = removeRunRows(place.dbPath, place.structureCode, place.processNumber);
    if (!removed.ok) {
        complain(Validate::tr("the run's rows could not be removed from the database and stay there (process "
                              "number %1): %2")
                     .arg(QString::number(place.processNumber), removed.error));
        return;
    }
    // An empty table name is worded as "no result table".
    const QString table = resultTableOf(place.structureCode);
    std::printf("%s\n", qPrintable(Validate::tr("The run's rows were removed from the database (%1 of resumen_error, "
                                                "%2 of %3); --keep-rows keeps them.")
                                       .arg(QString::number(removed.findings), QString::number(removed.records),
                                            table.isEmpty() ? Validate::tr("no result table") : table)));
}

// After Ctrl-C: asks the service to cancel and waits until the run has
// rolled back (the number is then no longer registered).
int cancelRunning(const QString& number, const RunRowsPlace& rows)
{
    std::fprintf(stderr, "\n%s\n", qPrintable(Validate::tr("Interrupted: cancelling validation %1").arg(number)));
    const ServiceReply cancel = askService(QStringLiteral("120|") + number);
    // When the cancel cannot be sent, validate exits without waiting.
    if (!cancel.reached) {
        complain(serviceNotRunningMessage());
        return kExitInterrupted;
    }
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms, up to kCancelWaitMs.
    while (clock.elapsed() < kCancelWaitMs) {
        const ServiceReply progress = askService(QStringLiteral("140|") + number);
        // An unreached service or a "98" reply is taken as a finished rollback.
        if (!progress.reached || progress.status == QLatin1String("98")) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(Validate::tr("Validation %1 cancelled; none of its rows were kept.").arg(number)));
            return kExitInterrupted;
        }
        if (progressOf(jsonOf(progress)).percent == 100) {
            // It ended before it saw the request, with its rows.
            askService(QStringLiteral("160|") + number);
            std::fprintf(stderr, "%s\n", qPrintable(Validate::tr("Validation %1 had already finished.").arg(number)));
            removeRowsUnlessKept(rows);
            return kExitInterrupted;
        }
        QThread::msleep(50);
    }
    // After 2 minutes the run's state is left unknown, and it is neither forgotten nor are its
    // rows removed.
    complain(Validate::tr("validation %1 did not end after the cancel request").arg(number));
    return kExitInterrupted;
}

// The "resumen" entries of a summary: attribute and value.
QList<QPair<QString, QString>> summaryEntries(const QJsonObject& summary)
{
    QList<QPair<QString, QString>> entries;
    // A missing "resumen" gives an empty list.
    for (const QJsonValue& value : summary.value(QStringLiteral("resumen")).toArray()) {
        const QJsonObject entry = value.toObject();
        entries.append({entry.value(QStringLiteral("atrib")).toString(), entry.value(QStringLiteral("valor")).toString()});
    }
    return entries;
}

bool exportFindings(const ClientOptions& options, const RunReport& report)
{
    bool ok = true;
    QString error;
    // Prints the success text, or the error that the writer left in `error` and clears ok. Every
    // requested export is tried even after one fails.
    const auto said = [&ok, &error](bool written, const QString& done) {
        if (written)
            std::printf("%s\n", qPrintable(done));
        else
            complain(error), ok = false;
    };
    // Each export runs only when its option was given.
    if (!options.htmlFile.isEmpty())
        said(writeHtml(options.htmlFile, report, &error),
             Validate::tr("HTML report written to %1")
                 .arg(QDir::toNativeSeparators(QFileInfo(options.htmlFile).absoluteFilePath())));
    if (!options.csvFile.isEmpty())
        said(writeCsv(options.csvFile, report, csvFormatFor(options.csvSeparator), &error),
             Validate::tr("Findings written to %1").arg(QDir::toNativeSeparators(options.csvFile)));
    if (!options.jsonFile.isEmpty())
        said(writeJson(options.jsonFile, report, &error),
             Validate::tr("Findings written to %1").arg(QDir::toNativeSeparators(options.jsonFile)));
    return ok;
}

// When most lines have the wrong column count: what most of those lines
// look like, and the structures with their column count.
QString columnCountHint(const ColumnCountSummary& counts, int structureColumns, Language language)
{
    if (counts.commonCount < 0)
        return QString();  // only empty lines
    // Zero common columns is worded as a missing separator.
    if (counts.commonCount == 0)
        return noSeparatorText(counts.separator, language);
    // Example: most lines with 12 columns against a structure of 10 give the count text, then the
    // structures that have 12 columns.
    return columnCountText(counts.commonCount, structureColumns, language) + QStringLiteral("; ")
           + structuresWithColumnsText(counts.commonCount, structureCodesWithColumns(counts.commonCount), language);
}

// When most lines have findings: the structure of the same width that the
// first lines more likely are, from trial validations.
QString structureHint(const ClientOptions& options, const Request& request, const RunReport& report)
{
    // Trials run only when more than half the lines have findings and same-width structures exist.
    if (!mostLinesHaveFindings(report.rows.findings, report.lines) || trialStructures(request.structureCode).isEmpty())
        return QString();
    GuessRequest guess;
    guess.sentFile = request.sentFile;
    guess.structureCode = request.structureCode;
    guess.demoDir = options.demoDir;
    guess.dbPath = request.dbPath;
    // Gives "ruc|sector||size", with an empty field between sector and size.
    guess.employerValues = QStringLiteral("%1|%2||%3").arg(options.ruc, options.sector, options.size);
    guess.processNumber = report.processNumber;
    guess.findings = report.rows.findings;
    // Interrupt catching is turned on around the trials, so Ctrl-C can cut them short.
    catchInterrupt();
    const StructureGuess result = guessStructure(guess);
    releaseInterrupt();
    for (const QString& failure : result.failures)
        complain(failure);
    return structureHintText(result, request.structureCode, options.language);
}

// Explanations, values and expected values of the findings; a hint when
// most lines have another structure's column count, or findings; and why
// nothing was stored when the definition names no structure rule.
void addDetails(const ClientOptions& options, const Request& request, RunReport* report)
{
    DetailsRequest details;
    details.dataFile = request.sentFile;
    details.definition = request.definition;
    details.structureCode = request.structureCode;
    details.language = options.language;
    // Line texts are kept only for the HTML report.
    details.lineTextsKept = options.htmlFile.isEmpty() ? 0 : kHtmlFindings;
    details.catalogue = readCatalogueTexts(request.dbPath);
    details.companySize = companySizeOfText(options.size);
    const ColumnCountSummary counts = addFindingDetails(report->rows.findings, details);
    // Strictly more than half: with 100 lines, 51 lines with the wrong column count give the
    // column hint. Otherwise the structure hint is tried, so the two hints never both appear.
    if (report->lines > 0 && counts.lines * 2 > report->lines)
        report->columnCountHint = columnCountHint(
            counts, request.definition.value(QStringLiteral("ncolumnas")).toInt(), options.language);
    else
        report->structureHint = structureHint(options, request, *report);
    // A "funcion" naming no known structure rule adds the note.
    const QString rule = request.definition.value(QStringLiteral("funcion")).toString();
    if (!structureFactsByRuleName(rule))
        report->nothingStoredNote = nothingStoredText(rule, request.structureCode, options.language);
}

}  // namespace

int runValidate(const ClientOptions& options)
{
    Request request;
    // prepare has already reported any failure.
    if (!prepare(options, &request))
        return kExitProblem;
    const QString startRequest = validationRequest(request.definition);
    // The request is Latin-1, so its character count equals the byte count the service reads.
    if (startRequest.size() > kMaxRequestBytes) {
        complain(Validate::tr("the validation request is %1 bytes long, more than the %2 the service reads: "
                              "shorten the file's path or the definition")
                     .arg(startRequest.size())
                     .arg(kMaxRequestBytes));
        return kExitProblem;
    }
    // The process number is chosen before the employer values, which bind it.
    const int processNumber = chooseProcessNumber(request.dbPath, request.structureCode);
    const RunRowsPlace rows{request.dbPath, request.structureCode, processNumber, options.keepRows};

    // From here until polling ends, Ctrl-C is caught and read through interruptRequested.
    catchInterrupt();
    // The first .arg fills %1 to %3, and the next fills %4: "110|ruc|sector||size|process number".
    const ServiceReply employer = askService(QStringLiteral("110|%1|%2||%3|%4")
                                                 .arg(options.ruc, options.sector, options.size)
                                                 .arg(processNumber));
    if (!employer.done()) {
        complain(refusal(employer, options.language));
        return kExitProblem;
    }
    // An interrupt at this point needs no cancel, since no validation has started.
    if (interruptRequested())
        return kExitInterrupted;  // nothing started yet
    const ServiceReply started = askService(startRequest);
    if (!started.done()) {
        complain(refusal(started, options.language));
        return kExitProblem;
    }
    // An accepted start carries the validation number as its data.
    const QString number = started.data;
    std::printf("%s\n", qPrintable(Validate::tr("Validating %1 as structure %2: validation %3, process number %4")
                                       .arg(QDir::toNativeSeparators(request.dataFile), request.structureCode, number,
                                            QString::number(processNumber))));
    // Flushed so the line appears before the progress view writes.
    std::fflush(stdout);

    ProgressView view(stdout, stdoutIsTerminal());
    const QueueWatch queue(QFileInfo(request.sentFile).size());
    QElapsedTimer sinceStart;
    sinceStart.start();
    for (;;) {
        // Checked before each poll, so Ctrl-C leads to a cancel rather than another request.
        if (interruptRequested()) {
            view.finish();
            return cancelRunning(number, rows);
        }
        const ServiceReply reply = askService(QStringLiteral("140|") + number);
        if (!reply.reached) {
            view.finish();
            complain(Validate::tr("the service stopped during validation %1").arg(number));
            return kExitProblem;
        }
        // "98" means the validation is no longer registered before reaching 100 percent.
        if (reply.status == QLatin1String("98")) {
            view.finish();
            complain(endedWithoutRowsMessage(number));
            return kExitProblem;
        }
        const Progress progress = progressOf(jsonOf(reply));
        // The queue watch judges, from the progress and the time since start, whether to show the
        // run as waiting.
        if (queue.waiting(progress, sinceStart.elapsed()))
            view.showWaiting();
        else
            view.show(progress);
        // The 100 percent progress is shown before the loop ends.
        if (progress.percent == 100)
            break;
        pause(kPollIntervalMs);
    }
    view.finish();
    // From here on, Ctrl-C is no longer caught, as the run has ended.
    releaseInterrupt();

    const ServiceReply summaryReply = askService(QStringLiteral("150|") + number);
    // The number can also disappear between the final poll and the summary request.
    if (summaryReply.status == QLatin1String("98")) {
        complain(endedWithoutRowsMessage(number));
        return kExitProblem;
    }
    if (!summaryReply.done()) {
        complain(refusal(summaryReply, options.language));
        return kExitProblem;
    }
    const QJsonObject summary = jsonOf(summaryReply);
    // The line and error counts come from the summary's "control" object.
    const Progress final = progressOf(summary.value(QStringLiteral("control")).toObject());

    RunReport report;
    report.dataFile = QDir::toNativeSeparators(request.dataFile);
    report.structureCode = request.structureCode;
    report.validationNumber = number;
    report.processNumber = processNumber;
    report.ruc = options.ruc;
    report.sector = options.sector;
    report.size = options.size;
    report.lines = final.lines;
    report.errors = final.errors;
    report.summary
        = readableSummary(summaryEntries(summary), request.definition, request.structureCode, options.language);
    report.rows = readRunRows(request.dbPath, request.structureCode, processNumber);
    report.language = options.language;
    report.encodingNote = request.encodingNote;
    // Can start trial validations, which catch Ctrl-C on their own.
    addDetails(options, request, &report);
    std::printf("\n%s", qPrintable(formatReport(report, options.shownFindings)));
    const bool exported = exportFindings(options, report);
    std::fflush(stdout);
    // Rows are removed only when the report read them and every export succeeded; otherwise they
    // stay for a rerun.
    if (report.rows.error.isEmpty() && exported)
        removeRowsUnlessKept(rows);
    else
        complain(Validate::tr("the run's rows stay in the database (process number %1), as the report or an export "
                              "is incomplete")
                     .arg(processNumber));

    // The service forgets the validation only after its rows have been dealt with.
    askService(QStringLiteral("160|") + number);
    std::fflush(stdout);

    // A problem wins; otherwise findings or a nonzero error count gives kExitFindings, and
    // kExitClean needs both to be absent.
    if (!report.rows.error.isEmpty() || !exported)
        return kExitProblem;
    return report.rows.findings.isEmpty() && report.errors == 0 ? kExitClean : kExitFindings;
}

int runCheckDefinition(const ClientOptions& options)
{
    const QString path = options.arguments.first();
    const LoadedDefinition loaded = loadDefinition(path);
    if (!loaded.error.isEmpty()) {
        complain(loaded.error);
        return kExitProblem;
    }
    QJsonObject definition = loaded.object;
    // --structure overrides the definition's "codigo" for the check.
    if (!options.structureCode.isEmpty())
        definition.insert(QStringLiteral("codigo"), options.structureCode);
    const QString dbPath = databasePathIn(options.installDir);
    CatalogueFacts catalogue;
    // Without a database the check runs with no catalogue facts, and the reason is kept for the
    // note below.
    if (QFileInfo::exists(dbPath))
        catalogue = readCatalogueFacts(dbPath);
    else
        catalogue.error = Validate::tr("no database at %1").arg(QDir::toNativeSeparators(dbPath));

    const QList<DefinitionProblem> problems = checkDefinition(definition, catalogue);
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto say = [&shownPath](const QString& text) {
        std::printf("%s: %s\n", qPrintable(shownPath), qPrintable(text));
    };
    for (const DefinitionProblem& problem : problems)
        say(problemLine(problem));
    // The note comes after the problems it applies to.
    if (!catalogue.read)
        say(Validate::tr("the code lists (\"pr\") and patterns (\"pt\") were not checked: %1 (give --install DIR)")
                .arg(catalogue.error));
    if (problems.isEmpty()) {
        say(Validate::tr("no problems found"));
        return kExitClean;
    }
    // Singular and plural forms of the count.
    say(problems.size() == 1 ? Validate::tr("1 problem found")
                             : Validate::tr("%1 problems found").arg(problems.size()));
    return kExitFindings;
}

int runVersion(const ClientOptions&)
{
    // The version string is the OVANZA_VERSION macro.
    std::printf("ovanza-client %s\n", OVANZA_VERSION);
    return kExitClean;
}
