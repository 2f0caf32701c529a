/*
 * Tests structure "011100", the periods of a worker, whose checks depend on the pair formed by
 * fields 4 and 5 and on the start and end dates in fields 6 and 7. The parameterised test builds
 * each record by applying a case's changes to one base line. It runs the structure with employer
 * values taken from the case and a catalogue with extra codes, then compares the findings in order
 * and the stored row without its date columns. Two further tests read the stored dates and follow
 * the labour-period start date carried from one line to the next. Every fixture fixes today at
 * 15/12/2023 and clears it afterwards.
 */
#include <gtest/gtest.h>

#include "rules/today.h"
#include "support/line_edits.h"
#include "support/structure_run.h"

namespace {

const int kProcessNumber = 111;
const qint64 kLineNumber = 9;
// With this day a start date may lie up to 30 days ahead and an end date up to 5 days ahead:
// 14/01/2024 and 20/12/2023 pass, while 15/01/2024 gives EPR1.56 and 21/12/2023 gives EPR1.57.
const QDate kToday(2023, 12, 15);
const char kCompanyRuc[] = "20100066603";
// A "10" prefix number; with it, worker type "66" in pair "12" gives ETR2.5, which the "20"
// company number does not.
const char kPersonRuc[] = "10456789123";

// The start of a worker's labour period (pair "11"), start date only.
const QStringList kPeriodLine = {"01", "45678912", "604", "1", "1", "01/03/2023", "", "", ""};

// The end of a period, without start date.
const FieldValues kEndOnly = {{6, ""}, {7, "31/10/2023"}};

// Codes the demo catalogue lacks but the pair tree names, so that each
// branch can be reached on its own.
Catalogue withPeriodCodes()
{
    Catalogue catalogue = demoCatalogue();
    // End reason "99", used by the pair "11" cases that end a labour period without a real start
    // date, which then get ETR1.20 at column 6.
    catalogue.addCodes(QStringLiteral("N17"), {"99"});
    // Worker types read by the pair "12" cases, among them "66" for the company-only type, "71"
    // for the micro-company type and "77" for the public-list type, as the case names call them.
    catalogue.addCodes(QStringLiteral("N08"), {"48", "66", "71", "73", "77"});
    return catalogue;
}

struct Case {
    const char* name;
    FieldValues changes;
    QStringList findings;  // "code@column", in order
    // As the cases use it, 0 is no sector, 1 a private employer, 2 a public employer and 3 other
    // entities; pension regime "10" passes only with 2.
    int sector = 0;
    // As the cases use it, 1 is micro and 2 small; worker type "71" passes only with sector 1 and
    // size 1, and health regime "21" fails with size 2 but passes with size 1.
    int companySize = 0;
    // Defaults to the company number, so only the cases that name kPersonRuc change it.
    const char* ruc = kCompanyRuc;
};

// Lets gtest print a failing parameter by its name alone.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F011100Test : public ::testing::TestWithParam<Case> {
protected:
    // Each case runs against the fixed day, and TearDown resets it with a null date so later tests
    // are not held to it.
    void SetUp() override { setTodayForTesting(kToday); }
    void TearDown() override { setTodayForTesting(QDate()); }
};

// Every record is stored, findings or not (the dates are checked below).
TEST_P(F011100Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    // Changes are keyed by 1-based column, so column 6 is the start date at index 5. The pair
    // joins fields 4 and 5 as text, so category "01" with type "1" gives "011", which is no known
    // pair and yields EPR1.14 at column 5.
    const QStringList fields = withFields(kPeriodLine, c.changes);
    EmployerValues employer;
    employer.employerRuc = QString::fromLatin1(c.ruc);
    employer.employerSector = c.sector;
    employer.companySize = c.companySize;
    employer.processNumber = kProcessNumber;

    // withPeriodCodes lets the pair "11" and "12" cases reach codes the demo catalogue lacks.
    const StructureRun run =
        runStructure(structureOf("011100"), fields, employer, kLineNumber, withPeriodCodes());

    // Findings are compared as joined text, so order counts: a pair finding comes before date
    // findings, as in EPR1.14, 011 and EPR1.43.
    EXPECT_EQ(joinedText(run.findings), joinedText(c.findings));
    expectFindingsCarryFields(run.result.findings, fields);
    const QList<QStringList>& rows = run.rows;
    // Every record is expected to give exactly one row, whatever its findings; the assertion stops
    // the test before first() would read an empty list.
    ASSERT_EQ(rows.size(), 1);
    const QStringList& row = rows.first();
    // The row holds the process number, fields 1 to 5, the two converted dates at positions 6 and
    // 7, then fields 8 and 9 and the line number. Dropping positions 6 and 7 leaves the fields as
    // received, while the dates are checked in DatesAreStoredAsIsoOrNull.
    const QStringList withoutDates = row.mid(0, 6) + row.mid(8);
    const QStringList expected = QStringList{QString::number(kProcessNumber)} + fields.mid(0, 5)
        + fields.mid(7, 2) + QStringList{QString::number(kLineNumber)};
    EXPECT_EQ(joinedText(withoutDates), joinedText(expected));
}

