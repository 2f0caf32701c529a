/*
 * Joins words into a list with a translated "and" or "or", and lines up label and value pairs in
 * two columns.
 */
#include "words/listing.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

class Listing {
    Q_DECLARE_TR_FUNCTIONS(Listing)
};

QString joined(const QStringList& words, const QString& last)
{
    // No words give an empty text, and one word gives that word.
    if (words.size() < 2)
        return words.join(QString());
    // For example, {"a","b","c"} with "and" gives "a, b and c", with no comma before the last
    // word.
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + last + QLatin1Char(' ')
         + words.last();
}

}  // namespace

QString listed(const QStringList& words)
{
    return joined(words, Listing::tr("and"));
}

QString listedAlternatives(const QStringList& words)
{
    return joined(words, Listing::tr("or"));
}

QString factLines(const QList<QPair<QString, QString>>& facts)
{
    qsizetype width = 0;
    for (const auto& fact : facts)
        width = std::max(width, fact.first.size());
    QString text;
    for (const auto& fact : facts)
        text += QStringLiteral("  ") + fact.first.leftJustified(width + 2) + fact.second + QLatin1Char('\n');
    return text;
}
