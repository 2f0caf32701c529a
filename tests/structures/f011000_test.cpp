/*
 * Runs structure "011000" on one record per case through the shared helper expectEmployerRucCase,
 * which gets the case's five fields and employer number and compares findings and the stored row.
 * The cases show that field 4 is compared with the employer's own number first. A match, even of
 * two empty texts, is reported as ETE1.3 at column 4 and nothing else is checked. An empty or
 * malformed number next to a non-empty employer number gives 023 instead.
 */
#include <gtest/gtest.h>

#include "support/structure_run.h"

namespace {

const int kProcessNumber = 10;
const qint64 kLineNumber = 5;

// Taxpayer numbers whose check digit is computed here.
const QString kEmployerRuc = rucWithCheckDigit(QStringLiteral("2060012345"));
const QString kPlacingRuc = rucWithCheckDigit(QStringLiteral("2010054321"));
// Prefix "30" is one the structure refuses, so this number fails with 023 although its check digit
// is right.
const QString kWrongPrefixRuc = rucWithCheckDigit(QStringLiteral("3010054321"));

using Case = EmployerRucCase;

class F011000Test : public ::testing::TestWithParam<Case> {};

TEST_P(F011000Test, FindingsAndStoredRow)
{
    expectEmployerRucCase(structureOf("011000"), GetParam(), kProcessNumber, kLineNumber);
}

const Case kCases[] = {
    {"OtherCompanysRucStored", {"01", "12345678", "604", kPlacingRuc, "1"}, kEmployerRuc, {}, true},
    {"EmployersOwnRucOnlyReportedAsSuch",
     {"01", "12345678", "604", kEmployerRuc, "1"}, kEmployerRuc, {"ETE1.3@4"}, false},
    {"EmployersOwnNumberIsNotTestedFurther",
     {"01", "12345678", "604", "12345", "1"}, "12345", {"ETE1.3@4"}, false},
    {"EmptyRucWithoutEmployerNumber", {"01", "12345678", "604", "", "1"}, "", {"ETE1.3@4"}, false},
    {"EmptyRucWithEmployerNumber", {"01", "12345678", "604", "", "1"}, kEmployerRuc, {"023@4"}, false},
    {"EmployersRucWithTrailingBlankIsAnotherText",
     {"01", "12345678", "604", kEmployerRuc + QLatin1Char(' '), "1"}, kEmployerRuc, {"023@4"}, false},
    {"RucWithWrongCheckDigit",
     {"01", "12345678", "604", withWrongCheckDigit(kPlacingRuc), "1"}, kEmployerRuc, {"023@4"}, false},
    {"RucWithPrefixNotAllowed",
     {"01", "12345678", "604", kWrongPrefixRuc, "1"}, kEmployerRuc, {"023@4"}, false},
    {"IdentityAndEmployersRucInOrder",
     {"99", "12345678", "604", kEmployerRuc, "1"}, kEmployerRuc, {"EPE1.1@1", "ETE1.3@4"}, false},
    {"ResidentDocumentWithoutCountry",
     {"01", "12345678", "", kPlacingRuc, "1"}, kEmployerRuc, {"EPE1.21@3"}, false},
    {"IndicatorStoredUntested", {"24", "P-77", "076", kPlacingRuc, "x"}, kEmployerRuc, {}, true},
};

// Each case's name becomes the test name, so names must stay unique and be made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, F011000Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
