#pragma once
// The files of a month: the paths given on the command line (files, and
// folders meaning their regular files), each file's structure, recognised
// from its name or its content, and the order in which they are validated.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "words/language.h"

// How a file's structure was found.
enum class Recognition {
    Forced,        // --structure CODE for every file
    Named,         // --as CODE=FILE
    FileName,      // a structure code in the file's name
    Columns,       // the only structure with the column count of its lines
    Trial,         // the structure of that width whose trial on its first lines had the fewest findings
    NotRecognised  // none: `problem` says why
};

struct MonthFile {
    QString path;           // absolute, as found
    QString structureCode;  // empty when not recognised
    Recognition recognition = Recognition::NotRecognised;
    QString problem;        // why it is not recognised or cannot be read, in words
};

// The files that `paths` name: a file as it is, a folder's regular files
// that are not hidden and not one of the month's own outputs (index.html,
// month.json), in name order. Each absolute path once. A path that is
// neither a file nor a folder is added to `missing`.
QStringList filesOfPaths(const QStringList& paths, QStringList* missing);

// The structure code that the file name holds as six digits of their own
// ("planilla_011100_nov.txt"); empty when it holds none or several
// different ones.
QString structureCodeInName(const QString& fileName);

// The column count ('|' per line) most of the first `lines` lines with text
// have; -1 when the file cannot be read (the system's text in
// `systemError`), 0 when it has no such line.
int commonColumnCount(const QString& path, int lines, QString* systemError = nullptr);

// The line widths the structures have, from their table.
QStringList structuresOfWidth(int columns);

// Lines with findings per structure tried on a file's first lines, for a
// width shared by several structures.
// Sets `linesTried` to the lines tried and `failure` to why a trial failed.
using TrialRunner = std::function<QMap<QString, int>(const QString& path, const QStringList& codes,
                                                     int* linesTried, QString* failure)>;

// Recognises the structure of the file at `path`: the code in its name,
// else the column count of its lines, else the trial of the structures of
// that width (`trial`); `file.problem` says why when none fits.
MonthFile recogniseFile(const QString& path, const TrialRunner& trial);

// Sorts `files` into the order they are validated in: by structure code (so
// that 011100, whose latest period start the service carries to 013100,
// comes before 013100), then by path; files not recognised last.
void sortForValidation(QList<MonthFile>* files);

// The folder the month's reports go to when --out is not given: beside the
// first path, named "<name>-reports" ("<name>-informes" in Spanish) after
// a folder, "<folder>-reports" after a file's folder.
QString defaultOutDir(const QStringList& paths, Language language);

// "file name", "column count", ... in the language installed.
QString recognitionText(Recognition recognition);
// "file name", as month.json names it: "option", "per-file", "name", "columns", "trial", "none".
QString recognitionKey(Recognition recognition);
