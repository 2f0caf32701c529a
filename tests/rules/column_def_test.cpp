#include <gtest/gtest.h>

#include <QList>
#include <climits>
#include <thread>
#include <vector>

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "rules/fields.h"
#include "support/demo_catalogue.h"
#include "support/finding_text.h"

namespace {

TEST(ColumnDef, NewColumnHasNoChecksConfigured)
{
    const ColumnDef column;
    EXPECT_EQ(column.lengthSpec().kind, -1);
    EXPECT_EQ(column.rule(), nullptr);
    EXPECT_FALSE(column.hasPattern());
    EXPECT_FALSE(column.required() || column.keyColumn() || column.accumulate()
                 || column.consecutive());
    EXPECT_TRUE(column.group().isEmpty()
                && column.constant().isEmpty() && column.attribute().isEmpty());
}

TEST(ColumnDef, SettingAccumulateSetsTheFlag)
{
    for (const bool on : {true, false}) {
        ColumnDef column;
        column.setAccumulate(on);
        EXPECT_EQ(column.accumulate(), on);
    }
}

TEST(ColumnDef, LengthCheckUsesTheParsedFormat)
{
    ColumnDef column;
    ASSERT_TRUE(column.setLengthText(QStringLiteral("&12.&2")));
    EXPECT_TRUE(column.lengthOk(QStringLiteral("1234.5")));
    EXPECT_FALSE(column.lengthOk(QStringLiteral("1234.567")));
}

struct ConstantCase {
    const char* name;
    const char* constant;
    const char* value;
    bool isConstant;
};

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

INSTANTIATE_TEST_SUITE_P(Values, ColumnDefConstant, ::testing::ValuesIn(kConstantCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* value;
    bool ok;
};

const PatternCase kPatternCases[] = {
    {"EmptyPatternAcceptsAnything", "", "anything", true},
    {"EmptyPatternAcceptsEmpty", "", "", true},
    {"WholeValueMatches", "[0-9]{3}", "123", true},
    {"LongerValueIsNoWholeMatch", "[0-9]{3}", "1234", false},
    {"PrefixIsNoWholeMatch", "[0-9]{3}", "a123", false},
    {"CaseSensitive", "[A-Z]+", "abc", false},
    {"AlternativeCoveringTheWholeValue", "a|ab", "ab", true},
    {"PatternOnEmptyValue", "[0-9]+", "", false},
    {"InvalidPatternAcceptsNothing", "[0-9", "1", false},
};

class ColumnDefPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ColumnDefPattern, MatchesTheWholeValue)
{
    const PatternCase& c = GetParam();
    ColumnDef column;
    column.setPattern(QString::fromLatin1(c.pattern));
    EXPECT_EQ(column.patternOk(QString::fromLatin1(c.value)), c.ok);
}

// Lines are checked on several threads against one definition.
TEST(ColumnDef, PatternChecksOnSeveralThreadsAtOnceAgree)
{
    ColumnDef column;
    column.setPattern(QStringLiteral("[0-9]{3}-[A-Z]+"));
    const QString matching = QStringLiteral("123-ABC");
    const QString failing = QStringLiteral("123-abc");
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (!column.patternOk(matching) || column.patternOk(failing))
                    ++wrong[size_t(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

INSTANTIATE_TEST_SUITE_P(Values, ColumnDefPattern, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A column definition selects its pattern by number ("pt"); a number outside
// the catalogue's list selects none, so the column accepts every value.
TEST(ColumnDef, PatternNumberOutsideTheListGivesNoPattern)
{
    const Catalogue& catalogue = demoCatalogue();
    const int count = int(catalogue.patterns().size());
    ASSERT_GT(count, 0);
    const QString value = QStringLiteral("not matched by any pattern \x01");

    for (const int number : {0, -1, count + 1, INT_MAX, INT_MIN}) {
        ColumnDef column;
        column.setPattern(catalogue.patternAt(number));
        EXPECT_FALSE(column.hasPattern()) << number;
        EXPECT_TRUE(column.patternOk(value)) << number;
    }
    ColumnDef last;
    last.setPattern(catalogue.patternAt(count));
    EXPECT_TRUE(last.hasPattern());
    EXPECT_FALSE(last.patternOk(value));
}

struct RuleNameCase {
    const char* name;
    const char* ruleName;
    bool hasRule;
    ColumnDef::DefaultKind defaultKind;
};

const RuleNameCase kRuleNameCases[] = {
    {"DateRule", "fcFecha", true, ColumnDef::DefaultKind::None},
    {"Index11", "fIndice11", true, ColumnDef::DefaultKind::EmptyDateAs1900},
    {"Index12", "fIndice12", true, ColumnDef::DefaultKind::EmptyCountryAsPeru},
    {"Index13HasNoFunction", "fIndice13", false, ColumnDef::DefaultKind::AlwaysZeroCode},
    {"Unknown", "fNada", false, ColumnDef::DefaultKind::None},
    {"Empty", "", false, ColumnDef::DefaultKind::None},
};

class ColumnDefRuleName : public ::testing::TestWithParam<RuleNameCase> {};

TEST_P(ColumnDefRuleName, BindsTheRuleAndItsDefault)
{
    const RuleNameCase& c = GetParam();
    ColumnDef column;
    column.setRuleName(QString::fromLatin1(c.ruleName));
    EXPECT_EQ(column.ruleName(), QString::fromLatin1(c.ruleName));
    EXPECT_EQ(column.rule() != nullptr, c.hasRule);
    EXPECT_EQ(column.defaultKind(), c.defaultKind);
}

INSTANTIATE_TEST_SUITE_P(Names, ColumnDefRuleName, ::testing::ValuesIn(kRuleNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnDef, RunRuleWithoutRuleFindsNothing)
{
    ColumnDef column;
    column.setRuleName(QStringLiteral("fIndice13"));
    const Findings findings = column.runRule(QStringLiteral("not a date"), {"01", "12345678", "604"});
    EXPECT_TRUE(findings.isEmpty());
}

TEST(ColumnDef, RunRuleHandsTheValueAndTheLineIdentityToTheRule)
{
    ColumnDef column;
    column.setRuleName(QStringLiteral("fcFecha"));
    const Identity identity{"04", "X1234567", "0604"};
    const Findings findings = column.runRule(QStringLiteral("not a date"), identity);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings.at(0).identity.tipDoc, "04");
    EXPECT_EQ(findings.at(0).identity.numDoc, "X1234567");
    EXPECT_EQ(findings.at(0).identity.codPais, "0604");

    EXPECT_TRUE(column.runRule(QStringLiteral("31/12/2023"), identity).isEmpty());
}

TEST(Fields, CountFromOne)
{
    const QStringList values = {"first", " second ", ""};
    const Fields f(values, 7);
    EXPECT_EQ(f[1], "first");
    EXPECT_EQ(f[2], " second ");  // untrimmed
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(f.size(), 3);
    // A rule that reads past a short definition sees empty values.
    EXPECT_EQ(f[4], "");
    EXPECT_EQ(f[41], "");
    EXPECT_FALSE(f[4].isNull());
    EXPECT_EQ(f.lineNumber(), 7);
}

TEST(Fields, IdentityIsTheFirstThreeFieldsUntrimmed)
{
    const QStringList values = {" 01", "123 ", "604", "x"};
    const Identity identity = Fields(values, 1).identity();
    EXPECT_EQ(identity.tipDoc, " 01");
    EXPECT_EQ(identity.numDoc, "123 ");
    EXPECT_EQ(identity.codPais, "604");
    const QStringList none;
    EXPECT_EQ(Fields(none, 1).identity().codPais, "");
}

}  // namespace
