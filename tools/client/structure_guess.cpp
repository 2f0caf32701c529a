/*
 * Checks whether a file whose lines mostly have findings fits another structure with the same
 * column count, by running trial validations on the service. guessStructure copies the first
 * kTrialLines lines into a temporary file. For each candidate with a demo definition it runs
 * runTrial, which sets the employer values with an unused process number, starts the validation,
 * waits for it, reads and deletes its rows, and forgets it. All trials share one clock and
 * kTrialBudgetMs. clearlyBetter keeps the candidates with the fewest lines with findings when that
 * count is at most half the file's own, and structureHintText puts the result into words.
 */
#include "structure_guess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>

#include "definition.h"
#include "facts/structure_table.h"
#include "platform.h"
#include "service_link.h"

namespace {

// Translation context for this file's messages.
class StructureGuessText {
    Q_DECLARE_TR_FUNCTIONS(StructureGuessText)
};

constexpr int kPollMs = 50;

int linesWithFindings(const QList<StoredFinding>& findings, int upToLine)
{
    QSet<int> lines;
    for (const StoredFinding& f : findings) {
        if (f.line <= upToLine)
            lines.insert(f.line);
    }
    return int(lines.size());
}

// Copies the first kTrialLines lines of `source` into `target`; returns
// how many it copied.
int copyFirstLines(const QString& source, QFile& target)
{
    QFile file(source);
    // An unreadable source gives 0, and guessStructure then gives up.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int lines = 0;
    // readLine keeps each line's end, so the copied lines are unchanged.
    while (lines < kTrialLines && !file.atEnd()) {
        target.write(file.readLine());
        ++lines;
    }
    // Flushed so that the service, reading the file by name, sees every line.
    target.flush();
    return lines;
}

// Polls validation `number` until it has finished (true) or is gone (false,
// leaving no rows). Cancels it once the trials' time is up or Ctrl-C was
// pressed, and waits on until it has ended either way, so that a run that
// finished before the cancel reached it is known and its rows deleted.
bool waitForTrial(const QString& number, const QElapsedTimer& clock)
{
    QElapsedTimer sinceCancel;
    for (;;) {
        const ServiceReply progress = askService(QStringLiteral("140|") + number);
        // An unreached service or a "98" reply means the run left nothing to read.
        if (!progress.reached || progress.status == QLatin1String("98"))
            return false;
        // The finished check comes before the cancel logic, so a run that reached 100 despite the
        // cancel is reported as finished and its rows get deleted.
        if (QJsonDocument::fromJson(progress.data.toLatin1()).object().value(QStringLiteral("avance")).toInt() == 100)
            return true;
        // sinceCancel stays invalid until the cancel is sent, so the cancel goes out only once,
        // when the shared clock passes the budget or an interrupt is asked for.
        if (!sinceCancel.isValid() && (clock.elapsed() > kTrialBudgetMs || interruptRequested())) {
            askService(QStringLiteral("120|") + number);
            sinceCancel.start();
        }
        // After the cancel, waits up to another kTrialBudgetMs for the run to end, then gives up.
        if (sinceCancel.isValid() && sinceCancel.elapsed() > kTrialBudgetMs)
            return false;
        QThread::msleep(kPollMs);
    }
}

// One trial validation: the demo definition of `structureCode` on the file
// at `path`, as process `processNumber`. The lines with findings, or -1
// with `failure` set.
int runTrial(const GuessRequest& request, const QString& structureCode, const QString& path, int processNumber,
             int upToLine, const QElapsedTimer& clock, QString* failure)
{
    const LoadedDefinition loaded = loadDefinition(demoDefinitionPath(request.demoDir, structureCode));
    if (!loaded.error.isEmpty()) {
        *failure = loaded.error;
        return -1;
    }
    // The definition now points at the trial file and names the candidate structure.
    const QJsonObject definition = completeDefinition(loaded.object, path, structureCode);
    // Employer values are bound to this trial's process number before its validation starts.
    if (!askService(QStringLiteral("110|%1|%2").arg(request.employerValues).arg(processNumber)).done()) {
        *failure = StructureGuessText::tr("the service refused the employer values");
        return -1;
    }
    const ServiceReply started = askService(validationRequest(definition));
    if (!started.done()) {
        *failure = StructureGuessText::tr("the service refused the validation: \"%1\"").arg(started.text);
        return -1;
    }
    const QString number = started.data;
    if (!waitForTrial(number, clock)) {
        *failure = interruptRequested() ? StructureGuessText::tr("interrupted")
                                        : StructureGuessText::tr("it took too long and was cancelled");
        return -1;
    }
    // Rows are read before they are removed. Removal and forget happen even when the read failed,
    // and a removal failure is reported before a read error.
    const RunRows rows = readRunRows(request.dbPath, structureCode, processNumber);
    const RemovedRows removed = removeRunRows(request.dbPath, structureCode, processNumber);
    askService(QStringLiteral("160|") + number);
    if (!removed.ok) {
        *failure = StructureGuessText::tr("its rows (process number %1) could not be deleted: %2")
                       .arg(QString::number(processNumber), removed.error);
        return -1;
    }
    if (!rows.error.isEmpty()) {
        *failure = rows.error;
        return -1;
    }
    // Counted only up to the lines tried, the same limit as the file's own count, so the two
    // compare.
    return linesWithFindings(rows.findings, upToLine);
}

}  // namespace

