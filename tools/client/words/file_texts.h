#pragma once
// The client's words for a file it cannot read or write, in the language
// installed. The system's own error text (QFileDevice::errorString, in the
// system's language) is turned into what happened and what to do, and kept
// after it as the detail.

#include <QString>

// "cannot read PATH: WHY", `why` in the client's own words.
QString cannotReadText(const QString& path, const QString& why);
// "cannot write PATH: WHY", `why` in the client's own words.
QString cannotWriteText(const QString& path, const QString& why);

// What the system's text `systemText` for reading (`writing` false) or
// writing the file at `path` means, and what to do, followed by the
// system's text: "it does not exist; check the name and the folder (the
// system says: "No such file or directory")".
QString fileProblemText(const QString& path, const QString& systemText, bool writing);

// "cannot read PATH: " and fileProblemText for reading.
QString cannotReadFileText(const QString& path, const QString& systemText);
// "cannot write PATH: " and fileProblemText for writing.
QString cannotWriteFileText(const QString& path, const QString& systemText);
