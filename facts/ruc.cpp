/*
 * Checks a RUC in a fixed order (length, digits, check digit, prefix) through one template shared
 * by the QString and Latin-1 overloads, so both kinds of text get the same verdict; the first test
 * that fails names the problem.
 */
#include "facts/ruc.h"

namespace {

constexpr int kRucLength = 11;

// The code of a character of a text or of a Latin-1 view.
template <typename Text>
char16_t codeAt(const Text& text, int pos)
{
    // Wrapping either a Latin-1 char or a QChar in QChar gives its UTF-16 code, so both text types
    // compare against the same digit range.
    return QChar(text.at(pos)).unicode();
}

template <typename Text>
bool allDigits(const Text& text)
{
    for (int i = 0; i < int(text.size()); ++i) {
        if (codeAt(text, i) < u'0' || codeAt(text, i) > u'9')
            return false;
    }
    return true;
}

template <typename Text>
int digitAt(const Text& text, int pos)
{
    return codeAt(text, pos) - '0';
}

// 11 minus the weighted sum of the first ten digits modulo 11; 10 gives 0
// and 11 gives 1.
template <typename Text>
int checkDigitOf(const Text& digits)
{
    static const int kWeights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digitAt(digits, i) * kWeights[i];
    // For a weighted sum of 34: 34 % 11 is 1, so c is 10, which becomes 0; a sum divisible by 11
    // gives c = 11, which becomes 1.
    const int c = 11 - sum % 11;
    return c == 10 ? 0 : c == 11 ? 1 : c;
}

template <typename Text>
RucProblem rucProblemOf(const Text& text)
{
    // Length is tested first, so digitAt and the ten-digit loop never read past the end of the
    // text.
    if (text.size() != kRucLength)
        return RucProblem::Length;
    if (!allDigits(text))
        return RucProblem::NotDigits;
    if (digitAt(text, kRucLength - 1) != checkDigitOf(text))
        return RucProblem::CheckDigit;
    return rucPrefixes().contains(text.left(2)) ? RucProblem::None : RucProblem::Prefix;
}

}  // namespace

RucProblem rucProblem(const QString& text)
{
    return rucProblemOf(text);
}

RucProblem rucProblem(QLatin1StringView text)
{
    return rucProblemOf(text);
}

bool isValidRuc(const QString& text)
{
    return rucProblem(text) == RucProblem::None;
}

bool isValidRuc(QLatin1StringView text)
{
    return rucProblem(text) == RucProblem::None;
}

const QStringList& rucPrefixes()
{
    static const QStringList prefixes = {"10", "15", "17", "20"};
    return prefixes;
}
