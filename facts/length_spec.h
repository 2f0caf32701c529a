#pragma once
// The length text of a column ("lo" of a column definition): its grammar,
// parsed here for the service and for ovanza-client alike, into numbers so
// that the per-line check is arithmetic only.

#include <QLatin1StringView>
#include <QList>
#include <QString>

// The forms of a length text (N, M runs of decimal digits; "&" = at most).
enum class LengthForm {
    Invalid,                     // no form recognised: the text is refused
    Any,                         // "0": any value, the empty one too
    Exact,                       // N: exactly N characters
    AtMost,                      // &N: at most N characters
    DigitsAndDecimals,           // N.M: N integer digits and M decimals
    AtMostDigitsAndDecimals,     // &N.M: at most N integer digits and M decimals
    AtMostDigitsAtMostDecimals,  // &N.&M: at most N integer digits, at most M decimals
    DigitsAtMostDecimals,        // N.&M: N integer digits, at most M decimals
    Range,                       // N-M: between N and M characters, N below M
};

// How a form is written, such as "&N.M"; empty for Invalid.
const char* lengthFormNotation(LengthForm form);
// Every form a length text may take, in the order above (Invalid left out).
const QList<LengthForm>& lengthForms();

struct LengthSpec {
    QString text;  // the "lo" text, trimmed
    LengthForm form = LengthForm::Invalid;
    int len = 0;   // N: characters, or integer digits of the decimal forms
    int dec = 0;   // M of the decimal forms
    int min = 0;   // N of a range
    int max = 0;   // M of a range

    // Stores the trimmed text and recognises its form; false when the text
    // is empty, has no known form, or is a range whose bounds are not rising
    // (the range and its bounds are kept all the same).
    bool parse(const QString& source);
    // Whether a value of this many characters (and, for the decimal forms,
    // this placement of the first ".") satisfies the format. Characters
    // themselves are not looked at.
    bool matches(const QString& value) const;
    // The same for a value given as Latin-1 bytes, one byte per character.
    bool matches(QLatin1StringView value) const;

private:
    // The forms that count the digits before and after a ".".
    bool countsDecimals() const;
    // `point`: where the first "." lies, -1 for none; `first`: the first character.
    bool matchesShape(int n, int point, char16_t first) const;
};
