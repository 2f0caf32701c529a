// When a file is more likely another structure of the same width: which
// structures are tried, and when one is named.

#include <gtest/gtest.h>

#include "report/structure_guess.h"
#include "support/qt_printers.h"

TEST(StructureGuess, TheOtherStructuresOfTheSameWidthAreTried)
{
    // For 013000, the candidates are the other structures of the same width, in this order. An
    // unknown code has none.
    EXPECT_EQ(trialStructures(QStringLiteral("013000")),
              (QStringList{QStringLiteral("011000"), QStringLiteral("011700"), QStringLiteral("012300")}));
    EXPECT_EQ(trialStructures(QStringLiteral("013100")), QStringList{QStringLiteral("010600")});
    EXPECT_TRUE(trialStructures(QStringLiteral("010400")).isEmpty());  // no other has 41 columns
    EXPECT_TRUE(trialStructures(QStringLiteral("999999")).isEmpty());
}

TEST(StructureGuess, MostLinesMustHaveFindings)
{
    // Findings must cover strictly more than half the lines: 3 of 5 passes, 3 of 6 is exactly half
    // and fails, and 0 of 0 fails.
    EXPECT_TRUE(mostLinesHaveFindings(3, 5));
    EXPECT_FALSE(mostLinesHaveFindings(3, 6));
    EXPECT_FALSE(mostLinesHaveFindings(0, 0));
}

TEST(StructureGuess, OnlyAClearlyBetterStructureIsNamed)
{
    struct Case {
        const char* name;
        QList<QPair<QString, int>> trials;
        int own;
        QStringList named;
    } cases[] = {
        {"none of the lines", {{"011000", 300}, {"011700", 0}, {"012300", 280}}, 300, {"011700"}},
        {"half of the lines", {{"011000", 150}, {"011700", 290}}, 300, {"011000"}},
        {"more than half", {{"011000", 151}}, 300, {}},
        {"two equally good", {{"011000", 10}, {"011700", 10}}, 300, {"011000", "011700"}},
        {"no trial ran", {}, 300, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clearlyBetter(c.trials, c.own), c.named) << c.name;
}

TEST(StructureGuess, TheHintNamesTheStructureAndTheCounts)
{
    StructureGuess guess;
    guess.linesTried = 40;
    guess.ownLinesWithFindings = 40;
    guess.likelyStructures = {QStringLiteral("011700")};
    guess.likelyLinesWithFindings = 1;
    // The hint names the structure and its description, both counts out of the lines tried, and
    // the flag to rerun with.
    EXPECT_EQ(structureHintText(guess, QStringLiteral("013000"), Language::English),
              QStringLiteral("Most lines have findings: the file seems to be structure 011700 (work at other companies' "
                             "establishments), not 013000. Of its first 40 lines, 40 have findings as 013000 and 1 as "
                             "011700. Validate it with --structure 011700."));
    EXPECT_TRUE(structureHintText(guess, QStringLiteral("013000"), Language::Spanish)
                    .contains(QStringLiteral("--structure 011700")));
    guess.likelyStructures.clear();
    // With no likely structure, the hint is empty.
    EXPECT_TRUE(structureHintText(guess, QStringLiteral("013000"), Language::English).isEmpty());
}
