#pragma once
// Lists of words in a sentence, in the language installed: "a, b and c".

#include <QString>
#include <QStringList>

// "a, b and c"; one word alone; empty for none.
QString listed(const QStringList& words);
// "a, b or c"
QString listedAlternatives(const QStringList& words);
