/*
 * Runs structure "011700" on one record per case through the same helper as the other
 * employer-number structures. Here field 4 must itself be a valid taxpayer number: an empty text,
 * ten digits, a surrounding blank, a wrong check digit or a refused prefix each give 023 at column
 * 4. The employer's own number is accepted and stored.
 */
#include <gtest/gtest.h>

#include "support/structure_run.h"

namespace {

const int kProcessNumber = 17;
const qint64 kLineNumber = 12;

// Taxpayer numbers whose check digit is computed here, one per prefix kind.
const QString kCompanyRuc = rucWithCheckDigit(QStringLiteral("2010054321"));
// A "10" prefix number, stored just as the "20" company number is.
const QString kPersonRuc = rucWithCheckDigit(QStringLiteral("1045678901"));
// Prefix "30" fails with 023 despite a correct check digit.
const QString kWrongPrefixRuc = rucWithCheckDigit(QStringLiteral("3010054321"));

using Case = EmployerRucCase;

class F011700Test : public ::testing::TestWithParam<Case> {};

TEST_P(F011700Test, FindingsAndStoredRow)
{
    expectEmployerRucCase(structureOf("011700"), GetParam(), kProcessNumber, kLineNumber);
}

// The employer number is empty in all but one case, which shows that matching it raises no finding
// here.
const Case kCases[] = {
    {"CompanyRucStored", {"01", "12345678", "604", kCompanyRuc, "0001"}, "", {}, true},
    {"PersonRucStored", {"07", "AB123", "076", kPersonRuc, "0002"}, "", {}, true},
    {"EmployersOwnRucIsAccepted",
     {"01", "12345678", "604", kCompanyRuc, "0001"}, kCompanyRuc, {}, true},
    {"EmptyRuc", {"01", "12345678", "604", "", "0001"}, "", {"023@4"}, false},
    {"RucWithSurroundingBlank",
     {"01", "12345678", "604", QLatin1Char(' ') + kCompanyRuc, "0001"}, "", {"023@4"}, false},
    {"RucWithWrongCheckDigit",
     {"01", "12345678", "604", withWrongCheckDigit(kCompanyRuc), "0001"}, "", {"023@4"}, false},
    {"RucWithPrefixNotAllowed",
     {"01", "12345678", "604", kWrongPrefixRuc, "0001"}, "", {"023@4"}, false},
    {"RucOfTenDigits", {"01", "12345678", "604", kCompanyRuc.left(10), "0001"}, "", {"023@4"}, false},
    {"IdentityAndRucInOrder",
     {"03", "12345678", "604", "", "0001"}, "", {"EPE1.1@1", "023@4"}, false},
    {"ForeignDocumentFromPeru",
     {"07", "AB123", "604", kCompanyRuc, "0001"}, "", {"EPE1.7@3"}, false},
    {"DocumentNumberTooLong",
     {"23", "1234567890", "604", kCompanyRuc, "0001"}, "", {"EPE1.2@2"}, false},
};

INSTANTIATE_TEST_SUITE_P(Records, F011700Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
