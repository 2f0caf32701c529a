/*
 * Parses length notations ("0", "N", "&N", "N.M", "&N.M", "&N.&M", "N.&M", "N-M") into a
 * LengthSpec and tests values against them. parse fills form and, depending on it, len and dec or
 * min and max. Both matches overloads only locate the decimal point and read the first character,
 * then share matchesShape, so a QString and a Latin-1 view are judged alike. Only positions are
 * counted: the characters of a value are never checked to be digits.
 */
#include "facts/length_spec.h"

#include <cstring>

namespace {

// Reads a run of decimal digits starting at `pos`; returns the number of
// digits read (0 when none) and stores their value (0 on overflow).
int readDigits(const QString& text, int pos, int& value)
{
    int end = pos;
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    // QString::toInt gives 0 when the text overflows an int, so "99999999999" reads as 0 with 11
    // digits.
    value = text.mid(pos, end - pos).toInt();
    return end - pos;
}

LengthForm decimalForm(bool digitsAtMost, bool decimalsAtMost)
{
    if (digitsAtMost)
        return decimalsAtMost ? LengthForm::AtMostDigitsAtMostDecimals : LengthForm::AtMostDigitsAndDecimals;
    return decimalsAtMost ? LengthForm::DigitsAtMostDecimals : LengthForm::DigitsAndDecimals;
}

}  // namespace

const char* lengthFormNotation(LengthForm form)
{
    switch (form) {
    case LengthForm::Invalid: return "";
    case LengthForm::Any: return "0";
    case LengthForm::Exact: return "N";
    case LengthForm::AtMost: return "&N";
    case LengthForm::DigitsAndDecimals: return "N.M";
    case LengthForm::AtMostDigitsAndDecimals: return "&N.M";
    case LengthForm::AtMostDigitsAtMostDecimals: return "&N.&M";
    case LengthForm::DigitsAtMostDecimals: return "N.&M";
    case LengthForm::Range: return "N-M";
    }
    return "";
}

const QList<LengthForm>& lengthForms()
{
    static const QList<LengthForm> forms = {
        LengthForm::Any,
        LengthForm::Exact,
        LengthForm::AtMost,
        LengthForm::DigitsAndDecimals,
        LengthForm::AtMostDigitsAndDecimals,
        LengthForm::AtMostDigitsAtMostDecimals,
        LengthForm::DigitsAtMostDecimals,
        LengthForm::Range,
    };
    return forms;
}

bool LengthSpec::parse(const QString& source)
{
    // The trimmed text is what stays stored.
    text = source.trimmed();
    if (text.isEmpty())
        return false;
    if (text == QLatin1String("0")) {
        form = LengthForm::Any;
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

    // No separator follows: "&12" is AtMost 12 and "12" is Exact 12.
    if (pos == text.size()) {
        form = atMost ? LengthForm::AtMost : LengthForm::Exact;
        len = first;
        return true;
    }

    const QChar separator = text.at(pos++);
    bool decimalsAtMost = false;
    // A '&' is accepted only after '.', so in "5-&3" the second digit run is empty and the parse
    // fails.
    if (separator == QLatin1Char('.') && pos < text.size() && text.at(pos) == QLatin1Char('&')) {
        decimalsAtMost = true;
        ++pos;
    }
    int second = 0;
    const int secondDigits = readDigits(text, pos, second);
    // Trailing characters fail the parse: "5.2x" is refused.
    if (secondDigits == 0 || pos + secondDigits != text.size())
        return false;

    if (separator == QLatin1Char('.')) {
        form = decimalForm(atMost, decimalsAtMost);
        len = first;
        dec = second;
        return true;
    }
    // A range cannot start with '&', and "5-5" fails because min must be strictly below max.
    if (separator == QLatin1Char('-') && !atMost) {
        form = LengthForm::Range;
        min = first;
        max = second;
        return min < max;
    }
    return false;
}

bool LengthSpec::matches(const QString& value) const
{
    // A point is looked for only in the decimal forms; -1 means none.
    const int point = countsDecimals() ? int(value.indexOf(QLatin1Char('.'))) : -1;
    return matchesShape(int(value.size()), point, value.isEmpty() ? u'\0' : value.at(0).unicode());
}

bool LengthSpec::matches(QLatin1StringView value) const
{
    const char* bytes = value.data();
    const void* dot = countsDecimals() ? std::memchr(bytes, '.', size_t(value.size())) : nullptr;
    const int point = dot ? int(static_cast<const char*>(dot) - bytes) : -1;
    return matchesShape(int(value.size()), point, value.isEmpty() ? u'\0' : char16_t(uchar(bytes[0])));
}

bool LengthSpec::countsDecimals() const
{
    return form == LengthForm::DigitsAndDecimals || form == LengthForm::AtMostDigitsAndDecimals
        || form == LengthForm::AtMostDigitsAtMostDecimals || form == LengthForm::DigitsAtMostDecimals;
}

bool LengthSpec::matchesShape(int n, int point, char16_t first) const
{
    switch (form) {
    case LengthForm::Any:
        return true;
    case LengthForm::Exact:
        return n == len;
    case LengthForm::AtMost:
        return n <= len;
    case LengthForm::Range:
        return min <= n && n <= max;
    case LengthForm::DigitsAndDecimals:
    case LengthForm::AtMostDigitsAndDecimals:
    case LengthForm::AtMostDigitsAtMostDecimals:
    case LengthForm::DigitsAtMostDecimals: {
        // A leading point as in ".5" has no integer digits.
        if (point == 0)
            return false;
        int integerDigits = n;
        int decimalDigits = 0;
        // For "-12.34" against "2.2": n=6, point=3, so 3 integer digits less the sign gives 2, and
        // decimals 6-3-1=2, a match. "12." leaves 0 decimals and fails. A value without a point
        // counts 0 decimals, so "123" passes "&5.&2" and "3.0".
        if (point > 0) {
            integerDigits = point;
            decimalDigits = n - point - 1;
            if (decimalDigits <= 0)
                return false;
        }
        if (n > 0 && (first == u'+' || first == u'-'))
            --integerDigits;
        switch (form) {
        case LengthForm::DigitsAndDecimals: return integerDigits == len && decimalDigits == dec;
        case LengthForm::AtMostDigitsAndDecimals: return integerDigits <= len && decimalDigits == dec;
        case LengthForm::AtMostDigitsAtMostDecimals: return integerDigits <= len && decimalDigits <= dec;
        // The remaining case is DigitsAtMostDecimals.
        default: return integerDigits == len && decimalDigits <= dec;
        }
    }
    case LengthForm::Invalid:
        return false;
    }
    return false;
}
