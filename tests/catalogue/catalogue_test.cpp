#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "support/test_db.h"

class CatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { clearCatalogue(); }
};

TEST_F(CatalogueTest, LoadsGroupsAndComparesCodesExactly)
{
    TestInstall install(false);
    install.exec(QStringLiteral(
        "INSERT INTO parametro VALUES ('N04','C',NULL,'x');"
        "INSERT INTO parametro VALUES ('N04','D','09589',NULL);"
        "INSERT INTO parametro VALUES ('N04','D','9013',NULL);"
        "INSERT INTO parametro VALUES ('d03','C',NULL,'lower case letter');"
        "INSERT INTO parametro VALUES ('d03','D','1',NULL);"
        "INSERT INTO parametro VALUES ('XYZ','C',NULL,'no N, D or S');"
        "INSERT INTO parametro VALUES ('XYZ','D','1',NULL);"
        "INSERT INTO parametro VALUES ('N99','C',NULL,'declared without codes');"));
    install.loadCatalogueIntoProcess();

    EXPECT_TRUE(groupContains("N04", "09589"));
    EXPECT_FALSE(groupContains("N04", "9589"));   // leading zero counts
    EXPECT_FALSE(groupContains("N04", "9013 "));  // a trailing blank counts
    EXPECT_TRUE(groupContains("d03", "1"));       // LIKE ignores letter case
    EXPECT_FALSE(groupContains("XYZ", "1"));      // never loaded
    EXPECT_TRUE(groupContains("N99", ""));        // only the empty text
    EXPECT_FALSE(groupContains("N99", "1"));
    EXPECT_TRUE(groupContainsOrEmpty("NOPE", ""));
    EXPECT_FALSE(groupContainsOrEmpty("NOPE", "1"));
}

TEST_F(CatalogueTest, PatternsAreNumberedByPositionInCodeOrder)
{
    TestInstall install(false);
    install.exec(QStringLiteral(
        "INSERT INTO patron VALUES (9,'c');INSERT INTO patron VALUES (3,'a');"
        "INSERT INTO patron VALUES (7,'b');"));
    install.loadCatalogueIntoProcess();
    EXPECT_EQ(patternList(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(patternAt(1), "a");
    EXPECT_EQ(patternAt(3), "c");
    EXPECT_EQ(patternAt(0), "");
    EXPECT_EQ(patternAt(4), "");
}

TEST_F(CatalogueTest, MissingParameterTableLoadsNothingEvenPatterns)
{
    TestInstall install(false);
    install.exec(QStringLiteral("DROP TABLE parametro; INSERT INTO patron VALUES (1,'a');"));
    install.loadCatalogueIntoProcess();
    EXPECT_TRUE(parameterGroups().isEmpty());
    EXPECT_TRUE(patternList().isEmpty());
}
