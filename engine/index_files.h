#pragma once
// The names of the temporary key-index files. Each validation's index is a
// file "ovanza-idx-<pid>-<random>.idx" in the temporary folder: the random
// part keeps other programs from guessing (and planting) the name of a
// coming index, and the process id tells whose file it is, so that files
// left behind by a service that was killed can be recognised and removed.

#include <QDir>
#include <QString>

// The prefix every index file name starts with.
extern const QString kIndexFilePrefix;

// A fresh path in `dir` for an index file of this process: the prefix, this
// process's id, 64 random bits from the system's generator, ".idx". The
// file is not created.
QString newIndexFilePath(const QString& dir = QDir::tempPath());

// Removes the index files in `dir` whose process no longer runs. Files of a
// running process (this one included) and files whose names do not follow
// the pattern above are left alone. Returns how many files were removed.
int removeStaleIndexFiles(const QString& dir = QDir::tempPath());
