/*
 * Tests how a ColumnDef holds the checks for one column and how Fields hands a line's values to
 * the rules. The ColumnDef cases cover several things: the empty starting state, the flags, the
 * length text, exact comparison with a constant, and choosing a pattern by its catalogue number.
 * They also cover how a rule name binds both a rule function and a ColumnDefault, and how runRule
 * passes the line identity to that rule. The Fields cases cover one-based access, which gives
 * empty, non-null text past the end, and the identity taken from the first three values. They also
 * check that the byte view and the text view agree when one FieldTexts is reset and reused for
 * each line.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QRegularExpression>
#include <climits>

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "rules/fields.h"
#include "support/demo_catalogue.h"
#include "support/finding_text.h"

namespace {

TEST(ColumnDef, NewColumnHasNoChecksConfigured)
{
    const ColumnDef column;
    // No length text: no value has a length it accepts.
    EXPECT_FALSE(column.lengthOk(QString()));
    // No rule name has been set, so no rule function is bound.
    EXPECT_EQ(column.rule(), nullptr);
    EXPECT_EQ(column.columnDefault(), ColumnDefault::None);
    EXPECT_FALSE(column.hasPattern());
    EXPECT_FALSE(column.required() || column.keyColumn() || column.accumulate()
                 || column.consecutive());
    EXPECT_FALSE(column.isConstant(QString()));
    EXPECT_TRUE(column.group().isEmpty() && column.attribute().isEmpty());
}

TEST(ColumnDef, SettingAccumulateSetsTheFlag)
{
    // Both values are set on a fresh column, so false is shown as really set and not just left at
    // its default.
    for (const bool on : {true, false}) {
        ColumnDef column;
        column.setAccumulate(on);
        EXPECT_EQ(column.accumulate(), on);
    }
}

TEST(ColumnDef, LengthCheckUsesTheParsedFormat)
{
    ColumnDef column;
    // The ASSERT stops the test if the text failed to parse, because the two checks below would
    // then say nothing about the format.
    ASSERT_TRUE(column.setLengthText(QStringLiteral("&12.&2")));
    // The two values differ only in the digits after the point, one against three, so the second
    // is refused on its decimal part.
    EXPECT_TRUE(column.lengthOk(QStringLiteral("1234.5")));
    EXPECT_FALSE(column.lengthOk(QStringLiteral("1234.567")));
}

// One row of the constant table: the constant set on the column, the value compared, and whether
// isConstant must accept it. The name becomes the generated test's suffix.
struct ConstantCase {
    const char* name;
    const char* constant;
    const char* value;
    bool isConstant;
};

// The rows show the comparison is exact: a different case and a trailing blank each cause a
// mismatch, and an empty constant means no constant is set.
const ConstantCase kConstantCases[] = {
    {"NoConstantNeverMatchesEvenEmpty", "", "", false},
    {"NoConstantNeverMatches", "", "X", false},
    {"EqualValue", "X", "X", true},
    {"CaseCounts", "X", "x", false},
    {"BlanksCount", "X", "X ", false},
    {"EmptyValueAgainstConstant", "X", "", false},
};

class ColumnDefConstant : public ::testing::TestWithParam<ConstantCase> {};

TEST_P(ColumnDefConstant, ComparesExactly)
{
    const ConstantCase& c = GetParam();
    ColumnDef column;
    column.setConstant(QString::fromLatin1(c.constant));
    EXPECT_EQ(column.isConstant(QString::fromLatin1(c.value)), c.isConstant);
}

// The lambda turns each row's name into the test name, so a failure names its case, for example
// Values/ColumnDefConstant.ComparesExactly/CaseCounts.
INSTANTIATE_TEST_SUITE_P(Values, ColumnDefConstant, ::testing::ValuesIn(kConstantCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A column definition selects its pattern by number ("pt"); a number outside
// the catalogue's list selects none, so the column accepts every value. A
// pattern is kept as an expression of the whole value.
TEST(ColumnDef, PatternNumberOutsideTheListGivesNoPattern)
{
    // demoCatalogue supplies the catalogue whose pattern list gives the range; the ASSERT below
    // makes sure that list is not empty.
    const Catalogue& catalogue = demoCatalogue();
    const int count = int(catalogue.patterns().size());
    ASSERT_GT(count, 0);

    // Numbers are one-based, so 0 and count + 1 are just outside the list. INT_MAX and INT_MIN
    // must select nothing as well.
    for (const int number : {0, -1, count + 1, INT_MAX, INT_MIN}) {
        ColumnDef column;
        column.setPattern(catalogue.patternAt(number));
        EXPECT_FALSE(column.hasPattern()) << number;
        EXPECT_TRUE(column.anchoredPattern().isEmpty()) << number;
    }
    // count itself is the last valid number: with three patterns, number 3 must give
    // patterns().last(), which confirms one-based numbering from the top end.
    ColumnDef last;
    last.setPattern(catalogue.patternAt(count));
    EXPECT_TRUE(last.hasPattern());
    EXPECT_EQ(last.anchoredPattern(), QRegularExpression::anchoredPattern(catalogue.patterns().last()));
}

struct RuleNameCase {
    const char* name;
    const char* ruleName;
    bool hasRule;
    ColumnDefault columnDefault;
};

// A name can choose a ColumnDefault without binding any function, as fIndice13 does. An unknown or
// empty name leaves both unset.
const RuleNameCase kRuleNameCases[] = {
    {"DateRule", "fcFecha", true, ColumnDefault::None},
    {"Index11", "fIndice11", true, ColumnDefault::EmptyDateAs1900},
    {"Index12", "fIndice12", true, ColumnDefault::EmptyCountryAsPeru},
    {"Index13HasNoFunction", "fIndice13", false, ColumnDefault::AlwaysZeroCode},
    {"Unknown", "fNada", false, ColumnDefault::None},
    {"Empty", "", false, ColumnDefault::None},
};

class ColumnDefRuleName : public ::testing::TestWithParam<RuleNameCase> {};

TEST_P(ColumnDefRuleName, BindsTheRuleAndItsDefault)
{
    const RuleNameCase& c = GetParam();
    ColumnDef column;
    column.setRuleName(QString::fromLatin1(c.ruleName));
    // The name is kept as given even when nothing is bound to it.
    EXPECT_EQ(column.ruleName(), QString::fromLatin1(c.ruleName));
    EXPECT_EQ(column.rule() != nullptr, c.hasRule);
    EXPECT_EQ(column.columnDefault(), c.columnDefault);
}

INSTANTIATE_TEST_SUITE_P(Names, ColumnDefRuleName, ::testing::ValuesIn(kRuleNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnDef, RunRuleWithoutRuleFindsNothing)
{
    ColumnDef column;
    // fIndice13 has a default but no function, so runRule must find nothing, even for a value a
    // date rule would refuse.
    column.setRuleName(QStringLiteral("fIndice13"));
    const Findings findings = column.runRule(QStringLiteral("not a date"), {"01", "12345678", "604"});
    EXPECT_TRUE(findings.isEmpty());
}

TEST(ColumnDef, RunRuleHandsTheValueAndTheLineIdentityToTheRule)
{
    ColumnDef column;
    column.setRuleName(QStringLiteral("fcFecha"));
    // These identity parts contain a letter and a leading zero, so any trimming or conversion to a
    // number would show in the finding.
    const Identity identity{"04", "X1234567", "0604"};
    const Findings findings = column.runRule(QStringLiteral("not a date"), identity);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings.at(0).identity.tipDoc, "04");
    EXPECT_EQ(findings.at(0).identity.numDoc, "X1234567");
    EXPECT_EQ(findings.at(0).identity.codPais, "0604");

    // A real date gives no finding, which shows the single finding above came from the value and
    // not from the identity.
    EXPECT_TRUE(column.runRule(QStringLiteral("31/12/2023"), identity).isEmpty());
}

TEST(Fields, CountFromOne)
{
    const QStringList values = {"first", " second ", ""};
    // 7 is the line number the Fields carries; it is not a field index.
    const Fields f(values, 7);
    EXPECT_EQ(f[1], "first");
    EXPECT_EQ(f[2], " second ");  // untrimmed
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(f.size(), 3);
    // A rule that reads past a short definition sees empty values.
    EXPECT_EQ(f[4], "");
    // 41 is far beyond the three values; any index past the end reads as empty.
    EXPECT_EQ(f[41], "");
    // The value past the end is empty but not null, so code that tests isNull sees the same thing
    // as for a given empty field.
    EXPECT_FALSE(f[4].isNull());
    EXPECT_EQ(f.lineNumber(), 7);
}

TEST(Fields, IdentityIsTheFirstThreeFieldsUntrimmed)
{
    const QStringList values = {" 01", "123 ", "604", "x"};
    // Only the first three values make up the identity; the fourth, "x", is ignored.
    const Identity identity = Fields(values, 1).identity();
    EXPECT_EQ(identity.tipDoc, " 01");
    EXPECT_EQ(identity.numDoc, "123 ");
    EXPECT_EQ(identity.codPais, "604");
    const QStringList none;
    // With no values at all, each identity part reads as empty, following the past-the-end rule.
    EXPECT_EQ(Fields(none, 1).identity().codPais, "");
}

}  // namespace

namespace {

// The fields of a line as the engine hands them over: views of its bytes.
std::vector<QLatin1StringView> viewsOf(const QList<QByteArray>& fields)
{
    // Each view points into the QByteArray it came from, so the arrays in lines must stay alive as
    // long as the Fields built on these views is read.
    std::vector<QLatin1StringView> views;
    for (const QByteArray& field : fields)
        views.emplace_back(field.constData(), field.size());
    return views;
}

}  // namespace

// A rule reads a field as bytes or as text; both are the same characters,
// and the texts made for one line never leak into the next.
TEST(Fields, BytesAndTextsAgreeLineAfterLine)
{
    FieldTexts texts;
    // The first line carries non-ASCII Latin-1 bytes and has four fields, the second only three,
    // so a text left over from the longer line would show up on the shorter one.
    const QList<QList<QByteArray>> lines = {{"01", "\xd1" "AND\xda ", "", "x"}, {"04", "A", "604"}};
    for (const QList<QByteArray>& line : lines) {
        const std::vector<QLatin1StringView> views = viewsOf(line);
        // reset sizes the shared FieldTexts to this line's field count before a Fields is built
        // over it.
        texts.reset(int(views.size()));
        const Fields f(views, texts, 9);
        ASSERT_EQ(f.size(), line.size());
        for (int c = 1; c <= f.size(); ++c) {
            // Fields are one-based, so column c reads line.at(c - 1).
            EXPECT_EQ(f.bytes(c), QLatin1StringView(line.at(c - 1)));
            EXPECT_EQ(f[c], QString::fromLatin1(line.at(c - 1)));
        }
        // numDoc is the Latin-1 decoding of field 2, byte for byte.
        EXPECT_EQ(f.identity().numDoc, QString::fromLatin1(line.at(1)));
        // Past the end both views agree: empty bytes and an empty, non-null text.
        EXPECT_TRUE(f.bytes(f.size() + 1).isEmpty());
        EXPECT_FALSE(f[f.size() + 1].isNull());
    }

    // A Fields built from QStrings must still answer bytes() with the Latin-1 form of the text,
    // checked here with two non-ASCII letters.
    const QStringList values = {QString::fromUtf8("ÑANDÚ"), ""};
    const Fields given(values, 1);
    EXPECT_EQ(given.bytes(1), QLatin1StringView("\xd1" "AND\xda"));
    EXPECT_EQ(given[1], values.at(0));
}
