#include <gtest/gtest.h>

#include "support/structure_run.h"

namespace {

const int kProcessNumber = 9;
const qint64 kLineNumber = 12;
const QStringList kIdentity = {"01", "12345678", "604"};

const int kPrivate = 1;
const int kPublic = 2;

struct Case {
    const char* name;
    int sector;
    QStringList identity;  // fields 1 to 3
    QStringList training;  // fields 4 to 11
    QStringList findings;  // "code@column", in order
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F010900Test : public ::testing::TestWithParam<Case> {};

// A record is stored exactly when it has no findings.
TEST_P(F010900Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    const QStringList fields = c.identity + c.training;
    EmployerValues employer;
    employer.employerSector = c.sector;
    employer.processNumber = kProcessNumber;

    const StructureRun run = runStructure(structureOf("010900"), fields, employer, kLineNumber);

    expectFindingsAndStoredRow(run, fields, c.findings, c.findings.isEmpty(), kProcessNumber,
                               kLineNumber);
}

// Catalogue groups: D06 holds 1 and 2, N09 01..21, N10 01..10, D03 0 and 1, D07 1..3.
// Training fields, in order: modality, medical cover, education, occupation,
// responsible mother, disability, training centre, night hours.
const Case kCases[] = {
    // Modality 10: cover, education, occupation and centre stay empty.
    {"Modality10InThePrivateSector", kPrivate, kIdentity,
     {"10", "", "", "", "", "", "", ""}, {"EPF1.2@4"}},
    {"Modality10InThePublicSector", kPublic, kIdentity,
     {"10", "", "", "", "", "", "", ""}, {}},
    {"Modality10LeavesTheIndicatorsUnchecked", kPublic, kIdentity,
     {"10", "", "", "", "7", "8", "", "9"}, {}},
    {"Modality10WithAnEducationLevel", kPublic, kIdentity,
     {"10", "", "03", "", "", "", "", ""}, {"EPF3.2@6"}},
    {"Modality10WithEveryFieldItMustLeaveEmpty", kPublic, kIdentity,
     {"10", "1", "03", "05", "0", "0", "1", "0"},
     {"EPF2.2@5", "EPF3.2@6", "EPF4.2@7", "EPF5.2@10"}},
    {"Modality010IsModality10ButNotForTheSectorTest", kPrivate, kIdentity,
     {"010", "1", "", "", "", "", "", ""}, {"EPF2.2@5"}},
    // Every other modality: the catalogue decides, an empty field passes.
    {"Modality01WithEveryFieldEmpty", kPrivate, kIdentity,
     {"01", "", "", "", "", "", "", ""}, {}},
    {"Modality01WithEveryFieldInItsGroup", kPrivate, kIdentity,
     {"01", "2", "05", "03", "0", "1", "1", "0"}, {}},
    {"Modality01WithEveryFieldOutsideItsGroup", kPrivate, kIdentity,
     {"01", "9", "99", "99", "2", "2", "9", "2"},
     {"EPF2.1@5", "EPF3.1@6", "EPF4.1@7", "EPF6.1@8", "EPF7.1@9", "EPF5.1@10", "EPF8.1@11"}},
    {"Modality01WithAnOccupationWithoutItsLeadingZero", kPublic, kIdentity,
     {"01", "", "", "3", "", "", "", ""}, {"EPF4.1@7"}},
    {"ModalityThatIsNotANumberIsCheckedAgainstTheCatalogue", kPublic, kIdentity,
     {"1O", "", "03", "", "", "", "", "1"}, {}},
    // Identity findings keep the record out.
    {"DocumentTypeOutsideTheList", kPublic, {"11", "12345678", "604"},
     {"01", "", "", "", "", "", "", ""}, {"EPE1.1@1"}},
    {"ResidentDocumentFromAnotherCountryWithModality10", kPrivate, {"01", "12345678", "076"},
     {"10", "", "", "", "", "", "", ""}, {"EPE1.21@3", "EPF1.2@4"}},
};

INSTANTIATE_TEST_SUITE_P(Records, F010900Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
