/*
 * Runs structure "012900" on one record per case, with today fixed at 15/06/2024 so that the
 * graduation-year range ends at 2024. Field 5 chooses the checks on fields 6 to 8. With "0", each
 * filled field is reported as ETR23.1 and three empty fields are stored as fixed zero texts. With
 * "1", each missing field gives ETR23.2 and the year must fall in range. Other values store the
 * three fields unchecked. The expected row is built from the case.
 */
#include <gtest/gtest.h>

#include "rules/today.h"
#include "support/structure_run.h"

namespace {

const int kProcessNumber = 42;
const qint64 kLineNumber = 7;
// The year range runs from 1950 to the year of this date, so 1949 and 2025 both fall outside it.
const QDate kToday(2024, 6, 15);

struct Case {
    const char* name;
    QStringList fields;           // fields 1 to 8
    QStringList findings;         // "code@column", in order
    // In the cases a record is stored when it has no findings or when ETR23.5 is among them: an
    // out-of-range year is reported yet stored along with any other findings, while an invalid
    // document type alone keeps the record out.
    bool stored;                  // whether the record reaches testructura_29
    // With indicator "0" and no details these are "000000000", "000000" and "0000" rather than the
    // empty fields.
    QStringList storedInstitution;  // fields 6 to 8 as the row holds them
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F012900Test : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { setTodayForTesting(kToday); }
    // Clearing the date in TearDown keeps the fixed day from reaching later tests.
    void TearDown() override { setTodayForTesting(QDate()); }
};

TEST_P(F012900Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    EmployerValues employer;
    employer.processNumber = kProcessNumber;

    const StructureRun run = runStructure(structureOf("012900"), c.fields, employer, kLineNumber);

    // Findings are compared as one joined text, so their order counts as well as their codes.
    EXPECT_EQ(joinedText(run.findings), joinedText(c.findings));
    expectFindingsCarryFields(run.result.findings, c.fields);
    // Left empty for a record that is not stored, so the comparison below also checks that no row
    // was written.
    QList<QStringList> expectedRows;
    if (c.stored) {
        // Row layout: process number, fields 1 to 5, the institution fields as stored, then the
        // line number.
        expectedRows.append(QStringList{QString::number(kProcessNumber)} + c.fields.mid(0, 5)
                            + c.storedInstitution + QStringList{QString::number(kLineNumber)});
    }
    EXPECT_EQ(joinedRows(run.rows), joinedRows(expectedRows));
}

// Today is 15/06/2024: graduation years 1950 to 2024 are in range.
const Case kCases[] = {
    {"AbroadWithoutDetailsStoresFixedTexts",
     {"01", "12345678", "604", "11", "0", "", "", ""}, {}, true,
     {"000000000", "000000", "0000"}},
    {"AbroadWithInstitutionCode",
     {"01", "12345678", "604", "11", "0", "110001", "", ""}, {"ETR23.1@6"}, false, {}},
    {"AbroadWithAllDetailsReportsEachColumn",
     {"01", "12345678", "604", "11", "0", "110001", "000123", "1990"},
     {"ETR23.1@6", "ETR23.1@7", "ETR23.1@8"}, false, {}},
    {"AbroadWithYearOutOfRangeIsNotAYearFinding",
     {"01", "12345678", "604", "11", "0", "", "", "1900"}, {"ETR23.1@8"}, false, {}},
    {"PeruInstituteInItsGroup",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "2001"}, {}, true,
     {"110001", "000123", "2001"}},
    {"PeruUniversityInItsGroup",
     {"09", "1234567", "604", "13", "1", "130004", "000456", "1995"}, {}, true,
     {"130004", "000456", "1995"}},
    {"EducationFormIsReadAsANumber",
     {"01", "12345678", "604", "011", "1", "110002", "000123", "2001"}, {}, true,
     {"110002", "000123", "2001"}},
    {"PeruMissingCareerEndsTheChecks",
     {"01", "12345678", "604", "12", "1", "999999", "", "1800"}, {"ETR23.2@7"}, false, {}},
    {"PeruMissingAllDetails",
     {"01", "12345678", "604", "11", "1", "", "", ""},
     {"ETR23.2@6", "ETR23.2@7", "ETR23.2@8"}, false, {}},
    {"PeruInstitutionOfTheOtherForm",
     {"01", "12345678", "604", "11", "1", "130001", "000123", "2001"}, {"ETR23.3@6"}, false, {}},
    {"PeruFormWithoutInstitutionGroup",
     {"01", "12345678", "604", "12", "1", "110001", "000123", "2001"}, {"ETR23.3@6"}, false, {}},
    {"FirstGraduationYearPasses",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "1950"}, {}, true,
     {"110001", "000123", "1950"}},
    {"CurrentYearPasses",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "2024"}, {}, true,
     {"110001", "000123", "2024"}},
    {"YearBeforeFirstIsReportedAndStored",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "1949"}, {"ETR23.5@8"}, true,
     {"110001", "000123", "1949"}},
    {"NextYearIsReportedAndStored",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "2025"}, {"ETR23.5@8"}, true,
     {"110001", "000123", "2025"}},
    {"NonNumericYearIsReportedAndStored",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "19x0"}, {"ETR23.5@8"}, true,
     {"110001", "000123", "19x0"}},
    {"YearOutOfRangeStoresDespiteOtherFindings",
     {"03", "12345678", "604", "12", "1", "110001", "000123", "1949"},
     {"EPE1.1@1", "ETR23.3@6", "ETR23.5@8"}, true, {"110001", "000123", "1949"}},
    {"InvalidDocumentTypeWithGoodYearIsNotStored",
     {"03", "12345678", "604", "11", "1", "110001", "000123", "2001"}, {"EPE1.1@1"}, false, {}},
    {"DocumentNumberTooShortForItsType",
     {"01", "1234567", "604", "11", "0", "", "", ""}, {"EPE1.2@2"}, false, {}},
    {"ResidentDocumentFromAnotherCountry",
     {"01", "12345678", "076", "11", "0", "", "", ""}, {"EPE1.21@3"}, false, {}},
    {"ForeignDocumentFromPeruWithYearOutOfRange",
     {"07", "X1", "604", "11", "1", "110001", "000123", "1949"},
     {"EPE1.7@3", "ETR23.5@8"}, true, {"110001", "000123", "1949"}},
    {"EmptyIndicatorStoresDetailsUnchecked",
     {"01", "12345678", "604", "12", "", "abc", "", "1800"}, {}, true, {"abc", "", "1800"}},
    {"OtherIndicatorStoresDetailsUnchecked",
     {"01", "12345678", "604", "12", "2", "", "x", ""}, {}, true, {"", "x", ""}},
};

INSTANTIATE_TEST_SUITE_P(Records, F012900Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class F012900StoreTest : public ::testing::Test {
protected:
    void SetUp() override { setTodayForTesting(kToday); }
    void TearDown() override { setTodayForTesting(QDate()); }
};

}  // namespace
