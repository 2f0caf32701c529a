#include "facts/ruc.h"

namespace {

constexpr int kRucLength = 11;

bool allDigits(const QString& text)
{
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

int digitAt(const QString& text, int pos)
{
    return text.at(pos).unicode() - '0';
}

// 11 minus the weighted sum of the first ten digits modulo 11; 10 gives 0
// and 11 gives 1.
int checkDigitOf(const QString& digits)
{
    static const int kWeights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digitAt(digits, i) * kWeights[i];
    const int c = 11 - sum % 11;
    return c == 10 ? 0 : c == 11 ? 1 : c;
}

}  // namespace

RucProblem rucProblem(const QString& text)
{
    if (text.size() != kRucLength)
        return RucProblem::Length;
    if (!allDigits(text))
        return RucProblem::NotDigits;
    if (digitAt(text, kRucLength - 1) != checkDigitOf(text))
        return RucProblem::CheckDigit;
    return rucPrefixes().contains(text.left(2)) ? RucProblem::None : RucProblem::Prefix;
}

bool isValidRuc(const QString& text)
{
    return rucProblem(text) == RucProblem::None;
}

const QStringList& rucPrefixes()
{
    static const QStringList prefixes = {"10", "15", "17", "20"};
    return prefixes;
}
