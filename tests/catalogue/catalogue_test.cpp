/*
 * Tests the code catalogue: loading groups and patterns from the tables of a test install, adding
 * codes by hand, the process-wide service catalogue, and lookups through a CodeGroup handle. The
 * loading cases insert rows into "parametro" and "patron" before asking the install for its
 * catalogue.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "support/test_db.h"

TEST(CatalogueTest, LoadsGroupsAndComparesCodesExactly)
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
    // Each group is declared by a 'C' row and given codes by 'D' rows; N99 has only its
    // declaration, so it holds just the empty text.
    const Catalogue catalogue = install.catalogue();

    EXPECT_TRUE(catalogue.contains("N04", "09589"));
    EXPECT_FALSE(catalogue.contains("N04", "9589"));   // leading zero counts
    EXPECT_FALSE(catalogue.contains("N04", "9013 "));  // a trailing blank counts
    EXPECT_TRUE(catalogue.contains("d03", "1"));       // LIKE ignores letter case
    EXPECT_FALSE(catalogue.contains("XYZ", "1"));      // never loaded
    EXPECT_TRUE(catalogue.contains("N99", ""));        // only the empty text
    EXPECT_FALSE(catalogue.contains("N99", "1"));
    EXPECT_TRUE(catalogue.containsOrEmpty("NOPE", ""));
    EXPECT_FALSE(catalogue.containsOrEmpty("NOPE", "1"));
}

TEST(CatalogueTest, PatternsAreNumberedByPositionInCodeOrder)
{
    TestInstall install(false);
    install.exec(QStringLiteral(
        "INSERT INTO patron VALUES (9,'c');INSERT INTO patron VALUES (3,'a');"
        "INSERT INTO patron VALUES (7,'b');"));
    const Catalogue catalogue = install.catalogue();
    // Patterns come back in the order of their numeric codes (3, 7, 9) and are numbered from 1 by
    // that position, so patternAt(1) is "a"; 0 and any position past the end give the empty text.
    EXPECT_EQ(catalogue.patterns(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(catalogue.patternAt(1), "a");
    EXPECT_EQ(catalogue.patternAt(3), "c");
    EXPECT_EQ(catalogue.patternAt(0), "");
    EXPECT_EQ(catalogue.patternAt(4), "");
}

TEST(CatalogueTest, MissingParameterTableLoadsNothingEvenPatterns)
{
    TestInstall install(false);
    // With "parametro" dropped, the load yields no groups and the row inserted into "patron" is
    // not loaded either.
    install.exec(QStringLiteral("DROP TABLE parametro; INSERT INTO patron VALUES (1,'a');"));
    const Catalogue catalogue = install.catalogue();
    EXPECT_TRUE(catalogue.groups().isEmpty());
    EXPECT_TRUE(catalogue.patterns().isEmpty());
}

TEST(CatalogueTest, AddedCodesJoinTheirGroup)
{
    Catalogue catalogue;
    catalogue.addCodes("N04", {"1", "2"});
    // A second addCodes on the same group adds to it rather than replacing its codes.
    catalogue.addCodes("N04", {"3"});
    EXPECT_TRUE(catalogue.contains("N04", "1"));
    EXPECT_TRUE(catalogue.contains("N04", "3"));
    EXPECT_FALSE(catalogue.contains("N05", "1"));
}

TEST(CatalogueTest, ServiceCatalogueIsTheOneSetLast)
{
    Catalogue catalogue;
    catalogue.addCodes("N04", {"1"});
    setServiceCatalogue(catalogue);
    EXPECT_TRUE(serviceCatalogue().contains("N04", "1"));
    // The service catalogue is process-wide, so the test leaves an empty one behind for the tests
    // after it.
    setServiceCatalogue(Catalogue());
    EXPECT_TRUE(serviceCatalogue().groups().isEmpty());
}

// The line checks look a field up by its bytes: the answer of its text,
// whatever characters the codes hold.
TEST(CatalogueTest, CodeGroupLooksUpBytesAsTheirText)
{
    Catalogue catalogue;
    catalogue.addCodes("G", {"01", QString::fromUtf8("ÑA"), QString::fromUtf8("Ω"), "?", ""});
    catalogue.addCodes("G", {"02"});
    const CodeGroup group = catalogue.group("G");
    // Latin-1 bytes looked up as a view must get the same answer as the text made from them; the
    // values mix codes that are present, absent, padded with a blank and outside ASCII.
    const QByteArray values[] = {"01", "02", "\xd1" "A", "?", "", "1", "01 ", "\xf1" "A", "NA"};
    for (const QByteArray& value : values)
        EXPECT_EQ(group.contains(QLatin1StringView(value)), group.contains(QString::fromLatin1(value)))
            << value.toHex().toStdString();
    EXPECT_TRUE(group.contains(QLatin1StringView("02")));
    // A group the catalogue lacks holds nothing, not even the empty text, unlike containsOrEmpty
    // on the catalogue.
    EXPECT_FALSE(catalogue.group("H").contains(QLatin1StringView("")));
}
