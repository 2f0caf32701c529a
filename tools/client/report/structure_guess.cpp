/*
 * Validates the first lines of a file as each other structure of the same width to name the
 * structure that fits better. guessStructure picks the candidates that have a demo definition,
 * copies up to kTrialLines lines into a temporary file, and runs one trial per candidate through
 * runTrial. Each trial starts a validation with its own process number, waits for it, reads its
 * rows, deletes them and counts the lines with findings. One clock started before the first trial
 * bounds all trials together. clearlyBetter picks the winners and structureHintText puts them into
 * words.
 */
#include "report/structure_guess.h"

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

#include "input/definition.h"
#include "facts/structure_table.h"
#include "platform/platform.h"
#include "rows/process_number.h"
#include "session/service_session.h"

namespace {

// Has no members; it only gives tr() the translation context "StructureGuessText".
class StructureGuessText {
    Q_DECLARE_TR_FUNCTIONS(StructureGuessText)
};

// How often, in milliseconds, the wait asks whether the trial has ended or must stop.
constexpr int kPollMs = 50;

// Counts distinct lines: several rows of one line count once, and lines past `upToLine` are
// ignored.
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
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int lines = 0;
    // readLine keeps each line's ending, so the lines are copied byte for byte; it stops at
    // kTrialLines or at the end of the file.
    while (lines < kTrialLines && !file.atEnd()) {
        target.write(file.readLine());
        ++lines;
    }
    target.flush();
    return lines;
}

// Cancels the trial once the trials' time is up or Ctrl-C was pressed.
bool trialMustStop(const QElapsedTimer& clock)
{
    // The clock is shared by all trials, so the budget runs from the start of the first trial, not
    // of each.
    return clock.elapsed() > kTrialBudgetMs || interruptRequested();
}

// Waits until the trial has finished (true) or is gone (false, leaving no
// rows). Once it must stop, cancels it and waits on until it has ended
// either way, so that a run that finished before the cancel reached it is
// known and its rows deleted.
bool waitForTrial(const ServiceSession& session, const QElapsedTimer& clock)
{
    // Without an interruption a trial counts only when it finished; any other end leaves no rows
    // to read.
    const RunOutcome outcome = session.waitForEnd(kPollMs, nullptr, [&clock] { return trialMustStop(clock); });
    if (outcome.kind != RunOutcome::Interrupted)
        return outcome.kind == RunOutcome::Finished;
    // After a cancel, only a run that finished before the cancel reached it counts, so its rows
    // are read and deleted like any other.
    return session.cancel(kTrialBudgetMs).kind == CancelOutcome::FinishedFirst;
}

// One trial validation: the demo definition of `structureCode` on the file
// at `path`. The lines with findings, or -1 with `failure` set.
int runTrial(const GuessRequest& request, const QString& structureCode, const QString& path, int upToLine,
             const QElapsedTimer& clock, QString* failure)
{
    const LoadedDefinition loaded = loadDefinition(demoDefinitionPath(request.demoDir, structureCode));
    if (!loaded.error.isEmpty()) {
        *failure = loaded.error;
        return -1;
    }
    const BoundStart start = startBoundValidation(
        request.employer, definitionJson(completeDefinition(loaded.object, path, structureCode)),
        [&] { return chooseProcessNumber(request.dbPath, structureCode); });
    if (start.outcome.kind != StartOutcome::Accepted) {
        *failure = StructureGuessText::tr("the service refused the validation: \"%1\"").arg(start.outcome.replyText);
        return -1;
    }
    const int processNumber = start.processNumber;
    const ServiceSession session(start.outcome.number);
    if (!waitForTrial(session, clock)) {
        *failure = interruptRequested() ? StructureGuessText::tr("interrupted")
                                        : StructureGuessText::tr("it took too long and was cancelled");
        return -1;
    }
    const RunRows rows = readRunRows(request.dbPath, structureCode, processNumber);
    // The expected counts go to the deletion only when the rows were read; a storedRecords of -1
    // (no result table) counts as 0.
    const ExpectedRows expected{rows.findings.size(), std::max(rows.storedRecords, 0)};
    const RemovedRows removed = removeRunRows(request.dbPath, structureCode, processNumber,
                                              rows.error.isEmpty() ? &expected : nullptr);
    session.forget();
    // A failed deletion is reported before a read error so that the process number left in the
    // database is named.
    if (!removed.ok) {
        *failure = StructureGuessText::tr("its rows (process number %1) could not be deleted: %2")
                       .arg(QString::number(processNumber), removed.error);
        return -1;
    }
    if (!rows.error.isEmpty()) {
        *failure = rows.error;
        return -1;
    }
    return linesWithFindings(rows.findings, upToLine);
}

}  // namespace

