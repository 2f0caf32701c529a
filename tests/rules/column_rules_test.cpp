/*
 * Checks each named column rule from the registry against the rows of one table. findColumnRule
 * must give a function whose findings match the expected code, on column 0 and with the line
 * identity. findColumnTest, the check on raw bytes, must accept exactly the values the rule leaves
 * without a finding. A rule that has no byte test must never report.
 */
#include <gtest/gtest.h>

#include "rules/rule_registry.h"
#include "support/finding_text.h"

namespace {

// The column rules are reached by name, as a structure definition names them.
struct ColumnRuleCase {
    const char* name;
    const char* rule;
    const char* value;
    const char* code;  // "" = no finding
};

// fcFecha refuses anything that is not a real day written as dd/MM/yyyy with no blanks. fcPositivo
// reports only negative numbers: "-0", empty text and letters pass, and so does "-1,5", because
// the comma does not make it a number. fIndice11 and fIndice12 accept every value here.
const ColumnRuleCase kCases[] = {
    {"DateValid", "fcFecha", "31/12/2023", ""},
    {"DateLeapDay", "fcFecha", "29/02/2024", ""},
    {"DateNoSuchDay", "fcFecha", "31/02/2023", "EPR1.43"},
    {"DateLeapDayInCommonYear", "fcFecha", "29/02/2023", "EPR1.43"},
    {"DateIsoForm", "fcFecha", "2023-12-31", "EPR1.43"},
    {"DateEmpty", "fcFecha", "", "EPR1.43"},
    {"DateSingleDigitDay", "fcFecha", "1/12/2023", "EPR1.43"},
    {"DateWithBlank", "fcFecha", "31/12/2023 ", "EPR1.43"},
    {"PositiveBelowZero", "fcPositivo", "-0.01", "EPR1.40"},
    {"PositiveNegativeInteger", "fcPositivo", "-5", "EPR1.40"},
    {"PositiveNegativeExponent", "fcPositivo", "-1e3", "EPR1.40"},
    {"PositiveZero", "fcPositivo", "0", ""},
    {"PositiveNegativeZero", "fcPositivo", "-0", ""},
    {"PositiveEmptyReadsAsZero", "fcPositivo", "", ""},
    {"PositiveTextReadsAsZero", "fcPositivo", "abc", ""},
    {"PositiveCommaIsNoNumber", "fcPositivo", "-1,5", ""},
    {"PositiveFraction", "fcPositivo", "15.5", ""},
    {"Index11AcceptsAnything", "fIndice11", "not a date", ""},
    {"Index11AcceptsEmpty", "fIndice11", "", ""},
    {"Index12AcceptsAnything", "fIndice12", "-1", ""},
    {"Index12AcceptsEmpty", "fIndice12", "", ""},
};

class ColumnRules : public ::testing::TestWithParam<ColumnRuleCase> {};

TEST_P(ColumnRules, ReportOnColumnZeroWithTheLineIdentity)
{
    const ColumnRuleCase& c = GetParam();
    const ColumnRule rule = findColumnRule(QString::fromLatin1(c.rule));
    ASSERT_NE(rule, nullptr);
    // The number has blanks around it and the country is empty, so the expected finding shows the
    // identity is copied untrimmed.
    const RuleInput input{QString::fromLatin1(c.value), {"07", " A-123 ", ""}};

    const Findings findings = rule(input);

    if (QByteArray(c.code).isEmpty()) {
        EXPECT_EQ(findings.size(), 0);
        EXPECT_TRUE(findings.isEmpty());
        return;
    }
    ASSERT_EQ(findings.size(), 1);
    // Comparing the findingText of both findings checks code, column, identity and text at once.
    // The expected finding has column 0 and empty text.
    EXPECT_EQ(findingText(findings.at(0)), findingText({c.code, 0, input.identity, ""}));
}

// The line checks run a rule only on a value its test on the bytes refuses:
// the test must refuse exactly the values the rule reports.
TEST_P(ColumnRules, TestOnTheBytesAgreesWithTheRule)
{
    const ColumnRuleCase& c = GetParam();
    const ColumnTest test = findColumnTest(QString::fromLatin1(c.rule));
    const bool reports = !QByteArray(c.code).isEmpty();
    // With no byte test the line checks never run the rule, so the table must expect no finding
    // for that name.
    if (!test) {
        EXPECT_FALSE(reports) << "a rule without a test must never report";
        return;
    }
    // test returns true for a value it accepts, so it must be the negation of reports. For
    // example, "-5" under fcPositivo is refused by the test and reported by the rule.
    EXPECT_EQ(test(QLatin1StringView(c.value)), !reports);
}

INSTANTIATE_TEST_SUITE_P(Values, ColumnRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
