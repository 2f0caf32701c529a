#pragma once
// The client's words for a file it cannot read or write, in the language
// installed.

#include <QString>

// "cannot read PATH: WHY"
QString cannotReadText(const QString& path, const QString& why);
// "cannot write PATH: WHY"
QString cannotWriteText(const QString& path, const QString& why);
