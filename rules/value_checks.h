#pragma once
// Text predicates shared by the structure rules. No state; safe in any thread.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// Counts occurrences of `sub` in `text`, overlapping ones included
// ("aa" occurs twice in "aaa"). Case-sensitive. An empty `sub` is found at
// every position, the end included: text.size() + 1.
int countOccurrences(const QString& text, const QString& sub);
// True when the text holds an ASCII letter of either case.
bool containsLetter(const QString& text);
bool containsLetter(QLatin1StringView text);
// Whether the whole text, case-insensitively, is an address of the form
// local@domain.ending[.ending]; false for the empty text. Looks at the
// characters one by one, with no expression engine.
bool isValidEmail(QStringView text);
bool isValidEmail(QLatin1StringView text);

// A field's bytes (one per character, Latin-1) without the leading and
// trailing characters that QString::trimmed() removes (QChar::isSpace).
QLatin1StringView trimmedBytes(QLatin1StringView text);
// The number QString::toInt() reads in the same characters (0 when none).
int toIntAsText(QLatin1StringView text);
