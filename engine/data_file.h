#pragma once
// Opening a data file for reading; one implementation per platform
// (data_file_posix.cpp, data_file_windows.cpp).
//
// The path is named by the client and read later than it was checked, so
// whatever is at the path by then is opened without waiting (a FIFO with no
// writer would block the open for ever) and checked on the opened file
// itself: only a regular file is read, never a FIFO, a device or a folder.

#include <QFile>
#include <QString>
#include <functional>
#include <memory>

// Opens the regular file at `path` into `file` (read-only). False, with
// `error` saying why, when it cannot be opened or is no regular file.
bool openRegularFile(const QString& path, QFile& file, QString& error);

// Makes the object a run reads its data file through, before
// openRegularFile() opens it: a plain QFile unless a test hands the run a
// QFile of its own, whose reads fail where the test says.
using DataFileMaker = std::function<std::unique_ptr<QFile>()>;