// Today is 15/12/2023.
const Case kCases[] = {
    // Identity and pair
    {"LabourPeriodStart", {}, {}},
    {"DocumentTypeOutsideList", {{1, "03"}}, {"EPE1.1@1"}},
    {"DniIssuedAbroad", {{3, "076"}}, {"EPE1.21@3"}},
    {"MinorsDocumentInCategoryOneIsReportedTwice", {{1, "11"}, {2, "A1234"}},
     {"EPE1.1@1", "EPE1.1@1"}},
    {"MinorsDocumentInCategoryFive", {{1, "11"}, {2, "A1234"}, {4, "5"}}, {"EPE1.1@1"}},
    {"PairOutsideTheListSkipsThePairChecks", {{5, "6"}, {6, ""}}, {"EPR1.14@5"}},
    {"PairOutsideTheListStillChecksDates", {{5, "6"}, {6, "32/01/2023"}, {7, "2023-01-01"}},
     {"EPR1.14@5", "011@6", "EPR1.43@7"}},
    {"CategoryWithLeadingZeroFormsNoKnownPair", {{4, "01"}}, {"EPR1.14@5"}},

    // Pair "11": end of a labour period
    {"WorkerEndReasonInGroup", joinChanges({kEndOnly, {{8, "01"}}}), {}},
    {"WorkerEndReasonOutsideGroup", joinChanges({kEndOnly, {{8, "98"}}}), {"ETR1.9@8"}},
    {"WorkerEndReason10", joinChanges({kEndOnly, {{8, "10"}}}), {"ETR1.12@8"}},
    {"WorkerEndReason11PrivateEmployer", joinChanges({kEndOnly, {{8, "11"}}}), {"ETR1.10@8"}, 1},
    {"WorkerEndReason11PublicEmployer", joinChanges({kEndOnly, {{8, "11"}}}), {}, 2},
    {"WorkerEndReason99WithoutStart", joinChanges({kEndOnly, {{8, "99"}}}), {"ETR1.20@6"}},
    {"WorkerEndReason99WithPlaceholderStart",
     joinChanges({kEndOnly, {{6, "01/01/1900"}, {8, "99"}}}), {"ETR1.20@6"}},
    {"WorkerEndWithoutReason", kEndOnly, {}},
    {"WorkerStartReasonIsNotChecked", {{8, "05"}}, {}},

    // Pair "21": end of a training period
    {"TraineeEndReason09", joinChanges({kEndOnly, {{4, "2"}, {8, "09"}}}), {}},
    {"TraineeEndReason01", joinChanges({kEndOnly, {{4, "2"}, {8, "01"}}}), {"EPN1.8@8"}},
    {"TraineeEndWithoutReason", joinChanges({kEndOnly, {{4, "2"}}}), {"EPN1.8@8"}},
    {"TraineeStartReasonIsNotChecked", {{4, "2"}, {8, "01"}}, {}},

    // Pairs "41" and "51"
    {"Pair41HasNoTypeChecks", {{4, "4"}, {8, "77"}}, {}},
    {"Pair51HasNoTypeChecks", {{4, "5"}, {8, "77"}}, {}},

    // Exactly one date
    {"BothDates", {{7, "31/10/2023"}}, {"EPR1.15@7"}},
    {"EndBeforeStart", {{7, "28/02/2023"}}, {"EPR1.15@7", "EPR1.60@0"}},
    {"InvalidEndCountsAsBeforeStart", {{7, "31/02/2023"}},
     {"EPR1.15@7", "EPR1.60@0", "EPR1.43@7"}},
    {"NoDates", {{6, ""}}, {"EPR1.15@6"}},
    {"PlaceholderStartAloneIsNoDate", {{6, "01/01/1900"}}, {"EPR1.15@6"}},
    {"PlaceholderStartWithEnd", {{6, "01/01/1900"}, {7, "31/10/2023"}}, {}},

    // Pair "12": worker type
    {"WorkerTypeMissingWithStart", {{5, "2"}}, {"ETR2.1@8"}},
    {"WorkerTypeMissingWithoutDates", {{5, "2"}, {6, ""}}, {"EPR1.15@6"}},
    {"WorkerTypeWithoutDatesIsStillChecked", {{5, "2"}, {6, ""}, {8, "05"}},
     {"ETR2.1@8", "EPR1.15@6"}},
    {"WorkerTypeWithoutDatesGoesOnToTheSectorChecks", {{5, "2"}, {6, ""}, {8, "71"}},
     {"ETR2.6@8", "EPR1.15@6"}, 1, 2},
    {"WorkerTypeEndWithoutStart", joinChanges({kEndOnly, {{5, "2"}, {8, "01"}}}), {"EPR1.44@7"}},
    {"WorkerTypeOutsideGroupEndsTheChecks", {{5, "2"}, {8, "05"}}, {"ETR2.1@8"}, 1},
    {"WorkerTypeWithoutSector", {{5, "2"}, {8, "20"}}, {}},
    {"WorkerTypeOutsidePrivateList", {{5, "2"}, {8, "67"}}, {"ETR2.3@8"}, 1},
    {"WorkerTypeInPrivateList", {{5, "2"}, {8, "19"}}, {}, 1},
    {"WorkerTypeOutsidePublicList", {{5, "2"}, {8, "19"}}, {"ETR2.2@8"}, 2},
    {"WorkerTypeInPublicList", {{5, "2"}, {8, "77"}}, {}, 2},
    {"CompanyWorkerTypeWithPersonsRuc", {{5, "2"}, {8, "66"}}, {"ETR2.5@8"}, 1, 0, kPersonRuc},
    {"CompanyWorkerTypeWithCompanyRuc", {{5, "2"}, {8, "66"}}, {}, 1},
    {"PublicWorkerTypeOfPrivatePerson", {{5, "2"}, {8, "77"}}, {"ETR2.3@8", "ETR2.5@8"}, 1, 0,
     kPersonRuc},
    {"CompanyWorkerTypeForOtherEntities", {{5, "2"}, {8, "66"}}, {"ETR2.25@8"}, 3},
    {"MicroCompanyTypeInSmallCompany", {{5, "2"}, {8, "71"}}, {"ETR2.6@8"}, 1, 2},
    {"MicroCompanyTypeInMicroCompany", {{5, "2"}, {8, "71"}}, {}, 1, 1},
    {"MicroCompanyTypeWithoutSector", {{5, "2"}, {8, "71"}}, {"ETR2.6@8"}, 0, 0},
    {"MicroCompanyTypeForOtherEntities", {{5, "2"}, {8, "71"}}, {"ETR2.25@8"}, 3, 2},

    // Pair "13": health regime
    {"HealthRegimeMissingWithStart", {{5, "3"}}, {"ETR15.1@8"}},
    {"HealthRegimeMissingWithoutDates", {{5, "3"}, {6, ""}}, {"EPR1.15@6"}},
    {"HealthRegimeWithoutDatesIsNotChecked", {{5, "3"}, {6, ""}, {8, "05"}}, {"EPR1.15@6"}},
    {"HealthRegimeEndWithoutStart", joinChanges({kEndOnly, {{5, "3"}, {8, "02"}}}), {"EPR1.45@7"}},
    {"HealthRegimeInGroup", {{5, "3"}, {8, "02"}}, {}},
    {"HealthRegimeOutsideGroup", {{5, "3"}, {8, "05"}}, {"ETR15.1@8"}},
    {"HealthRegime20PrivateEmployer", {{5, "3"}, {8, "20"}}, {"ETR15.1@8"}, 1},
    {"HealthRegime20PublicEmployer", {{5, "3"}, {8, "20"}}, {}, 2},
    {"HealthRegime21SmallCompany", {{5, "3"}, {8, "21"}}, {"ETR15.1@8"}, 1, 2},
    {"HealthRegime21MicroCompany", {{5, "3"}, {8, "21"}}, {}, 1, 1},
    {"HealthRegime04", {{5, "3"}, {8, "04"}}, {"ETR15.34@8"}},
    {"HealthProviderOneAfterCutOff", {{5, "3"}, {6, "02/08/2012"}, {8, "01"}, {9, "1"}},
     {"ETR15.33@9"}},
    {"HealthProviderOneOnCutOff", {{5, "3"}, {6, "01/08/2012"}, {8, "01"}, {9, "1"}}, {}},
    {"HealthProviderMissing", {{5, "3"}, {8, "03"}}, {"ETR15.12@9"}},
    {"HealthProviderOutsideGroup", {{5, "3"}, {8, "01"}, {9, "07"}}, {"ETR15.12@9"}},
    {"HealthProviderForRegimeWithout", {{5, "3"}, {8, "02"}, {9, "01"}}, {"ETR15.13@9"}},
    {"HealthProviderWithoutRegime", {{5, "3"}, {9, "01"}}, {"ETR15.1@8", "ETR15.13@9"}},
    {"HealthProviderOfOtherPairsIsNotChecked", {{9, "07"}}, {}},

    // Pair "14": pension regime
    {"PensionRegimeMissingWithStart", {{5, "4"}}, {"ETR16.1@8"}},
    {"PensionRegimeEndWithoutStart", joinChanges({kEndOnly, {{5, "4"}, {8, "02"}}}), {"EPR1.46@7"}},
    {"PensionRegimeInGroup", {{5, "4"}, {8, "02"}}, {}},
    {"PensionRegimeOutsideGroup", {{5, "4"}, {8, "05"}}, {"ETR16.1@8"}},
    {"PensionRegime12", {{5, "4"}, {8, "12"}}, {"ETR16.5@8"}},
    {"PensionRegime10PrivateEmployer", {{5, "4"}, {8, "10"}}, {"ETR16.27@8", "ETR16.28@8"}, 1},
    {"PensionRegime10PublicEmployer", {{5, "4"}, {8, "10"}}, {}, 2},
    {"PensionRegime10OtherEntities", {{5, "4"}, {8, "10"}}, {"ETR16.1@8", "ETR16.28@8"}, 3},
    {"PensionRegime10WithoutSector", {{5, "4"}, {8, "10"}}, {"ETR16.28@8"}},
    {"PensionRegime03PrivateEmployer", {{5, "4"}, {8, "03"}}, {"ETR16.27@8"}, 1},
    {"PensionRegime16PublicEmployer", {{5, "4"}, {8, "16"}}, {"ETR16.5@8", "ETR16.33@8"}, 2},

    // Pair "15": health insurance indicator; no date presence check
    {"InsuranceWithoutDates", {{5, "5"}, {6, ""}}, {}},
    {"InsuranceMissingWithStart", {{5, "5"}}, {"ETR17.4@8"}},
    {"InsuranceEndWithoutStart", joinChanges({kEndOnly, {{5, "5"}, {8, "1"}}}), {"EPR1.47@7"}},
    {"InsuranceIndicatorThree", {{5, "5"}, {8, "3"}}, {"ETR17.4@8"}},
    {"InsuranceIndicatorOneWithBothDates", {{5, "5"}, {7, "31/10/2023"}, {8, "1"}}, {}},

    // Pair "45": trainee insurance indicator
    {"TraineeInsuranceMissingWithStart", {{4, "4"}, {5, "5"}}, {"ETE4.1@8"}},
    {"TraineeInsuranceIndicatorThree", {{4, "4"}, {5, "5"}, {8, "3"}}, {"ETE4.1@8"}},
    {"TraineeInsuranceIndicatorTwo", {{4, "4"}, {5, "5"}, {8, "2"}}, {}},
    {"TraineeInsuranceMissingWithEndOnly", joinChanges({kEndOnly, {{4, "4"}, {5, "5"}}}), {}},

    // Dates
    {"StartDateInvalid", {{6, "31/02/2023"}}, {"011@6"}},
    {"StartDateThirtyDaysAhead", {{6, "14/01/2024"}}, {}},
    {"StartDateThirtyOneDaysAhead", {{6, "15/01/2024"}}, {"EPR1.56@6"}},
    {"EndDateFiveDaysAhead", {{6, ""}, {7, "20/12/2023"}}, {}},
    {"EndDateSixDaysAhead", {{6, ""}, {7, "21/12/2023"}}, {"EPR1.57@7"}},
    {"EndDateInvalid", {{6, ""}, {7, "2023-12-01"}}, {"EPR1.43@7"}},
};

