// validate PATH...: a month's files, folders or several files, in one run:
// each file recognised, validated in an order that keeps the service's
// carried date meaningful, its reports written into one folder, and the
// month's table, index page and month.json.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

#include "cli/commands.h"
#include "facts/installation.h"
#include "facts/structure_table.h"
#include "month/month_files.h"
#include "month/month_report.h"
#include "platform/platform.h"
#include "render/atomic_file.h"
#include "report/structure_guess.h"

namespace {

// Only a translation context for the tr() calls of this file.
class Month {
    Q_DECLARE_TR_FUNCTIONS(Month)
};

// A usage problem of a month's command line, before anything is sent; empty when there is none.
QString monthUsageProblem(const ClientOptions& options)
{
    // A month's run sets the HTML, CSV and JSON paths itself for every file in validateFile, so
    // these options are refused.
    if (!options.csvFile.isEmpty() || !options.jsonFile.isEmpty() || !options.htmlFile.isEmpty())
        return Month::tr("--csv, --json and --html name one file's reports; a month's reports go into --out DIR");
    if (!options.definitionFile.isEmpty())
        return Month::tr("--definition names one file's structure; validate a month's files with the "
                         "installation's definitions");
    // --structure is only checked here to name a known structure; recognised() then applies it to
    // every file.
    if (!options.structureCode.isEmpty() && !structureFactsByCode(options.structureCode))
        return Month::tr("no structure has the code \"%1\"").arg(options.structureCode);
    return QString();
}

// The structures named per file (--as CODE=FILE), by absolute path; a
// usage problem in `problem`.
QMap<QString, QString> namedStructures(const QStringList& namings, QString* problem)
{
    QMap<QString, QString> named;
    for (const QString& naming : namings) {
        // The naming is split at the first '=': "010400=a=b.txt" gives the code 010400 and the
        // path "a=b.txt". A naming without '=' leaves the path empty and is refused.
        const QString code = naming.section(QLatin1Char('='), 0, 0);
        const QString path = naming.section(QLatin1Char('='), 1);
        if (!structureFactsByCode(code) || path.isEmpty()) {
            *problem = Month::tr("--as takes CODE=FILE with a structure code, not \"%1\"").arg(naming);
            // One bad naming discards every naming and overwrites any problem the caller had
            // already put in `problem`.
            return {};
        }
        // Keyed by absolute path, so a later naming of the same file replaces an earlier one.
        named.insert(QFileInfo(path).absoluteFilePath(), code);
    }
    return named;
}

// The trial among the structures of one width, run by the service.
TrialRunner serviceTrial(const ClientOptions& options)
{
    // Captures `options` by reference, so the runner must not be called after those options are
    // gone; recognised() uses it only within its own call.
    return [&options](const QString& path, const QStringList& codes, int* linesTried, QString* failure) {
        GuessRequest request;
        request.sentFile = path;
        request.demoDir = options.demoDir;
        request.dbPath = databasePathIn(options.installDir);
        request.employer = EmployerFields{options.ruc, options.sector, options.size, 0};
        // 011100 leaves the start of its latest period to the next 013100: never a trial.
        QStringList tried = codes;
        tried.removeAll(QStringLiteral("011100"));
        const TrialResults trials = runTrials(request, tried);
        *linesTried = trials.linesTried;
        *failure = trials.failures.join(QStringLiteral("; "));
        // Each pair in linesWithFindings becomes one entry of the returned map; a repeated key
        // keeps the last pair.
        QMap<QString, int> lines;
        for (const auto& result : trials.linesWithFindings)
            lines.insert(result.first, result.second);
        return lines;
    };
}

// Decides each path's structure with a fixed precedence: --structure for every file, then an --as
// naming of that path, then recogniseFile(), which may run trials with the service. The list is
// then sorted by sortForValidation(), and runMonth validates in that order.
QList<MonthFile> recognised(const ClientOptions& options, const QStringList& paths,
                            const QMap<QString, QString>& named)
{
    QList<MonthFile> files;
    const TrialRunner trial = serviceTrial(options);
    for (const QString& path : paths) {
        MonthFile file;
        file.path = path;
        if (!options.structureCode.isEmpty()) {
            file.structureCode = options.structureCode;
            file.recognition = Recognition::Forced;
        } else if (named.contains(path)) {
            file.structureCode = named.value(path);
            file.recognition = Recognition::Named;
        } else {
            // recogniseFile returns the whole MonthFile. An empty structure code in it is what
            // runMonth lists as not recognised.
            file = recogniseFile(path, trial);
        }
        files.append(file);
    }
    sortForValidation(&files);
    return files;
}

// The reports' paths of `file` in `outDir`: its name without the
// extension, made unique among the month's with "-2", "-3".
QString reportBase(const QString& outDir, const MonthFile& file, QSet<QString>* taken)
{
    // completeBaseName drops only the last extension: "pay.v1.txt" gives "pay.v1". Two files named
    // "pay.txt" in different folders give "pay" and then "pay-2". `taken` must be shared across
    // the whole month for the names to stay unique.
    const QString stem = QFileInfo(file.path).completeBaseName();
    QString name = stem;
    for (int n = 2; taken->contains(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    taken->insert(name);
    return QDir(outDir).filePath(name);
}

// Validates one recognised file with its reports in `outDir`.
MonthEntry validateFile(const ClientOptions& options, const MonthFile& file, const QString& base,
                        const QString& label, const QMap<QString, QString>& validatedFiles, int* status)
{
    // Runs the single-file validation on a copy of the options narrowed to this file: its path,
    // its structure and the three report paths under `base`.
    MonthEntry entry;
    entry.file = file;
    ClientOptions one = options;
    one.arguments = QStringList{file.path};
    one.structureCode = file.structureCode;
    one.htmlFile = base + QStringLiteral(".html");
    one.csvFile = base + QStringLiteral(".csv");
    one.jsonFile = base + QStringLiteral(".json");
    MonthMember member;
    member.label = label;
    member.validatedFiles = validatedFiles;
    *status = runValidate(one, &member);
    entry.validationNumber = member.validationNumber;
    entry.carriedDate = member.carriedDate;
    entry.lines = member.lines;
    entry.findings = member.findings;
    entry.records = member.records;
    entry.findingsByCode = member.findingsByCode;
    // Interrupted is checked first, so a cancelled file is never listed as not validated. Report
    // paths are kept only when the reports were written and the status is not kExitProblem;
    // kExitClean then means no findings, and any other such status means findings.
    if (*status == kExitInterrupted) {
        entry.outcome = FileOutcome::Interrupted;
    } else if (member.reported && *status != kExitProblem) {
        entry.outcome = *status == kExitClean ? FileOutcome::NoFindings : FileOutcome::Findings;
        entry.htmlReport = one.htmlFile;
        entry.csvReport = one.csvFile;
        entry.jsonReport = one.jsonFile;
        entry.invalidLines = member.invalidFile;
        entry.validLines = member.validFile;
    } else {
        entry.outcome = FileOutcome::NotValidated;
    }
    return entry;
}

// Writes index.html and month.json into `outDir`; false, having said why, when one cannot be.
bool writeMonthFiles(const QList<MonthEntry>& entries, const CrossChecks& across, const QString& outDir,
                     Language language)
{
    // Both contents are built before anything is written. A failure to write one file does not
    // keep the other from being tried, and each failure is reported through complain().
    bool ok = true;
    const struct {
        QString name;
        QByteArray content;
    } files[] = {{QStringLiteral("index.html"), monthIndexHtml(entries, across, outDir, language)},
                 {QStringLiteral("month.json"), monthJson(entries, across, outDir)}};
    for (const auto& file : files) {
        QString error;
        if (!writeWholeFile(QDir(outDir).filePath(file.name), file.content, &error))
            complain(error), ok = false;
    }
    return ok;
}

}  // namespace

// A validate run is a month's when it names several paths or its one path is a folder; a single
// regular file goes through the single-file validation.
bool isMonthRun(const ClientOptions& options)
{
    return options.command == QLatin1String("validate")
           && (options.arguments.size() > 1 || QFileInfo(options.arguments.value(0)).isDir());
}

int runMonth(const ClientOptions& options)
{
    // Problems are kept in order of precedence: each later check fills `problem` only when it is
    // still empty. namedStructures is the exception, since it replaces an earlier problem on a bad
    // --as.
    QString problem = monthUsageProblem(options);
    const QMap<QString, QString> named = namedStructures(options.structureFor, &problem);
    QStringList missing;
    const QStringList paths = filesOfPaths(options.arguments, &missing);
    if (problem.isEmpty() && !missing.isEmpty())
        problem = Month::tr("no such file or folder: %1").arg(QDir::toNativeSeparators(missing.first()));
    if (problem.isEmpty() && paths.isEmpty())
        problem = Month::tr("no file to validate in %1").arg(options.arguments.join(QStringLiteral(", ")));
    if (!problem.isEmpty()) {
        complain(problem);
        return kExitProblem;
    }
    // The default folder is derived from the paths and the language. Either way the folder is made
    // absolute and cleaned before it is created and used as the base of every report path.
    const QString outDir = QDir::cleanPath(
        QFileInfo(options.outDir.isEmpty() ? defaultOutDir(options.arguments, options.language) : options.outDir)
            .absoluteFilePath());
    if (!QDir().mkpath(outDir)) {
        complain(Month::tr("the folder %1 cannot be created").arg(QDir::toNativeSeparators(outDir)));
        return kExitProblem;
    }
    // The interrupt handler is set before recognition, which may already run trials with the
    // service; the loop below polls interruptRequested() between files.
    catchInterrupt();
    std::printf("%s\n", qPrintable(Month::tr("Files to validate: %1").arg(paths.size())));
    std::fflush(stdout);
    const QList<MonthFile> files = recognised(options, paths, named);

    QList<MonthEntry> entries;
    QSet<QString> taken;
    QMap<QString, QString> validatedFiles;  // validation number -> the file
    bool stopped = false;
    // Every file gets an entry, in the sorted order. An unrecognised file is marked NotRecognised
    // even after a stop. Once a validation is interrupted or an interrupt is requested, each later
    // recognised file is marked Interrupted without being run.
    for (int k = 0; k < files.size(); ++k) {
        const MonthFile& file = files[k];
        MonthEntry entry;
        entry.file = file;
        if (file.structureCode.isEmpty()) {
            entry.outcome = FileOutcome::NotRecognised;
        } else if (stopped || interruptRequested()) {
            entry.outcome = FileOutcome::Interrupted;
            stopped = true;
        } else {
            int status = 0;
            const QString label = Month::tr("file %1 of %2").arg(k + 1).arg(files.size());
            entry = validateFile(options, file, reportBase(outDir, file, &taken), label, validatedFiles, &status);
            stopped = status == kExitInterrupted;
            // The growing map of validation numbers is handed to each later file's run through
            // validateFile.
            if (!entry.validationNumber.isEmpty())
                validatedFiles.insert(entry.validationNumber, file.path);
        }
        entries.append(entry);
    }
    QList<MonthFile> validated;
    for (const MonthEntry& entry : entries) {
        if (entry.outcome == FileOutcome::NoFindings || entry.outcome == FileOutcome::Findings)
            validated.append(entry.file);
    }
    // The cross-file checks see only files that were validated. After a stop they are skipped, and
    // the table and month files get an empty CrossChecks.
    const CrossChecks across = stopped ? CrossChecks() : checkAcrossFiles(validated);
    std::printf("\n%s", qPrintable(monthTable(entries, across, options.shownFindings)));
    const bool written = writeMonthFiles(entries, across, outDir, options.language);
    if (written)
        std::printf("%s\n", qPrintable(Month::tr("The month's reports are in %1 (index.html, month.json)")
                                           .arg(QDir::toNativeSeparators(outDir))));
    std::fflush(stdout);
    // An interrupt decides the exit status even when the month files could not be written.
    // Otherwise a write failure gives kExitProblem, and monthExitStatus judges the entries and the
    // checks.
    if (stopped)
        return kExitInterrupted;
    return written ? monthExitStatus(entries, across) : kExitProblem;
}
