#include "rules/value_checks.h"

#include <QRegularExpression>

int countOccurrences(const QString& text, const QString& sub)
{
    int count = 0;
    int from = 0;
    for (;;) {
        const int hit = text.indexOf(sub, from);
        if (hit < 0)
            return count;
        ++count;
        from = hit + 1;
    }
}

bool containsLetter(const QString& text)
{
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            return true;
    }
    return false;
}

bool isValidEmail(const QString& text)
{
    if (text.isEmpty())
        return false;
    // One compiled expression per thread: compiled once, never shared
    // between threads while matching.
    thread_local const QRegularExpression email(
        QRegularExpression::anchoredPattern(QStringLiteral(
            "\\b[a-zA-Z0-9_\\.\\-]{3,}@[a-zA-Z0-9_-]{2,}\\.[a-zA-Z]{2,}(\\.[a-zA-Z]{2,})?\\b")),
        QRegularExpression::CaseInsensitiveOption);
    return email.match(text).hasMatch();
}