bool mostLinesHaveFindings(const QList<StoredFinding>& findings, qint64 lines)
{
    // Needs strictly more than half: with 10 lines, 6 lines with findings are needed. INT_MAX
    // counts every line.
    return lines > 0 && qint64(linesWithFindings(findings, INT_MAX)) * 2 > lines;
}

QStringList trialStructures(const QString& structureCode)
{
    const StructureFacts* structure = structureFactsByCode(structureCode);
    // An unknown structure code has no candidates.
    if (!structure)
        return {};
    // Candidates share the structure's column count; the structure itself and "011100" are left
    // out.
    QStringList codes = structureCodesWithColumns(structure->columnCount());
    codes.removeAll(structureCode);
    codes.removeAll(QStringLiteral("011100"));
    return codes;
}

QStringList clearlyBetter(const QList<QPair<QString, int>>& linesWithFindings, int ownLines)
{
    int fewest = INT_MAX;
    for (const auto& entry : linesWithFindings)
        fewest = std::min(fewest, entry.second);
    QStringList best;
    // Example: own count 40 and results {A: 15, B: 15, C: 30} give fewest 15; 30 <= 40, so A and B
    // are returned. A fewest of 25 gives 50 > 40, so none.
    if (linesWithFindings.isEmpty() || fewest * 2 > ownLines)
        return best;
    for (const auto& entry : linesWithFindings) {
        if (entry.second == fewest)
            best.append(entry.first);
    }
    return best;
}

StructureGuess guessStructure(const GuessRequest& request)
{
    StructureGuess guess;
    // Only the structures whose definition is at hand can be tried.
    QStringList candidates;
    for (const QString& code : trialStructures(request.structureCode)) {
        if (QFileInfo::exists(demoDefinitionPath(request.demoDir, code)))
            candidates.append(code);
    }
    if (candidates.isEmpty())
        return guess;
    // XXXXXX is replaced by a unique name, and the file is removed when this object goes out of
    // scope.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ovanza-trial-XXXXXX.txt"));
    if (!file.open())
        return guess;
    guess.linesTried = copyFirstLines(request.sentFile, file);
    // The file is closed so the service reads complete content; its name stays usable for the
    // trials.
    file.close();
    if (guess.linesTried == 0)
        return guess;
    // The own count is limited to the same lines tried.
    guess.ownLinesWithFindings = linesWithFindings(request.findings, guess.linesTried);

    QElapsedTimer clock;
    clock.start();
    QList<QPair<QString, int>> results;
    int processNumber = request.processNumber;
    for (const QString& code : candidates) {
        // The budget is checked before each trial; the remaining candidates are skipped once it is
        // spent.
        if (interruptRequested() || clock.elapsed() > kTrialBudgetMs)
            break;
        // Steps on from the run's own process number, wrapping INT_MAX to 1, until a number unused
        // for this candidate's structure is found; 41 becomes 42 if 42 is free.
        do
            processNumber = processNumber == INT_MAX ? 1 : processNumber + 1;
        while (!processNumberUnused(request.dbPath, code, processNumber));
        QString failure;
        const int lines = runTrial(request, code, file.fileName(), processNumber, guess.linesTried, clock, &failure);
        if (lines < 0 && !interruptRequested())
            guess.failures.append(StructureGuessText::tr("the trial as %1 failed: %2").arg(code, failure));
        else
            results.append({code, lines});
    }
    guess.likelyStructures = clearlyBetter(results, guess.ownLinesWithFindings);
    for (const auto& result : results) {
        // The count shown in the hint is the first best structure's.
        if (!guess.likelyStructures.isEmpty() && result.first == guess.likelyStructures.first())
            guess.likelyLinesWithFindings = result.second;
    }
    return guess;
}

QString structureHintText(const StructureGuess& guess, const QString& structureCode, Language language)
{
    if (guess.likelyStructures.isEmpty())
        return QString();
    const bool es = language == Language::Spanish;
    QStringList named;
    for (const QString& code : guess.likelyStructures) {
        const StructureFacts* structure = structureFactsByCode(code);
        // A known structure is named with its records text in the chosen language; an unknown one
        // only by its code.
        named.append(structure ? QStringLiteral("%1 (%2)").arg(code, inLanguage(structure->records, language)) : code);
    }
    const QString which = named.join(es ? QStringLiteral(" o ") : QStringLiteral(" or "));
    const QString first = guess.likelyStructures.first();
    // .arg(which, structureCode) fills %1 and %2, so %2 is used twice, and the four single
    // arguments fill %3 to %6.
    if (es)
        return QStringLiteral("Casi todas las líneas tienen hallazgos: el archivo parece de la estructura %1, no de la "
                              "%2. De sus primeras %3 líneas, %4 tienen hallazgos como %2 y %5 como %6. Valídelo con "
                              "--structure %6.")
            .arg(which, structureCode)
            .arg(guess.linesTried)
            .arg(guess.ownLinesWithFindings)
            .arg(guess.likelyLinesWithFindings)
            .arg(first);
    return QStringLiteral("Most lines have findings: the file seems to be structure %1, not %2. Of its first %3 lines, "
                          "%4 have findings as %2 and %5 as %6. Validate it with --structure %6.")
        .arg(which, structureCode)
        .arg(guess.linesTried)
        .arg(guess.ownLinesWithFindings)
        .arg(guess.likelyLinesWithFindings)
        .arg(first);
}
