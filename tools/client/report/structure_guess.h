#pragma once
// A file validated as the wrong structure of the same width (a 011700 file
// sent as 013000: both have five columns) passes the column count and fails
// nearly every line. When most lines of a file have findings, the client
// validates the file's first lines as each other structure of that width
// (trial validations with process numbers of their own, whose rows it
// deletes again) and names the structure that fits clearly better.

#include <QList>
#include <QString>
#include <QStringList>

#include "words/explanations.h"
#include "facts/atomic_validation.h"
#include "rows/run_rows.h"

// The first lines of the file that the trials validate.
constexpr int kTrialLines = 300;
// The time all trials together may take.
constexpr int kTrialBudgetMs = 30000;

struct GuessRequest {
    QString sentFile;          // the file the service read
    QString structureCode;     // the structure it was validated as
    QString demoDir;           // holds definitions/<code>.json of the other structures
    QString dbPath;
    EmployerFields employer;    // the run's; each trial binds a process number of its own
    QList<int> linesWithFindings;  // the run's lines with findings, up to kTrialLines, in order
};

// How the first lines fared as each structure.
struct StructureGuess {
    int linesTried = 0;
    int ownLinesWithFindings = 0;       // as the structure they were validated as
    QStringList likelyStructures;       // the structures that fit clearly better, best first
    int likelyLinesWithFindings = 0;    // as those
    QStringList failures;               // trials that could not be run or cleaned up, in words
};

// Whether most of `lines` lines have a finding.
bool mostLinesHaveFindings(qint64 linesWithFindings, qint64 lines);

// The structures to try for a file of `structureCode`: the others with its
// column count, except those whose rule keeps a value for later
// validations (011100 leaves the start of its latest period to 013100).
QStringList trialStructures(const QString& structureCode);

// The structures that fit clearly better: those with the fewest lines with
// findings, when that is at most half of `ownLines`; none otherwise.
QStringList clearlyBetter(const QList<QPair<QString, int>>& linesWithFindings, int ownLines);

// Runs the trials against the service, one structure after another, each
// with the demo definition of its structure (a structure without one is
// not tried); nothing when there is no structure to try or the file has no
// lines. Ctrl-C, when caught, or the end of kTrialBudgetMs cancels the
// running trial and stops them.
StructureGuess guessStructure(const GuessRequest& request);

// The hint for the report, in words: "the file seems to be 011700 (work at
// other companies' establishments), not 013000: ..."; empty when no
// structure fits clearly better.
QString structureHintText(const StructureGuess& guess, const QString& structureCode, Language language);