bool mostLinesHaveFindings(qint64 linesWithFindings, qint64 lines)
{
    // Strictly more than half: of 100 lines, 50 with findings gives false and 51 gives true; no
    // lines gives false.
    return lines > 0 && linesWithFindings * 2 > lines;
}

QStringList trialStructures(const QString& structureCode)
{
    const StructureFacts* structure = structureFactsByCode(structureCode);
    if (!structure)
        return {};
    // An unknown structure has nothing to try; the structure itself and 011100 are removed from
    // those of its width.
    QStringList codes = structureCodesWithColumns(structure->columnCount());
    codes.removeAll(structureCode);
    codes.removeAll(QStringLiteral("011100"));
    return codes;
}

QStringList clearlyBetter(const QList<QPair<QString, int>>& linesWithFindings, int ownLines)
{
    // INT_MAX is left only for an empty list, which the next check returns on.
    int fewest = INT_MAX;
    for (const auto& entry : linesWithFindings)
        fewest = std::min(fewest, entry.second);
    QStringList best;
    // At most half: with ownLines 280, a fewest of 140 passes and 141 gives none. Every structure
    // tied at the fewest is kept, in trial order.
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
    // QTemporaryFile replaces the Xs with a unique name and removes the file when it goes out of
    // scope at any return.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ovanza-trial-XXXXXX.txt"));
    if (!file.open())
        return guess;
    guess.linesTried = copyFirstLines(request.sentFile, file);
    // Closed so that all copied bytes are in the file before the service reads it; the name stays
    // valid until the object is destroyed.
    file.close();
    if (guess.linesTried == 0)
        return guess;
    // Only the run's own lines within the copied range count, so both sides are measured on the
    // same lines.
    guess.ownLinesWithFindings = int(std::count_if(request.linesWithFindings.cbegin(), request.linesWithFindings.cend(),
                                                   [&guess](int line) { return line <= guess.linesTried; }));

    QElapsedTimer clock;
    clock.start();
    QList<QPair<QString, int>> results;
    for (const QString& code : candidates) {
        // Checked before each trial; a trial already running is stopped by trialMustStop instead.
        if (interruptRequested() || clock.elapsed() > kTrialBudgetMs)
            break;
        QString failure;
        const int lines = runTrial(request, code, file.fileName(), guess.linesTried, clock, &failure);
        if (lines < 0 && !interruptRequested())
            guess.failures.append(StructureGuessText::tr("the trial as %1 failed: %2").arg(code, failure));
        else
            results.append({code, lines});
    }
    guess.likelyStructures = clearlyBetter(results, guess.ownLinesWithFindings);
    for (const auto& result : results) {
        // The count is taken for the first structure, the one the hint tells the user to pass with
        // --structure.
        if (!guess.likelyStructures.isEmpty() && result.first == guess.likelyStructures.first())
            guess.likelyLinesWithFindings = result.second;
    }
    return guess;
}

QString structureHintText(const StructureGuess& guess, const QString& structureCode, Language language)
{
    if (guess.likelyStructures.isEmpty())
        return QString();
    // Both languages use the same arg() chain: the first call fills %1 and %2, each later call
    // fills the lowest remaining number, and the last fills both places of %6. With which
    // "011700", code "013000", 300, 280, 20 and first "011700", %6 is "011700".
    const bool es = language == Language::Spanish;
    QStringList named;
    for (const QString& code : guess.likelyStructures) {
        const StructureFacts* structure = structureFactsByCode(code);
        named.append(structure ? QStringLiteral("%1 (%2)").arg(code, inLanguage(structure->records, language)) : code);
    }
    const QString which = named.join(es ? QStringLiteral(" o ") : QStringLiteral(" or "));
    const QString first = guess.likelyStructures.first();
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
