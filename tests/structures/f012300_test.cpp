/*
 * Runs structure "012300" on one record per case, with only the process number set in the employer
 * values, and lets expectFindingsAndStoredRow compare the findings in order and the stored row.
 * Field 4 must be exactly "4" or "5"; anything else, including the empty text or "4 ", gives
 * EPR1.37 at column 4. In these cases every record with a finding stays out of the table, and
 * field 5 is stored without checks.
 */
#include <gtest/gtest.h>

#include "support/structure_run.h"

namespace {

const int kProcessNumber = 9;
const qint64 kLineNumber = 3;

struct Case {
    const char* name;
    QStringList fields;    // fields 1 to 5
    QStringList findings;  // "code@column", in order
    bool stored;           // whether the record reaches testructura_23 as it is
};

// Lets gtest name a failing parameter by its case name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F012300Test : public ::testing::TestWithParam<Case> {};

TEST_P(F012300Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    EmployerValues employer;
    employer.processNumber = kProcessNumber;

    const StructureRun run = runStructure(structureOf("012300"), c.fields, employer, kLineNumber);

    expectFindingsAndStoredRow(run, c.fields, c.findings, c.stored, kProcessNumber, kLineNumber);
}

// Document type "11" is reported once more when the category is "4": EPE1.1 appears twice with "4"
// and once with "5".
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

}  // namespace
