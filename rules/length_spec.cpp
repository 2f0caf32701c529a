/*
 * Turns a column's length format into a kind and its numbers once, then tests each value by
 * counting characters. parse sets only the fields its form uses. A LengthSpec never parsed keeps
 * kind -1, which matches no value.
 */
#include "rules/length_spec.h"

namespace {

// Reads a run of decimal digits starting at `pos`; returns the number of
// digits read (0 when none) and stores their value (0 on overflow).
int readDigits(const QString& text, int pos, int& value)
{
    int end = pos;
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    // Overflowing digits read as 0 through toInt, but their count still moves the parse forward.
    value = text.mid(pos, end - pos).toInt();
    return end - pos;
}

}  // namespace

bool LengthSpec::parse(const QString& source)
{
    text = source.trimmed();
    if (text.isEmpty())
        return false;
    if (text == QLatin1String("0")) {
        kind = 0;
        return true;
    }

    int pos = 0;
    const bool atMost = text.at(0) == QLatin1Char('&');
    if (atMost)
        ++pos;
    int first = 0;
    const int firstDigits = readDigits(text, pos, first);
    if (firstDigits == 0)
        return false;
    pos += firstDigits;

    if (pos == text.size()) {
        kind = atMost ? 2 : 1;
        len = first;
        return true;
    }

    // Only "." may be followed by "&"; a text such as "12-&3" then fails when its digits are read.
    const QChar separator = text.at(pos++);
    bool decimalsAtMost = false;
    if (separator == QLatin1Char('.') && pos < text.size() && text.at(pos) == QLatin1Char('&')) {
        decimalsAtMost = true;
        ++pos;
    }
    int second = 0;
    const int secondDigits = readDigits(text, pos, second);
    // The second number must end the text, so "12.3x" fails.
    if (secondDigits == 0 || pos + secondDigits != text.size())
        return false;

    if (separator == QLatin1Char('.')) {
        // For example, "&12.&2" sets both atMost flags and gives kind 5, len 12, dec 2.
        kind = atMost ? (decimalsAtMost ? 5 : 4) : (decimalsAtMost ? 6 : 3);
        len = first;
        dec = second;
        return true;
    }
    if (separator == QLatin1Char('-') && !atMost) {
        kind = 7;
        min = first;
        max = second;
        // The bounds are stored even when the range fails, as with "10-3".
        return min < max;
    }
    return false;
}

bool LengthSpec::matches(const QString& value) const
{
    const int n = value.size();
    switch (kind) {
    case 0:
        return true;
    case 1:
        return n == len;
    case 2:
        return n <= len;
    case 7:
        return min <= n && n <= max;
    case 3:
    case 4:
    case 5:
    case 6: {
        const int point = value.indexOf(QLatin1Char('.'));
        // A value with no "." counts every character as an integer digit and has 0 decimals; a
        // leading or trailing "." fails.
        if (point == 0)
            return false;
        int integerDigits = n;
        int decimalDigits = 0;
        if (point > 0) {
            integerDigits = point;
            decimalDigits = n - point - 1;
            if (decimalDigits <= 0)
                return false;
        }
        // A leading sign is not an integer digit: "-12.50" has 2 integer digits and 2 decimals, so
        // it fits "2.2".
        if (n > 0 && (value.at(0) == QLatin1Char('+') || value.at(0) == QLatin1Char('-')))
            --integerDigits;
        switch (kind) {
        case 3: return integerDigits == len && decimalDigits == dec;
        case 4: return integerDigits <= len && decimalDigits == dec;
        case 5: return integerDigits <= len && decimalDigits <= dec;
        default: return integerDigits == len && decimalDigits <= dec;
        }
    }
    default:
        return false;
    }
}
