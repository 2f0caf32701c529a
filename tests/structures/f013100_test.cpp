/*
 * Runs the rule of structure 013100 over a table of seven-field records with today pinned to
 * 15/06/2024, and checks each record's findings and whether its row was stored. Every case also
 * carries the start of the latest 011100 period, which goes into a CarriedState and is handed to
 * runStructure with the demo catalogue. A second test runs one record against two carried period
 * starts, to show that the rule compares with whatever it is handed. The fixture pins the date
 * before each test and hands a null QDate back afterwards, so no other test sees the pinned day.
 */
#include <gtest/gtest.h>

#include "rules/today.h"
#include "support/structure_run.h"

namespace {

// Passed as the employer's process number and expected back in the stored row.
const int kProcessNumber = 31;
const qint64 kLineNumber = 5;
// All date cases are measured against this day: 15/06/2024 is "today", 16/06/2024 is "tomorrow".
const QDate kToday(2024, 6, 15);

// One record and what the rule should report for it; `name` also names the gtest instance.
struct Case {
    const char* name;
    QString lastPeriodStart;  // what the latest 011100 period left behind
    QStringList fields;       // fields 1 to 7
    QStringList findings;     // "code@column", in order
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F013100Test : public ::testing::TestWithParam<Case> {
protected:
    // Must run before the rule so its idea of "today" is kToday.
    void SetUp() override { setTodayForTesting(kToday); }
    // Setting a null QDate after each test keeps the pinned day from leaking into later tests.
    void TearDown() override { setTodayForTesting(QDate()); }
};

// A record is stored exactly when it has no findings.
TEST_P(F013100Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    EmployerValues employer;
    employer.processNumber = kProcessNumber;
    // An empty lastPeriodStart means no earlier period was left; "01/01/19xx" is the case of a
    // stored value that is not a valid date.
    const CarriedState carried{c.lastPeriodStart};

    const StructureRun run = runStructure(structureOf("013100"), c.fields, employer, kLineNumber,
                                          demoCatalogue(), carried);

    // The row is expected in the store only when the case lists no findings.
    expectFindingsAndStoredRow(run, c.fields, c.findings, c.findings.isEmpty(), kProcessNumber,
                               kLineNumber);
}

// Today is 15/06/2024. Group "OS1" holds 20100001 to 20100003.
const Case kCases[] = {
    {"AffiliationInThePastWithoutEarlierPeriodIsStored", "",
     {"01", "12345678", "604", "1", "20100001", "01/03/2020", ""}, {}},
    {"AffiliationAndDisaffiliationInOrderAreStored", "",
     {"04", "000123456", "604", "1", "20100002", "01/03/2020", "31/12/2022"}, {}},
    {"DisaffiliationAloneIsStored", "",
     {"01", "12345678", "604", "1", "20100003", "", "31/12/2022"}, {}},
    {"DocumentType26IsAccepted", "",
     {"26", "AB-99", "", "1", "20100001", "01/03/2020", ""}, {}},
    {"DocumentTypeOutsideTheList", "",
     {"11", "12345678", "604", "1", "20100001", "01/03/2020", ""}, {"EPE1.1@1"}},
    {"DocumentNumberTooShortForItsType", "",
     {"01", "1234567", "604", "1", "20100001", "01/03/2020", ""}, {"EPE1.2@2"}},
    {"ForeignDocumentFromPeru", "",
     {"07", "P123", "604", "1", "20100001", "01/03/2020", ""}, {"EPE1.7@3"}},
    {"CategoryWithLeadingZeroIsAnotherCategory", "",
     {"01", "12345678", "604", "01", "20100001", "01/03/2020", ""}, {"ETR25.2@4"}},
    {"OrganisationOfEightCharactersOutsideItsGroup", "",
     {"01", "12345678", "604", "1", "20109999", "01/03/2020", ""}, {"ETR25.3@5"}},
    {"OrganisationOfSevenCharactersIsReportedTwice", "",
     {"01", "12345678", "604", "1", "2010000", "01/03/2020", ""}, {"ETR25.3@5", "ETR25.3@5"}},
    {"EmptyOrganisationIsReportedOnce", "",
     {"01", "12345678", "604", "1", "", "01/03/2020", ""}, {"ETR25.3@5"}},
    {"NeitherDate", "01/03/2023",
     {"01", "12345678", "604", "1", "20100001", "", ""}, {"ETR25.4@6", "ETR25.5@7"}},
    {"AffiliationTodayPasses", "",
     {"01", "12345678", "604", "1", "20100001", "15/06/2024", ""}, {}},
    {"AffiliationTomorrow", "",
     {"01", "12345678", "604", "1", "20100001", "16/06/2024", ""}, {"ETR25.8@6"}},
    {"DisaffiliationOnTheAffiliationDayPasses", "",
     {"01", "12345678", "604", "1", "20100001", "01/03/2020", "01/03/2020"}, {}},
    {"DisaffiliationTheDayBeforeAffiliation", "",
     {"01", "12345678", "604", "1", "20100001", "01/03/2020", "29/02/2020"}, {"ETR25.6@7"}},
    {"InvalidDisaffiliationAfterValidAffiliationCountsAsZero", "",
     {"01", "12345678", "604", "1", "20100001", "01/03/2020", "31/02/2021"}, {"ETR25.6@7"}},
    {"InvalidAffiliationIsLeftToItsColumnCheck", "01/03/2023",
     {"01", "12345678", "604", "1", "20100001", "31/02/2021", "01/03/2021"}, {}},
    {"AffiliationBeforeTheLatestPeriod", "01/03/2023",
     {"01", "12345678", "604", "1", "20100001", "28/02/2023", ""}, {"ETR25.7@6"}},
    {"AffiliationOnTheLatestPeriodStartPasses", "01/03/2023",
     {"01", "12345678", "604", "1", "20100001", "01/03/2023", ""}, {}},
    {"LatestPeriodWithoutAValidDateIsIgnored", "01/01/19xx",
     {"01", "12345678", "604", "1", "20100001", "28/02/2023", ""}, {}},
    {"EveryStepReportsInOrder", "01/01/2025",
     {"03", "12345678", "604", "2", "123", "20/06/2024", "19/06/2024"},
     {"EPE1.1@1", "ETR25.2@4", "ETR25.3@5", "ETR25.3@5", "ETR25.8@6", "ETR25.6@7",
      "ETR25.7@6"}},
};

// The name generator gives instances such as
// Records/F013100Test.FindingsAndStoredRow/AffiliationTomorrow. In the last case ETR25.7@6 comes
// after ETR25.6@7, so findings follow the order of the checks, not the columns.
INSTANTIATE_TEST_SUITE_P(Records, F013100Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The period start comes from validations of structure 011100 through the
// carried state; the rule compares with the value it is handed.
TEST_F(F013100Test, ReadsThePeriodStartFromTheCarriedState)
{
    // Affiliation 28/02/2023 sits between the two period starts tried below.
    const QStringList fields = {"01", "12345678", "604", "1", "20100001", "28/02/2023", ""};
    struct Step {
        const char* name;
        QString written;
        QStringList findings;
    };
    // 01/03/2023 is later than the affiliation, so ETR25.7 on column 6; 01/02/2023 is earlier, so
    // nothing.
    const Step steps[] = {
        {"LaterPeriod", QStringLiteral("01/03/2023"), {"ETR25.7@6"}},
        {"EarlierPeriod", QStringLiteral("01/02/2023"), {}},
    };
    for (const Step& step : steps) {
        // Tags any failure in the loop with the step's name.
        SCOPED_TRACE(step.name);
        const CarriedState carried{step.written};
        // A default EmployerValues is enough here, since only the findings are compared.
        const StructureRun run = runStructure(structureOf("013100"), fields, EmployerValues(),
                                              kLineNumber, demoCatalogue(), carried);
        // Both sides become one text, so a mismatch shows the whole lists.
        EXPECT_EQ(joinedText(run.findings), joinedText(step.findings));
    }
}

}  // namespace
