/*
 * Checks LengthSpec, which parses a length text into a form with its numbers and then accepts or
 * refuses values by their length. Each parse case records parse's result together with every field
 * the spec is left with, failures included. Each match case first parses a format, then checks one
 * value twice: as a QString and as Latin-1 bytes, with the same answer required. Further tests
 * require every listed form's notation to parse back to that form, and digits to be ASCII only.
 */
#include <gtest/gtest.h>

#include "facts/length_spec.h"

namespace {

// The fields a form does not use must stay 0. len and dec belong to the digit forms, while min and
// max belong only to Range.
struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    const char* storedText;
    LengthForm form;
    int len;
    int dec;
    int min;
    int max;
};

// A failed parse still keeps the trimmed text. "5-5" and "10-3" fail, yet they keep form Range and
// both bounds, so a non-rising range is refused after it has been read. "007" reads as Exact with
// len 7.
const ParseCase kParseCases[] = {
    {"ZeroAcceptsAnything", "0", true, "0", LengthForm::Any, 0, 0, 0, 0},
    {"Exact", "8", true, "8", LengthForm::Exact, 8, 0, 0, 0},
    {"AtMost", "&8", true, "&8", LengthForm::AtMost, 8, 0, 0, 0},
    {"ExactIntegerExactDecimals", "12.2", true, "12.2", LengthForm::DigitsAndDecimals, 12, 2, 0, 0},
    {"AtMostIntegerWithBlanksAround", "  &12.2 ", true, "&12.2", LengthForm::AtMostDigitsAndDecimals, 12, 2, 0, 0},
    {"AtMostIntegerAtMostDecimals", "&12.&2", true, "&12.&2", LengthForm::AtMostDigitsAtMostDecimals, 12, 2, 0, 0},
    {"ExactIntegerAtMostDecimals", "12.&2", true, "12.&2", LengthForm::DigitsAtMostDecimals, 12, 2, 0, 0},
    {"Range", "3-10", true, "3-10", LengthForm::Range, 0, 0, 3, 10},
    {"LeadingZerosAreDigits", "007", true, "007", LengthForm::Exact, 7, 0, 0, 0},
    {"RangeOfEqualNumbersKeepsBounds", "5-5", false, "5-5", LengthForm::Range, 0, 0, 5, 5},
    {"FallingRangeKeepsBounds", "10-3", false, "10-3", LengthForm::Range, 0, 0, 10, 3},
    {"Empty", "", false, "", LengthForm::Invalid, 0, 0, 0, 0},
    {"OnlyBlanks", "   ", false, "", LengthForm::Invalid, 0, 0, 0, 0},
    {"CommaInsteadOfPoint", "12,2", false, "12,2", LengthForm::Invalid, 0, 0, 0, 0},
    {"LoneAmpersand", "&", false, "&", LengthForm::Invalid, 0, 0, 0, 0},
    {"AtMostRange", "&3-10", false, "&3-10", LengthForm::Invalid, 0, 0, 0, 0},
    {"AtMostUpperBound", "3-&10", false, "3-&10", LengthForm::Invalid, 0, 0, 0, 0},
    {"PointWithoutDecimals", "12.", false, "12.", LengthForm::Invalid, 0, 0, 0, 0},
    {"PointWithoutIntegerDigits", ".2", false, ".2", LengthForm::Invalid, 0, 0, 0, 0},
    {"TwoPoints", "1.2.3", false, "1.2.3", LengthForm::Invalid, 0, 0, 0, 0},
    {"InnerBlank", "1 2", false, "1 2", LengthForm::Invalid, 0, 0, 0, 0},
    {"Letters", "N", false, "N", LengthForm::Invalid, 0, 0, 0, 0},
};

class LengthSpecParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LengthSpecParse, RecognisesTheForm)
{
    const ParseCase& c = GetParam();
    LengthSpec spec;
    EXPECT_EQ(spec.parse(QString::fromLatin1(c.text)), c.ok);
    EXPECT_EQ(spec.text, QString::fromLatin1(c.storedText));
    EXPECT_EQ(spec.form, c.form);
    EXPECT_EQ(spec.len, c.len);
    EXPECT_EQ(spec.dec, c.dec);
    EXPECT_EQ(spec.min, c.min);
    EXPECT_EQ(spec.max, c.max);
}

// The lambda names each instance after the case's name field. gtest accepts only letters, digits
// and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Forms, LengthSpecParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    const char* format;
    const char* value;
    bool accepted;
};

// Only lengths are counted, not characters: "ab.cd" matches 2.2. A leading sign is not an integer
// digit, so "-1234.56" has 4 integer digits under &12.2. Exact decimals need a point with digits
// on both sides, so "1234" fails &12.2, while under &12.&2 the point may be left out.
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
    // The format must parse first, since matching against a spec that failed to parse accepts
    // nothing.
    ASSERT_TRUE(spec.parse(QString::fromLatin1(c.format)));
    EXPECT_EQ(spec.matches(QString::fromLatin1(c.value)), c.accepted);
}

// A line's field is checked on its bytes: the same answer as its text.
TEST_P(LengthSpecMatch, ReadsBytesAsTheirText)
{
    const MatchCase& c = GetParam();
    LengthSpec spec;
    ASSERT_TRUE(spec.parse(QString::fromLatin1(c.format)));
    // This is the same check through the Latin-1 byte-view overload, which must agree with the
    // QString answer in every case.
    EXPECT_EQ(spec.matches(QLatin1StringView(c.value)), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Values, LengthSpecMatch, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LengthSpecMatch, UnrecognisedFormAcceptsNothing)
{
    LengthSpec spec;
    // After a failed parse the spec refuses every value, even the empty one.
    EXPECT_FALSE(spec.parse(QStringLiteral("12,2")));
    for (const char* value : {"", "1", "12,2"})
        EXPECT_FALSE(spec.matches(QString::fromLatin1(value))) << value;
}

// The notation of each form, as the client shows it in its messages, is a
// length text of that very form once N and M are numbers.
TEST(LengthForms, EachNotationWrittenWithNumbersParsesToItsForm)
{
    for (LengthForm form : lengthForms()) {
        QString text = QLatin1String(lengthFormNotation(form));
        // N becomes 3 and M becomes 12. These are distinct numbers, whereas "5-5" shows that equal
        // range bounds would not parse.
        text.replace(QLatin1Char('N'), QStringLiteral("3")).replace(QLatin1Char('M'), QStringLiteral("12"));
        LengthSpec spec;
        EXPECT_TRUE(spec.parse(text)) << text.toStdString();
        EXPECT_EQ(spec.form, form) << text.toStdString();
    }
    // Invalid is not among the listed forms, so each listed form must have a notation that parses.
    EXPECT_FALSE(lengthForms().contains(LengthForm::Invalid));
}

// Digits are the ASCII ones only, as the service has always read them.
TEST(LengthSpecParse, DigitsOfOtherScriptsAreNoDigits)
{
    // Unicode counts the Arabic-Indic three and the fullwidth one as decimal digits, yet each of
    // these texts must fail to parse.
    for (const char* text : {"\u0663", "&\u0663", "1.\u0663", "\uFF11-9"}) {
        LengthSpec spec;
        EXPECT_FALSE(spec.parse(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