INSTANTIATE_TEST_SUITE_P(Records, F011100Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The store tests need the same fixed day, so this fixture sets and clears it too.
class F011100StoreTest : public ::testing::Test {
protected:
    void SetUp() override { setTodayForTesting(kToday); }
    void TearDown() override { setTodayForTesting(QDate()); }
};

// Dates are stored as yyyy-MM-dd; an empty, invalid or placeholder date as null.
TEST_F(F011100StoreTest, DatesAreStoredAsIsoOrNull)
{
    struct DateCase {
        const char* name;
        const char* start;
        const char* end;
        const char* storedStart;  // nullptr: a null value
        const char* storedEnd;
    };
    // A placeholder 01/01/1900 start is stored as null even when an end date is present, and so is
    // a date in another format, an impossible day or a year with a sign.
    const DateCase cases[] = {
        {"StartOnly", "01/03/2023", "", "2023-03-01", nullptr},
        {"EndOnly", "", "31/10/2023", nullptr, "2023-10-31"},
        {"PlaceholderStart", "01/01/1900", "31/10/2023", nullptr, "2023-10-31"},
        {"InvalidStart", "31/02/2023", "", nullptr, nullptr},
        {"InvalidEnd", "", "2023-12-01", nullptr, nullptr},
        {"SignedYearIsNoDate", "01/01/-0001", "01/01/-0001", nullptr, nullptr},
        {"BothDates", "01/03/2023", "31/10/2023", "2023-03-01", "2023-10-31"},
    };
    for (const DateCase& c : cases) {
        // All cases run inside one test, so the trace names the case in any failure.
        SCOPED_TRACE(c.name);
        const QStringList fields = withFields(kPeriodLine, {{6, c.start}, {7, c.end}});

        const StructureRun run =
            runStructure(structureOf("011100"), fields, EmployerValues(), kLineNumber);

        // A row is stored even when the dates are invalid; the assertion guards the dereference
        // below.
        ASSERT_TRUE(run.result.row.has_value());
        const Row& row = *run.result.row;
        const char* expected[] = {c.storedStart, c.storedEnd};
        const QString columns[] = {QStringLiteral("fec_ini_per"), QStringLiteral("fec_fin_per")};
        for (int i = 0; i < 2; ++i) {
            // Columns are looked up by name in the structure's stored columns, so the test does
            // not depend on their positions.
            const RowValue& value = row.at(structureOf("011100").facts->storedColumns.indexOf(columns[i]));
            // A null pointer in the case means the column must hold a null value, and the stored
            // text is printed when it does not.
            if (expected[i])
                EXPECT_EQ(storedText(value), QLatin1String(expected[i]));
            else
                EXPECT_EQ(value.kind(), RowValue::Kind::Null) << storedText(value).toStdString();
        }
    }
}

// Register type "1" leaves its start date as received, findings or not;
// other register types leave the value alone.
TEST_F(F011100StoreTest, LabourPeriodLeavesItsStartDateBehind)
{
    // One line of a file: its changes to the base line and the start date expected to be carried
    // after it.
    struct Step {
        const char* name;
        FieldValues changes;
        const char* lastStart;
    };
    // Steps run in order and each expectation depends on the one before. The type "3" line keeps
    // "01/03/2023" from the first step, a line with findings still hands on "32/13/2023", and an
    // end-only labour line hands on the empty text.
    const Step steps[] = {
        {"LabourPeriod", {}, "01/03/2023"},
        {"OtherRegisterType", {{5, "3"}, {6, "05/05/2023"}}, "01/03/2023"},
        {"PlaceholderAsReceived", {{6, "01/01/1900"}}, "01/01/1900"},
        {"WithFindings", {{1, "03"}, {6, "32/13/2023"}}, "32/13/2023"},
        {"EndOfLabourPeriodLeavesItsEmptyStart", kEndOnly, ""},
    };
    // The lines in order, each handing its start date on as the engine does.
    CarriedState carried;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QStringList fields = withFields(kPeriodLine, step.changes);
        // The state carried from earlier lines goes into each run.
        const StructureRun run = runStructure(structureOf("011100"), fields, EmployerValues(),
                                              kLineNumber, demoCatalogue(), carried);
        // A result without a start date leaves the carried value as it was, which is how the type
        // "3" step keeps the first date.
        if (run.result.lastPeriodStartDate)
            carried.lastPeriodStartDate = *run.result.lastPeriodStartDate;
        EXPECT_EQ(carried.lastPeriodStartDate, QLatin1String(step.lastStart));
    }
}

}  // namespace
