#pragma once
// --split: a data file cut in two, the lines with findings and the rest,
// each byte for byte as in the input (encoding and line ends kept), so that
// together they hold every line of the input once.

#include <QBitArray>
#include <QString>

struct SplitPaths {
    QString invalid;  // FOLDER/NAME.invalid.EXT: the lines with findings
    QString valid;    // FOLDER/NAME.valid.EXT: the others
};

// The two files of `dataFile` in `folder`: its name with ".invalid" or
// ".valid" before its extension.
SplitPaths splitPathsFor(const QString& dataFile, const QString& folder);

// Writes the lines of `dataFile` (line 1 first; a line ends after its
// "\n", the last one may have none) whose numbers are set in
// `withFindings` to `paths.invalid` and the others to `paths.valid`, each
// put in place only when whole; false with `error` set when one cannot be
// written.
bool writeSplit(const QString& dataFile, const QBitArray& withFindings, const SplitPaths& paths, QString* error);
