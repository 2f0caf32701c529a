#include <gtest/gtest.h>

#include <climits>

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "support/test_db.h"

namespace {

ColumnDef columnWithValue(const QString& value)
{
    ColumnDef column;
    column.setValue(value);
    return column;
}

TEST(ColumnDef, NewColumnHasNoChecksConfigured)
{
    const ColumnDef column;
    EXPECT_EQ(column.lengthSpec().kind, -1);
    EXPECT_EQ(column.rule(), nullptr);
    EXPECT_FALSE(column.hasPattern());
    EXPECT_FALSE(column.required() || column.keyColumn() || column.accumulate()
                 || column.consecutive());
    EXPECT_EQ(column.total(), 0);
    EXPECT_TRUE(column.value().isEmpty() && column.group().isEmpty()
                && column.constant().isEmpty() && column.attribute().isEmpty());
}

TEST(ColumnDef, SettingAccumulateResetsTheTotal)
{
    for (const bool on : {true, false}) {
        ColumnDef column;
        column.setTotal(12.5);
        column.setAccumulate(on);
        EXPECT_EQ(column.total(), 0) << on;
        EXPECT_EQ(column.accumulate(), on);
    }
}

TEST(ColumnDef, LengthCheckUsesTheParsedFormat)
{
    ColumnDef column = columnWithValue(QStringLiteral("1234.5"));
    ASSERT_TRUE(column.setLengthText(QStringLiteral("&12.&2")));
    EXPECT_TRUE(column.lengthOk());
    column.setValue(QStringLiteral("1234.567"));
    EXPECT_FALSE(column.lengthOk());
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
    ColumnDef column = columnWithValue(QString::fromLatin1(c.value));
    column.setConstant(QString::fromLatin1(c.constant));
    EXPECT_EQ(column.isConstant(), c.isConstant);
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
    ColumnDef column = columnWithValue(QString::fromLatin1(c.value));
    column.setPattern(QString::fromLatin1(c.pattern));
    EXPECT_EQ(column.patternOk(), c.ok);
}

INSTANTIATE_TEST_SUITE_P(Values, ColumnDefPattern, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A column definition selects its pattern by number ("pt"); a number outside
// the catalogue's list selects none, so the column accepts every value.
TEST(ColumnDef, PatternNumberOutsideTheListGivesNoPattern)
{
    TestInstall install;
    install.loadCatalogueIntoProcess();
    const int count = int(patternList().size());
    ASSERT_GT(count, 0);

    for (const int number : {0, -1, count + 1, INT_MAX, INT_MIN}) {
        ColumnDef column = columnWithValue(QStringLiteral("not matched by any pattern \x01"));
        column.setPattern(patternAt(number));
        EXPECT_FALSE(column.hasPattern()) << number;
        EXPECT_TRUE(column.patternOk()) << number;
    }
    ColumnDef last = columnWithValue(QStringLiteral("not matched by any pattern \x01"));
    last.setPattern(patternAt(count));
    EXPECT_TRUE(last.hasPattern());
    EXPECT_FALSE(last.patternOk());
    clearCatalogue();
}

struct RuleNameCase {
    const char* name;
    const char* ruleName;
    bool hasRule;
    ColumnDef::DefaultKind defaultKind;
};

const RuleNameCase kRuleNameCases[] = {
    {"DateRule", "fcFecha", true, ColumnDef::DefaultKind::None},
    {"Index11", "fIndice11", true, ColumnDef::DefaultKind::Index11},
    {"Index12", "fIndice12", true, ColumnDef::DefaultKind::Index12},
    {"Index13HasNoFunction", "fIndice13", false, ColumnDef::DefaultKind::Index13},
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
    ColumnDef column = columnWithValue(QStringLiteral("not a date"));
    column.setRuleName(QStringLiteral("fIndice13"));
    const ErrorList errors = column.runRule("01", "12345678", "604");
    EXPECT_FALSE(errors.hasErrors());
    EXPECT_TRUE(errors.findings.isEmpty());
}

TEST(ColumnDef, RunRuleHandsTheValueAndTheLineIdentityToTheRule)
{
    ColumnDef column = columnWithValue(QStringLiteral("not a date"));
    column.setRuleName(QStringLiteral("fcFecha"));
    const ErrorList errors = column.runRule("04", "X1234567", "0604");
    ASSERT_EQ(errors.count, 1);
    const QVariantMap finding = errors.findings.at(0).toMap();
    EXPECT_EQ(finding.value("tipDoc").toString(), "04");
    EXPECT_EQ(finding.value("numDoc").toString(), "X1234567");
    EXPECT_EQ(finding.value("codPais").toString(), "0604");

    column.setValue(QStringLiteral("31/12/2023"));
    EXPECT_FALSE(column.runRule("04", "X1234567", "0604").hasErrors());
}

TEST(ColumnDef, ColumnValueCountsFromOne)
{
    QList<ColumnDef> columns;
    for (const char* value : {"first", " second ", ""})
        columns.append(columnWithValue(QString::fromLatin1(value)));
    const Fields f(columns);
    EXPECT_EQ(columnValue(columns, 1), "first");
    EXPECT_EQ(f[2], " second ");  // untrimmed
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(f.size(), 3);
    // A rule that reads past a short definition sees empty values.
    EXPECT_EQ(f[4], "");
    EXPECT_EQ(f[41], "");
}

}  // namespace
