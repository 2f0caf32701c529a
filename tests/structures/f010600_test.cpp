/*
 * Runs structure "010600", a pensioner line of seven fields, over cases that vary the employer's
 * number and sector. It checks the findings on pensioner type (field 4) and regime (field 5). The
 * employer's number must look like a company's, some pensioner types and regimes belong to the two
 * named employers, and other regimes depend on the sector. A record is stored exactly when it has
 * no findings; a second test shows that identity findings keep the record out as well.
 */
#include <gtest/gtest.h>

#include "support/structure_run.h"

namespace {

const int kProcessNumber = 6;
const qint64 kLineNumber = 3;

// The two employers that may report the reserved pensioner types and regimes.
const QString kType26Employer = QStringLiteral("20101280561");
// Both reserved employers start with 20 like kOtherCompany, yet only the exact number may report
// the reserved type or regime.
const QString kType25Employer = QStringLiteral("20254165035");
// Any other company.
const QString kOtherCompany = QStringLiteral("20100070970");

// Sector codes as EmployerValues takes them; the cases use 0 for an employer with no sector.
const int kPrivate = 1;
const int kPublic = 2;
const int kOtherEntities = 3;

struct Case {
    const char* name;
    QString employerRuc;
    int sector;
    QString pensionerType;  // field 4
    QString regime;         // field 5
    QStringList findings;   // "code@column", in order
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F010600Test : public ::testing::TestWithParam<Case> {};

// A record is stored exactly when it has no findings.
TEST_P(F010600Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    // Document type, number and country, then pensioner type, regime and two fixed fields.
    const QStringList fields = {"01", "12345678", "604", c.pensionerType, c.regime,
                                "123456ABCDE1", "1"};
    EmployerValues employer;
    employer.employerRuc = c.employerRuc;
    employer.employerSector = c.sector;
    employer.processNumber = kProcessNumber;

    const StructureRun run = runStructure(structureOf("010600"), fields, employer, kLineNumber);

    // The stored flag is just whether the case expects no findings, so no case can expect both a
    // row and a finding.
    expectFindingsAndStoredRow(run, fields, c.findings, c.findings.isEmpty(), kProcessNumber,
                               kLineNumber);
}

// EmployerWithTwentyLaterInItsNumber shows the company test looks at how the number starts, not at
// whether 20 appears in it. Findings come step by step: the employer checks on field 4 come before
// the regime checks on field 5, as EveryStepReportsInOrder traces.
const Case kCases[] = {
    {"OrdinaryPensionerOfACompany", kOtherCompany, kPrivate, "", "09", {}},
    {"PensionerTypeOutsideTheList", kOtherCompany, kPrivate, "27", "09", {"EPN2.1@4"}},
    {"EmployerThatIsNotACompany", "10456789012", kPrivate, "", "09", {"EPN2.2@4"}},
    {"EmployerNeverGiven", "", kPrivate, "", "09", {"EPN2.2@4"}},
    {"EmployerWithTwentyLaterInItsNumber", "10200000001", kPrivate, "", "09", {"EPN2.2@4"}},
    // Pensioner type 26 belongs to one employer and regime 09.
    {"Type26OfItsEmployerWithRegime09", kType26Employer, kPrivate, "26", "09", {}},
    {"Type26OfAnotherEmployer", kOtherCompany, kPrivate, "26", "09", {"EPN2.3@4"}},
    {"Type26WithAnotherRegime", kType26Employer, kPrivate, "26", "12", {"EPN3.6@5"}},
    // Pensioner type 25 and regime 16 belong to one employer and go together.
    {"Type25WithRegime16OfItsEmployerInThePublicSector", kType25Employer, kPublic, "25", "16",
     {}},
    {"Type25WithRegime16OfItsEmployerInThePrivateSector", kType25Employer, kPrivate, "25", "16",
     {"EPN3.2@5"}},
    {"Type25WithoutRegime16", kType25Employer, kPrivate, "25", "02", {"EPN4.0@5"}},
    {"Regime16WithoutType25", kType25Employer, kPublic, "24", "16", {"EPN4.0@5"}},
    {"Type25WithRegime16OfAnotherEmployer", kOtherCompany, kPublic, "25", "16",
     {"EPN2.4@4", "EPN3.5@5"}},
    {"Regime02OfAnotherEmployer", kOtherCompany, kPrivate, "", "02", {"EPN3.5@5"}},
    {"Regime02OfItsEmployer", kType25Employer, kPrivate, "", "02", {}},
    {"ClosedRegime14", kOtherCompany, kPrivate, "", "14", {"EPN3.9@5"}},
    // Regimes by sector.
    {"Regime21InThePrivateSector", kOtherCompany, kPrivate, "", "21", {}},
    {"Regime21InThePublicSector", kOtherCompany, kPublic, "", "21", {"EPN3.3@5"}},
    {"Regime25WithoutSector", kOtherCompany, 0, "", "25", {"EPN3.3@5"}},
    {"Regime10InThePrivateSector", kOtherCompany, kPrivate, "", "10", {"EPN3.2@5", "EPN3.4@5"}},
    {"Regime10InThePublicSector", kOtherCompany, kPublic, "", "10", {}},
    {"Regime11InOtherEntities", kOtherCompany, kOtherEntities, "", "11",
     {"EPN3.1@5", "EPN3.4@5"}},
    {"Regime11WithoutSector", kOtherCompany, 0, "", "11", {"EPN3.4@5"}},
    {"Regime13InThePrivateSector", kOtherCompany, kPrivate, "", "13", {"EPN3.2@5"}},
    {"Regime03InThePublicSector", kOtherCompany, kPublic, "", "03", {}},
    {"Regime09InThePublicSector", kOtherCompany, kPublic, "", "09", {"EPN3.1@5"}},
    {"Regime09InOtherEntities", kOtherCompany, kOtherEntities, "", "09", {}},
    {"EveryStepReportsInOrder", "10456789012", 0, "26", "14",
     {"EPN2.2@4", "EPN2.3@4", "EPN3.9@5", "EPN3.6@5"}},
};

INSTANTIATE_TEST_SUITE_P(Records, F010600Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Identity checks on fields 1 to 3 keep the row out just as the pensioner checks do. The rest of
// each line is the ordinary regime 09 pensioner of kOtherCompany, which alone brings no finding.
TEST(F010600IdentityTest, IdentityFindingsKeepTheRecordOut)
{
    struct IdentityCase {
        const char* name;
        QStringList identity;
        QStringList findings;
    };
    const IdentityCase cases[] = {
        {"DocumentTypeOutsideTheList", {"11", "12345678", "604"}, {"EPE1.1@1"}},
        {"DocumentNumberWithALetter", {"01", "1234567A", "604"}, {"EPR1.36@2"}},
        {"ForeignDocumentMarkedAsUnknownCountry", {"24", "P1234", "999"}, {"EPE1.7@3"}},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmployerValues employer;
        employer.employerRuc = kOtherCompany;
        employer.employerSector = kPrivate;
        // Identity first, then an empty pensioner type, regime 09 and the two fixed fields.
        const QStringList fields = c.identity + QStringList{"", "09", "123456ABCDE1", "1"};

        const StructureRun run = runStructure(structureOf("010600"), fields, employer, kLineNumber);

        EXPECT_EQ(joinedText(run.findings), joinedText(c.findings));
        // No row, since every case here has a finding.
        EXPECT_TRUE(run.rows.isEmpty());
    }
}

}  // namespace
