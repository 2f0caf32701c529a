#pragma once
// What validate needs before it talks to the service: the user's file
// checked as text, its encoding handled, the structure definition read,
// completed and checked, the installation's database found, and the
// export paths known to be writable.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QTemporaryFile>
#include <memory>

#include "cli/options.h"

struct Request {
    QString dataFile;       // absolute path of the user's file
    QString sentFile;       // the file the service reads: dataFile, or its Latin-1 copy
    std::unique_ptr<QTemporaryFile> latin1Copy;  // removed when the request ends
    QString encodingNote;   // one line on how the encoding was handled
    QString structureCode;
    QString definitionPath;
    QJsonObject definition; // with "path" filled in
    QString dbPath;
    qint64 sentSize = -1;   // the sent file's size and time of change when it was sent
    QDateTime sentModified;
};

// Fills `request` from `options` and the user's file; false, having said
// why on standard error, when the validation cannot be sent.
bool prepare(const ClientOptions& options, Request* request);

// False, having said why, when one of the export files (--csv, --json,
// --html) cannot be written: its folder is missing or may not be written,
// or the path is a folder. Nothing is written.
bool exportPathsWritable(const ClientOptions& options);

// True when the file the service read still has the size and time of
// change it had when it was sent.
bool sentFileUnchanged(const Request& request);
