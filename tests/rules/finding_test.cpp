/*
 * Tests the Findings list. It starts empty and keeps findings in the order they were added.
 * findingText formats each one as code@column, then the three identity parts joined by bars, then
 * the text. append puts the other list's findings after the list's own.
 */
#include <gtest/gtest.h>

#include "rules/finding.h"
#include "support/finding_text.h"

namespace {

TEST(Findings, NewListIsEmpty)
{
    const Findings findings;
    EXPECT_TRUE(findings.isEmpty());
    EXPECT_EQ(findings.size(), 0);
}

TEST(Findings, FindingsKeepTheirOrderAndForm)
{
    Findings findings;
    findings.add("EPE1.2", 2, {"01", "1234567", "604"});
    findings.add("EPR1.43", 0, {"07", " X ", ""});
    findings.addText("UNIQUE constraint failed", 0);

    EXPECT_FALSE(findings.isEmpty());
    ASSERT_EQ(findings.size(), 3);
    EXPECT_EQ(findingText(findings.at(0)), "EPE1.2@2 01|1234567|604 ");
    // The identity parts keep their blanks in the text, as " X " shows.
    EXPECT_EQ(findingText(findings.at(1)), "EPR1.43@0 07| X | ");
    // A free-text finding has code "666", the text and no identity.
    EXPECT_EQ(findingText(findings.at(2)), "666@0 || UNIQUE constraint failed");
}

TEST(Findings, AppendKeepsBothOrders)
{
    Findings first;
    first.add("A", 1, {});
    Findings second;
    second.add("B", 2, {});
    second.addText("C", 3);
    first.append(second);
    EXPECT_EQ(findingCodes(first), QStringList({"A@1", "B@2", "666@3"}));
}

}  // namespace
