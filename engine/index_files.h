#pragma once
// Where the temporary key-index files live. Each service process keeps
// them in a folder of its own, "ovanza-keys-<pid>-<random>" in the
// temporary folder, that only its user may enter: nobody else can plant,
// read or remove an index there. The random part keeps the folder's name
// from being guessed (and taken) beforehand; the process id tells whose
// folder it is, so that the folder of a service that was killed can be
// recognised and removed by the next one.

#include <QDir>
#include <QString>

// The prefix every index folder name starts with.
extern const QString kIndexFolderPrefix;

// This process's index folder, created on first use in the temporary
// folder; empty when it cannot be created (no index can be made then), and
// tried again on the next call.
QString indexFolder();

// A fresh path in indexFolder() for one index file: 64 random bits from the
// system's generator, ".idx". The file is not created. Empty when there is
// no folder.
QString newIndexFilePath();

// Removes indexFolder() and the files in it, if it was created.
void removeIndexFolder();

// Removes from `dir` the index folders of this user whose process no longer
// runs, with the files in them. Anything else (folders of a running
// process, of another user, links, files, other names) is left alone.
// Returns how many folders were removed.
int removeStaleIndexFolders(const QString& dir = QDir::tempPath());
