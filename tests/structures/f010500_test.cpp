/*
 * Runs structure "010500" over a worker line that passes every catalogue group check, changing a
 * few fields per case, and checks which findings each change brings. The employer's sector and
 * company size choose extra sector rules: sector 0 runs none, while 1, 2 and 3 are the private,
 * public and other-entity employers of the case names. A record is stored even with findings, so
 * every run must yield exactly one row. The parameterized test adds a few sector codes to the demo
 * catalogue. The plain tests check the message text of a finding and how the pay amount is stored.
 */
#include <gtest/gtest.h>

#include "support/line_edits.h"
#include "support/structure_run.h"

namespace {

const int kProcessNumber = 105;
// Expected in the stored column after the 23 fields, index 24.
const qint64 kLineNumber = 12;
// Field 16 holds the pay amount, "1500.50" in the base line. With the process number in front it
// is also index 16 of the stored row, so the same number serves withFields and row->at.
const int kAmountField = 16;

// A worker whose coded fields are all in their catalogue groups; it also
// passes the rules of a private employer of company size 0.
const QStringList kWorkerLine = {
    "01", "45678912", "604", "01", "05", "241101", "0", "578941RQMAA3", "1", "01", "0", "0",
    "0", "0", "1", "1500.50", "1", "0", "1", "1", "01", "1", ""};

// Codes the demo catalogue lacks but the sector lists name, so that the
// sector rules can be seen on their own.
Catalogue withSectorCodes()
{
    // This copy, grown by two code groups, goes to every parameterized run; the plain tests below
    // call runStructure without it.
    Catalogue catalogue = demoCatalogue();
    catalogue.addCodes(QStringLiteral("N33"), {"15", "25"});
    catalogue.addCodes(QStringLiteral("N12"), {"23", "24", "25"});
    return catalogue;
}

// The occupation and category that a public employer accepts.
const FieldValues kPublicWorker = {{6, "01"}, {21, "11"}};
// The occupation that other entities accept.
const FieldValues kOtherEntitiesWorker = {{6, "01"}};

struct Case {
    const char* name;
    int sector;
    // Decides which regimes a private employer accepts; a size such as 5 leaves the regime
    // unchecked while the occupation is still checked.
    int companySize;
    FieldValues changes;
    QStringList findings;  // "code@column", in order
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F010500Test : public ::testing::TestWithParam<Case> {};

// Every record is stored, findings or not.
TEST_P(F010500Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    const QStringList fields = withFields(kWorkerLine, c.changes);
    EmployerValues employer;
    employer.employerSector = c.sector;
    employer.companySize = c.companySize;
    employer.processNumber = kProcessNumber;

    // Runs with the widened catalogue so the sector cases reach their own rules.
    const StructureRun run =
        runStructure(structureOf("010500"), fields, employer, kLineNumber, withSectorCodes());

    EXPECT_EQ(joinedText(run.findings), joinedText(c.findings));
    expectFindingsCarryFields(run.result.findings, fields);
    const QList<QStringList>& rows = run.rows;
    // Exactly one row, whatever the findings.
    ASSERT_EQ(rows.size(), 1);
    // Process number, then the 23 fields, then the line number.
    QStringList expected = QStringList{QString::number(kProcessNumber)} + fields
        + QStringList{QString::number(kLineNumber)};
    QStringList stored = rows.first();
    // Removed from both lists at the same index: the stored amount is a number, not the line's
    // text, and PayAmountIsStoredAsNumber checks it instead.
    expected.removeAt(kAmountField);  // the amount is stored as a number (below)
    stored.removeAt(kAmountField);
    EXPECT_EQ(joinedText(stored), joinedText(expected));
}

// FindingsInStepOrder shows the order of the steps, which need not follow the columns. The
// catalogue checks come first in field order, then the private regime check ETR3.3 on field 4,
// then the pension-account blank check 666 on field 8. An empty value passes every group check.
const Case kCases[] = {
    // Checks of every sector (sector 0 runs no sector rules)
    {"AllFieldsInTheirGroups", 0, 0, {}, {}},
    {"EmptyDocumentType", 0, 0, {{1, ""}}, {"EPE1.1@1"}},
    {"DniNumberWithLetter", 0, 0, {{2, "4567891A"}}, {"EPR1.36@2"}},
    {"DniIssuedAbroad", 0, 0, {{3, "076"}}, {"EPE1.21@3"}},
    {"RegimeOutsideCatalogue", 0, 0, {{4, "22"}}, {"ETR3.1@4"}},
    {"EducationOutsideCatalogue", 0, 0, {{5, "31"}}, {"ETR5.1@5"}},
    {"DisabilityOutsideCatalogue", 0, 0, {{7, "2"}}, {"ETR12.1@7"}},
    {"PensionInsuranceOutsideCatalogue", 0, 0, {{9, "4"}}, {"ETR17.5@9"}},
    {"ContractOutsideCatalogue", 0, 0, {{10, "16"}}, {"ETR7.1@10"}},
    {"SituationTwo", 0, 0, {{17, "2"}}, {"ETR22.1@17"}},
    {"SituationThree", 0, 0, {{17, "3"}}, {"ETR22.1@17"}},
    {"SituationEmpty", 0, 0, {{17, ""}}, {"ETR22.1@17"}},
    {"IncomeIndicatorOutsideCatalogue", 0, 0, {{18, "2"}}, {"ETR19.1@18"}},
    {"SpecialSituationOutsideCatalogue", 0, 0, {{19, "9"}}, {"ETR21.1@19"}},
    {"AgreementOutsideCatalogue", 0, 0, {{22, "9"}}, {"ETR20.1@22"}},
    {"CategoryOutsideCatalogue", 0, 0, {{21, "06"}}, {"ETR4.1@21"}},
    {"RegimeWithoutCategoryLeavesItUnchecked", 0, 0, {{4, "08"}, {21, "06"}}, {}},
    {"EmptyValuesPassEveryGroup", 0, 0,
     {{4, ""}, {5, ""}, {6, ""}, {7, ""}, {9, ""}, {10, ""}, {18, ""}, {19, ""}, {21, ""}, {22, ""}},
     {}},
    {"NoSectorLeavesRegimeUnchecked", 0, 0, {{4, "16"}, {6, "01"}}, {}},
    {"PensionAccountWithInnerBlank", 0, 0, {{8, "AB 12"}}, {"666@8"}},
    {"PensionAccountWithLeadingBlank", 0, 0, {{8, " 578941RQMAA"}}, {"666@8"}},
    {"PensionAccountWithTrailingBlank", 0, 0, {{8, "578941RQMAA "}}, {"666@8"}},
    {"FindingsInStepOrder", 1, 0, {{8, "A B"}, {22, "9"}, {17, "2"}, {4, "22"}, {1, "03"}},
     {"EPE1.1@1", "ETR3.1@4", "ETR22.1@17", "ETR20.1@22", "ETR3.3@4", "666@8"}},

    // Private employer: regimes by company size
    {"PrivateBaseLine", 1, 0, {}, {}},
    {"PrivateMicroRegime16", 1, 1, {{4, "16"}}, {}},
    {"PrivateMicroRegime17", 1, 1, {{4, "17"}}, {"ETR3.3@4"}},
    {"PrivateMicroRegime21", 1, 1, {{4, "21"}}, {"ETR3.3@4"}},
    {"PrivateMicroRegime26", 1, 1, {{4, "26"}}, {}},
    {"PrivateMicroEmptyRegime", 1, 1, {{4, ""}}, {}},
    {"PrivateSmallRegime17", 1, 2, {{4, "17"}}, {}},
    {"PrivateSmallRegime16", 1, 2, {{4, "16"}}, {"ETR3.3@4"}},
    {"PrivateSmallRegime21", 1, 2, {{4, "21"}}, {"ETR3.3@4"}},
    {"PrivateSmallRegime99", 1, 2, {{4, "99"}}, {}},
    {"PrivateOtherSizeRegime21", 1, 0, {{4, "21"}}, {}},
    {"PrivateOtherSizeRegime16", 1, 0, {{4, "16"}}, {"ETR3.3@4"}},
    {"PrivateOtherSizeRegime17", 1, 0, {{4, "17"}}, {"ETR3.3@4"}},
    {"PrivateUnknownSizeLeavesRegimeUnchecked", 1, 5, {{4, "16"}}, {}},
    {"PrivateUnknownSizeStillChecksOccupation", 1, 5, {{4, "16"}, {6, "01"}}, {"ETR6.3@6"}},
    // Private employer: occupation, contract and category
    {"PrivateOccupationOutsidePrivateGroup", 1, 0, {{6, "01"}}, {"ETR6.3@6"}},
    {"PrivateContractOutsideList", 1, 0, {{10, "14"}}, {"ETR7.5@10"}},
    {"PrivateContract99", 1, 0, {{10, "99"}}, {}},
    {"PrivateCategoryOutsideList", 1, 0, {{21, "11"}}, {"ETR4.5@21"}},
    {"PrivateCategoryOutsideCatalogueAndList", 1, 0, {{21, "06"}}, {"ETR4.1@21", "ETR4.5@21"}},
    {"PrivateEmptyRegimeChecksCategory", 1, 0, {{4, ""}, {21, "06"}}, {"ETR4.1@21", "ETR4.5@21"}},
    {"PrivateRegimeWithoutCategory", 1, 0, {{4, "08"}, {21, "06"}}, {"ETR3.3@4"}},

    // Public employer
    {"PublicBaseLine", 2, 0, kPublicWorker, {}},
    {"PublicRegime15", 2, 0, joinChanges({kPublicWorker, {{4, "15"}}}), {}},
    {"PublicRegime25", 2, 1, joinChanges({kPublicWorker, {{4, "25"}}}), {}},
    {"PublicRegime16", 2, 0, joinChanges({kPublicWorker, {{4, "16"}}}), {"ETR3.2@4"}},
    {"PublicRegime26", 2, 2, joinChanges({kPublicWorker, {{4, "26"}}}), {"ETR3.2@4"}},
    {"PublicOccupationOutsidePublicGroup", 2, 0, joinChanges({kPublicWorker, {{6, "241101"}}}),
     {"ETR6.2@6"}},
    {"PublicCategoryOutsideList", 2, 0, joinChanges({kPublicWorker, {{21, "01"}}}), {"ETR4.4@21"}},
    {"PublicRegimeWithoutCategory", 2, 0, joinChanges({kPublicWorker, {{4, "08"}, {21, "01"}}}),
     {}},
    {"PublicHasNoContractList", 2, 0, joinChanges({kPublicWorker, {{10, "14"}}}), {}},

    // Other entities
    {"OtherEntitiesBaseLine", 3, 0, kOtherEntitiesWorker, {}},
    {"OtherEntitiesRegime08", 3, 0, joinChanges({kOtherEntitiesWorker, {{4, "08"}}}), {}},
    {"OtherEntitiesRegime09", 3, 0, joinChanges({kOtherEntitiesWorker, {{4, "09"}}}), {"ETR3.4@4"}},
    {"OtherEntitiesRegime16", 3, 1, joinChanges({kOtherEntitiesWorker, {{4, "16"}}}), {"ETR3.4@4"}},
    {"OtherEntitiesOccupationOutsidePublicGroup", 3, 0,
     joinChanges({kOtherEntitiesWorker, {{6, "241101"}}}), {"ETR6.2@6"}},
    {"OtherEntitiesContract24", 3, 0, joinChanges({kOtherEntitiesWorker, {{10, "24"}}}),
     {"ETR7.10@10"}},
    {"OtherEntitiesContract25", 3, 0, joinChanges({kOtherEntitiesWorker, {{10, "25"}}}),
     {"ETR7.10@10"}},
    {"OtherEntitiesContract23", 3, 0, joinChanges({kOtherEntitiesWorker, {{10, "23"}}}), {}},
    {"OtherEntitiesHaveNoCategoryList", 3, 0, joinChanges({kOtherEntitiesWorker, {{21, "22"}}}),
     {}},
};

// Names each instance after its case; googletest needs them unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Records, F010500Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(F010500StoreTest, BlankInPensionAccountIsDescribedByText)
{
    const QStringList fields = withFields(kWorkerLine, {{8, "AB 12"}});

    const StructureRun run = runStructure(structureOf("010500"), fields, EmployerValues(), kLineNumber);

    // textFindings gives the findings' messages, so the blank inside "AB 12" must read exactly
    // this text.
    EXPECT_EQ(textFindings(run.result.findings), QStringList{"Caracter en blanco no permitido"});
}

TEST(F010500StoreTest, PayAmountIsStoredAsNumber)
{
    struct AmountCase {
        const char* name;
        const char* amount;
        double stored;
    };
    // Empty text is stored as -1 and text that is not a number as 0, so an absent amount differs
    // from a bad one; a negative amount keeps its sign.
    const AmountCase cases[] = {
        {"Decimal", "1500.50", 1500.5},
        {"Negative", "-20.25", -20.25},
        {"Empty", "", -1.0},
        {"NotANumber", "abc", 0.0},
        {"Zero", "0", 0.0},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList fields = withFields(kWorkerLine, {{kAmountField, c.amount}});

        const StructureRun run =
            runStructure(structureOf("010500"), fields, EmployerValues(), kLineNumber);

        // None of these amounts, not even "abc", brings a finding, so the stored number is the
        // only trace of a bad amount.
        EXPECT_TRUE(run.result.findings.isEmpty());
        ASSERT_TRUE(run.result.row.has_value());
        const RowValue& amount = run.result.row->at(kAmountField);
        // Kind Real even for "" and "abc".
        EXPECT_EQ(amount.kind(), RowValue::Kind::Real);
        EXPECT_DOUBLE_EQ(amount.number(), c.stored);
    }
}

}  // namespace
