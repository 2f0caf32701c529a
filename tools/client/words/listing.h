#pragma once
// Lists of words in a sentence, in the language installed ("a, b and c"),
// and facts as aligned lines.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// "a, b and c"; one word alone; empty for none.
QString listed(const QStringList& words);
// "a, b or c"
QString listedAlternatives(const QStringList& words);

// One line per (name, value), indented by two blanks, the values aligned
// two blanks after the longest name; each line ends with a line end.
QString factLines(const QList<QPair<QString, QString>>& facts);
