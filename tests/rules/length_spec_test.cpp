/*
 * Table-driven tests for LengthSpec: one table pairs format texts with what parse returns and the
 * fields it leaves, and a second pairs a parsed format with values and whether matches accepts
 * them. Each row becomes a named test instance through its name field. A last test checks that a
 * failed parse leaves a spec that rejects every value.
 */
#include <gtest/gtest.h>

#include "rules/length_spec.h"

namespace {

// One parse expectation. kind is -1 for an unrecognised form and 0 to 7 for the forms in the
// table. len and dec hold the integer and decimal digit counts, and min and max hold only a
// range's bounds.
struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    const char* storedText;
    int kind;
    int len;
    int dec;
    int min;
    int max;
};

// A failed parse still stores the trimmed text, so "   " leaves an empty text. A range whose lower
// bound is not below its upper, as 5-5 or 10-3, keeps kind 7 and both bounds yet returns false.
// Every other failure leaves kind -1 and all numbers 0.
const ParseCase kParseCases[] = {
    {"ZeroAcceptsAnything", "0", true, "0", 0, 0, 0, 0, 0},
    {"Exact", "8", true, "8", 1, 8, 0, 0, 0},
    {"AtMost", "&8", true, "&8", 2, 8, 0, 0, 0},
    {"ExactIntegerExactDecimals", "12.2", true, "12.2", 3, 12, 2, 0, 0},
    {"AtMostIntegerWithBlanksAround", "  &12.2 ", true, "&12.2", 4, 12, 2, 0, 0},
    {"AtMostIntegerAtMostDecimals", "&12.&2", true, "&12.&2", 5, 12, 2, 0, 0},
    {"ExactIntegerAtMostDecimals", "12.&2", true, "12.&2", 6, 12, 2, 0, 0},
    {"Range", "3-10", true, "3-10", 7, 0, 0, 3, 10},
    {"LeadingZerosAreDigits", "007", true, "007", 1, 7, 0, 0, 0},
    {"RangeOfEqualNumbersKeepsBounds", "5-5", false, "5-5", 7, 0, 0, 5, 5},
    {"FallingRangeKeepsBounds", "10-3", false, "10-3", 7, 0, 0, 10, 3},
    {"Empty", "", false, "", -1, 0, 0, 0, 0},
    {"OnlyBlanks", "   ", false, "", -1, 0, 0, 0, 0},
    {"CommaInsteadOfPoint", "12,2", false, "12,2", -1, 0, 0, 0, 0},
    {"LoneAmpersand", "&", false, "&", -1, 0, 0, 0, 0},
    {"AtMostRange", "&3-10", false, "&3-10", -1, 0, 0, 0, 0},
    {"AtMostUpperBound", "3-&10", false, "3-&10", -1, 0, 0, 0, 0},
    {"PointWithoutDecimals", "12.", false, "12.", -1, 0, 0, 0, 0},
    {"PointWithoutIntegerDigits", ".2", false, ".2", -1, 0, 0, 0, 0},
    {"TwoPoints", "1.2.3", false, "1.2.3", -1, 0, 0, 0, 0},
    {"InnerBlank", "1 2", false, "1 2", -1, 0, 0, 0, 0},
    {"Letters", "N", false, "N", -1, 0, 0, 0, 0},
};

class LengthSpecParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LengthSpecParse, RecognisesTheForm)
{
    const ParseCase& c = GetParam();
    LengthSpec spec;
    // Every field is checked even when parse fails, so the rows also fix what a failure leaves
    // behind.
    EXPECT_EQ(spec.parse(QString::fromLatin1(c.text)), c.ok);
    EXPECT_EQ(spec.text, QString::fromLatin1(c.storedText));
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_EQ(spec.len, c.len);
    EXPECT_EQ(spec.dec, c.dec);
    EXPECT_EQ(spec.min, c.min);
    EXPECT_EQ(spec.max, c.max);
}

// The row's name becomes the instance's suffix, so names must stay unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Forms, LengthSpecParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    const char* format;
    const char* value;
    bool accepted;
};

// Signs are not counted as integer digits, a point needs digits on both sides, and only lengths
// are checked, never characters. With &12.2, -1234.56 passes as 4 integer and 2 decimal digits,
// while 1234.5 fails with one decimal. A range counts all characters, so 3-10 takes 3 to 10.
const MatchCase kMatchCases[] = {
    {"ZeroAcceptsEmpty", "0", "", true},
    {"ZeroAcceptsLongText", "0", "anything at all, of any length", true},
    {"ExactLength", "8", "12345678", true},
    {"ExactOneShort", "8", "1234567", false},
    {"ExactOneLong", "8", "123456789", false},
    {"AtMostEmpty", "&8", "", true},
    {"AtMostFull", "&8", "12345678", true},
    {"AtMostOneLong", "&8", "123456789", false},
    {"DecimalsExact", "&12.2", "1234.56", true},
    {"MinusSignNotCounted", "&12.2", "-1234.56", true},
    {"PlusSignNotCounted", "&2.2", "+12.34", true},
    {"IntegerDigitsAtLimit", "&12.2", "123456789012.34", true},
    {"IntegerDigitsOverLimit", "&12.2", "1234567890123.45", false},
    {"TooFewDecimals", "&12.2", "1234.5", false},
    {"NoPointMeansNoDecimals", "&12.2", "1234", false},
    {"PointFirst", "&12.2", ".56", false},
    {"PointLast", "&12.2", "1234.", false},
    {"CharactersAreNotInspected", "2.2", "ab.cd", true},
    {"ExactIntegerDigits", "2.2", "12.34", true},
    {"ExactIntegerDigitsShort", "2.2", "1.34", false},
    {"ExactIntegerDigitsSigned", "2.2", "-12.34", true},
    {"AtMostDecimalsNone", "&12.&2", "1234", true},
    {"AtMostDecimalsOne", "&12.&2", "1234.5", true},
    {"AtMostDecimalsOver", "&12.&2", "1234.567", false},
    {"ExactIntegerAtMostDecimalsNone", "2.&2", "12", true},
    {"ExactIntegerAtMostDecimalsOne", "2.&2", "12.3", true},
    {"ExactIntegerAtMostDecimalsTooManyIntegers", "2.&2", "123.4", false},
    {"ExactIntegerAtMostDecimalsTooFewIntegers", "2.&2", "1.2", false},
    {"EmptyHasNoIntegerDigits", "2.&2", "", false},
    {"RangeLowerBound", "3-10", "abc", true},
    {"RangeUpperBound", "3-10", "abcdefghij", true},
    {"RangeBelow", "3-10", "ab", false},
    {"RangeAbove", "3-10", "abcdefghijk", false},
};

class LengthSpecMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LengthSpecMatch, ChecksTheValue)
{
    const MatchCase& c = GetParam();
    LengthSpec spec;
    // A format that failed to parse would make the match expectation meaningless, so the row stops
    // here.
    ASSERT_TRUE(spec.parse(QString::fromLatin1(c.format)));
    EXPECT_EQ(spec.matches(QString::fromLatin1(c.value)), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Values, LengthSpecMatch, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LengthSpecMatch, UnrecognisedFormAcceptsNothing)
{
    LengthSpec spec;
    EXPECT_FALSE(spec.parse(QStringLiteral("12,2")));
    // After a failed parse, matches refuses even the empty value that format 0 accepts.
    for (const char* value : {"", "1", "12,2"})
        EXPECT_FALSE(spec.matches(QString::fromLatin1(value))) << value;
}

}  // namespace
