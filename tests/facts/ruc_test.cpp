// The taxpayer-number (RUC) test that the structure rules and ovanza-client share.

#include <gtest/gtest.h>

#include "facts/ruc.h"

namespace {

// Check digits below are worked out by hand. A taxpayer number's check
// digit is 11 minus the weighted sum (weights 5,4,3,2,7,6,5,4,3,2) of its
// first ten digits modulo 11, where 10 becomes 0 and 11 becomes 1.

// 2*5 + 0*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 2*3 + 6*2 = 93, 93 mod 11 = 5: check digit 6.
const char kRuc20[] = "20100543266";
// 1*5 + 0*4 + 4*3 + 5*2 + 6*7 + 7*6 + 8*5 + 9*4 + 0*3 + 6*2 = 199, 199 mod 11 = 1: 11 - 1 = 10 gives 0.
const char kRuc10RemainderOne[] = "10456789060";
// 1*5 + 5*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 2*3 + 7*2 = 110, 110 mod 11 = 0: 11 - 0 = 11 gives 1.
const char kRuc15RemainderZero[] = "15100543271";
// 1*5 + 7*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 3*3 + 3*2 = 113, 113 mod 11 = 3: check digit 8.
const char kRuc17[] = "17100543338";
// 3*5 + 0*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 2*3 + 9*2 = 104, 104 mod 11 = 5: check digit 6.
const char kRuc30[] = "30100543296";

struct RucCase {
    const char* name;
    QString ruc;
    RucProblem problem;
};

const RucCase kRucCases[] = {
    {"CheckDigitFollowsTheRule", kRuc20, RucProblem::None},
    {"WrongCheckDigit", "20100543267", RucProblem::CheckDigit},
    {"RemainderOneGivesZero", kRuc10RemainderOne, RucProblem::None},
    {"RemainderOneRejectsOne", "10456789061", RucProblem::CheckDigit},
    {"RemainderZeroGivesOne", kRuc15RemainderZero, RucProblem::None},
    {"RemainderZeroRejectsZero", "15100543270", RucProblem::CheckDigit},
    {"Prefix17", kRuc17, RucProblem::None},
    {"Prefix30WithRightCheckDigit", kRuc30, RucProblem::Prefix},
    {"Prefix30WithWrongCheckDigit", "30100543297", RucProblem::CheckDigit},
    {"TenDigits", "2010054326", RucProblem::Length},
    {"TwelveDigits", "201005432660", RucProblem::Length},
    {"Letter", "20100A43266", RucProblem::NotDigits},
    {"Blank", "20100 43266", RucProblem::NotDigits},
    {"ArabicIndicDigit", QStringLiteral("2010054326\u0666"), RucProblem::NotDigits},
    {"Empty", "", RucProblem::Length},
};

class Ruc : public ::testing::TestWithParam<RucCase> {};

TEST_P(Ruc, LengthDigitsCheckDigitAndPrefixInThisOrder)
{
    EXPECT_EQ(int(rucProblem(GetParam().ruc)), int(GetParam().problem)) << GetParam().ruc.toStdString();
    EXPECT_EQ(isValidRuc(GetParam().ruc), GetParam().problem == RucProblem::None);
}

// The rules test a line's field on its bytes (a character beyond Latin-1
// reads as "?", no digit either).
TEST_P(Ruc, ReadsBytesAsTheirText)
{
    const QByteArray bytes = GetParam().ruc.toLatin1();
    EXPECT_EQ(int(rucProblem(QLatin1StringView(bytes))), int(GetParam().problem)) << bytes.toStdString();
    EXPECT_EQ(isValidRuc(QLatin1StringView(bytes)), GetParam().problem == RucProblem::None);
}

INSTANTIATE_TEST_SUITE_P(Numbers, Ruc, ::testing::ValuesIn(kRucCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
