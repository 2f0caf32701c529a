#include "rules/value_checks.h"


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

namespace {

template <typename Text>
bool containsLetterOf(const Text& text)
{
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            return true;
    }
    return false;
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isWordCharacter(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

bool isLabelCharacter(char16_t c)
{
    return isWordCharacter(c) || c == u'-';
}

template <typename View, typename Predicate>
bool allOf(View text, Predicate predicate)
{
    for (const QChar ch : text)
        if (!predicate(ch.unicode()))
            return false;
    return true;
}

// The position of the first `ch` in `text`, -1 when it has none; a plain
// loop, cheaper than a library search for an address's few characters.
template <typename View>
qsizetype positionOf(View text, char16_t ch)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (QChar(text[i]).unicode() == ch)
            return i;
    }
    return -1;
}

template <typename View>
bool isValidEmailOf(View text)
{
    // local@label.ending[.ending]: the local part three or more of letters,
    // digits, "_", "." and "-", starting with a letter, digit or "_"; the
    // label two or more of letters, digits, "_" and "-"; each ending two or
    // more letters. Only ASCII letters count, of either case.
    const qsizetype at = positionOf(text, u'@');
    if (at < 3 || !isWordCharacter(QChar(text[0]).unicode()))
        return false;
    if (!allOf(text.first(at), [](char16_t c) { return isWordCharacter(c) || c == u'.' || c == u'-'; }))
        return false;
    const View domain = text.sliced(at + 1);
    const qsizetype firstDot = positionOf(domain, u'.');
    if (firstDot < 2 || !allOf(domain.first(firstDot), isLabelCharacter))
        return false;
    const View endings = domain.sliced(firstDot + 1);
    const qsizetype secondDot = positionOf(endings, u'.');
    const View first = secondDot < 0 ? endings : endings.first(secondDot);
    const View second = secondDot < 0 ? View() : endings.sliced(secondDot + 1);
    const auto isEnding = [](View ending) { return ending.size() >= 2 && allOf(ending, isAsciiLetter); };
    return isEnding(first) && (secondDot < 0 || isEnding(second));
}

}  // namespace

bool containsLetter(const QString& text)
{
    return containsLetterOf(text);
}

bool containsLetter(QLatin1StringView text)
{
    return containsLetterOf(text);
}

bool isValidEmail(QStringView text)
{
    return isValidEmailOf(text);
}

bool isValidEmail(QLatin1StringView text)
{
    return isValidEmailOf(text);
}

namespace {

// QChar::isSpace for the characters of one byte.
bool isLatin1Space(char ch)
{
    const uchar c = uchar(ch);
    return c == ' ' || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0;
}

}  // namespace

QLatin1StringView trimmedBytes(QLatin1StringView text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && isLatin1Space(*begin))
        ++begin;
    while (end > begin && isLatin1Space(end[-1]))
        --end;
    return QLatin1StringView(begin, end - begin);
}

int toIntAsText(QLatin1StringView text)
{
    // Up to nine plain digits, the usual field, read here; anything else
    // (signs, blanks, overflow) the way the text reads it.
    if (text.isEmpty())
        return 0;
    if (text.size() > 9)
        return QString(text).toInt();
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return QString(text).toInt();
        value = value * 10 + (ch - '0');
    }
    return value;
}
