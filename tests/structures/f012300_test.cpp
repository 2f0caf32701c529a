#include <gtest/gtest.h>

#include "structures/structure_rules.h"
#include "support/rule_test_helpers.h"
#include "support/structure_fixture.h"

namespace {

const int kProcessNumber = 9;
const qint64 kLineNumber = 3;

struct Case {
    const char* name;
    QStringList fields;    // fields 1 to 5
    QStringList findings;  // "code@column", in order
    bool stored;           // whether the record reaches testructura_23 as it is
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

class F012300Test : public ::testing::TestWithParam<Case> {};

TEST_P(F012300Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    StructureFixture fixture(QStringLiteral("012300"));
    EmployerValues employer;
    employer.processNumber = kProcessNumber;

    const ErrorList errors = f012300(columnsWithValues(c.fields), recordFor(kLineNumber, c.fields),
                                     fixture.insert(), employer);

    EXPECT_EQ(joined(findingCodes(errors)), joined(c.findings));
    expectFindingsCarryFields(errors, c.fields);
    const QList<QStringList> rows = fixture.rows(QStringLiteral("testructura_23"));
    if (!c.stored) {
        EXPECT_TRUE(rows.isEmpty());
        return;
    }
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(joined(rows.first()), joined(QStringList{QString::number(kProcessNumber)} + c.fields
                                           + QStringList{QString::number(kLineNumber)}));
}

const Case kCases[] = {
    {"CategoryFourStored", {"01", "12345678", "604", "4", "0001"}, {}, true},
    {"CategoryFiveStored", {"07", "AB123", "076", "5", "0002"}, {}, true},
    {"OtherCategory", {"01", "12345678", "604", "1", "0001"}, {"EPR1.37@4"}, false},
    {"EmptyCategory", {"01", "12345678", "604", "", "0001"}, {"EPR1.37@4"}, false},
    {"CategoryWithBlankIsNotItsCode", {"01", "12345678", "604", "4 ", "0001"}, {"EPR1.37@4"}, false},
    {"CategoryFourWithTypeElevenReportsTypeTwice",
     {"11", "12345678", "604", "4", "0001"}, {"EPE1.1@1", "EPE1.1@1"}, false},
    {"CategoryFiveWithTypeElevenReportsTypeOnce",
     {"11", "12345678", "604", "5", "0001"}, {"EPE1.1@1"}, false},
    {"OtherCategoryWithTypeEleven",
     {"11", "12345678", "604", "1", "0001"}, {"EPE1.1@1", "EPR1.37@4"}, false},
    {"DocumentNumberWithLetter", {"01", "1234567A", "604", "4", "0001"}, {"EPR1.36@2"}, false},
    {"ForeignDocumentWithUnknownCountry", {"24", "P123", "999", "5", "0001"}, {"EPE1.7@3"}, false},
    {"IdentityAndCategoryInOrder",
     {"22", "1234567890", "000", "3", "0001"}, {"EPE1.2@2", "EPE1.21@3", "EPR1.37@4"}, false},
    {"EstablishmentStoredUntested", {"09", "12345", "604", "5", "x y"}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Records, F012300Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(F012300StoreTest, FailedInsertAddsTheDatabaseErrorText)
{
    const QStringList fields = {"01", "12345678", "604", "4", "0001"};
    StructureFixture fixture(QStringLiteral("012300"));
    rejectInsertsInto(fixture.install(), QStringLiteral("testructura_23"),
                      QStringLiteral("establishment link refused"));

    const ErrorList errors = f012300(columnsWithValues(fields), recordFor(kLineNumber, fields),
                                     fixture.insert(), EmployerValues());

    EXPECT_EQ(joined(findingCodes(errors)), "666@0");
    const QStringList texts = textFindings(errors);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().contains(QLatin1String("establishment link refused")))
        << texts.first().toStdString();
    EXPECT_TRUE(fixture.rows(QStringLiteral("testructura_23")).isEmpty());
}

}  // namespace
