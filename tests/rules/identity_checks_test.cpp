/*
 * Tests the checks applied to a line's identity fields. isValidAccountCode is checked against
 * interbank codes whose check digits are worked out by hand. checkDocNumber and checkDocCountry
 * each add at most one finding, on column 2 and column 3, depending on the document type. inList
 * and inListOrEmpty compare values exactly. checkIdentity checks the type against an accepted list
 * and then runs the number and country checks, adding findings in that order.
 */
#include <gtest/gtest.h>

#include "rules/identity_checks.h"
#include "support/finding_text.h"

namespace {

// A taxpayer number with its check digit (worked out in tests/facts/ruc_test.cpp):
// 2*5 + 0*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 3*3 + 4*2 = 92, 92 mod 11 = 4: check digit 7.
const char kRuc20Other[] = "20100543347";

// Interbank codes: bank part (6 digits), account part (12 digits), the check
// digit of each part. A part's check digit: digits at even positions from the
// left as they are, at odd positions doubled with the digits of the product
// summed; the check digit takes the sum up to a multiple of ten.
//   "002193": 0 + 2 + 9 = 11; 0, 1, 3 doubled give 0 + 2 + 6 = 8; 19: check 1.
//   "001234567890": 0 + 1 + 3 + 5 + 7 + 9 = 25; 0, 2, 4, 6, 8, 0 doubled give
//   0 + 4 + 8 + (1 + 2) + (1 + 6) + 0 = 22; 47: check 3.
const char kInterbankCode[] = "00219300123456789013";
//   "018357": 0 + 8 + 5 = 13; 1, 3, 7 doubled give 2 + 6 + (1 + 4) = 13; 26: check 4.
//   "400987654321": 4 + 0 + 8 + 6 + 4 + 2 = 24; 0, 9, 7, 5, 3, 1 doubled give
//   0 + (1 + 8) + (1 + 4) + (1 + 0) + 6 + 2 = 23; 47: check 3.
const char kInterbankCode018[] = "01835740098765432143";

// --- isValidAccountCode ---

struct AccountCase {
    const char* name;
    QString code;
    bool valid;
};

// Position 19 holds the bank part's check digit and position 20 the account part's: "...9023"
// breaks only the first, "...9014" only the second. In the 16-character text the bank part still
// needs check digit 1, but the missing 19th digit reads as 0, so it fails.
const AccountCase kAccountCases[] = {
    {"BothCheckDigitsRight", kInterbankCode, true},
    {"AnotherBank", kInterbankCode018, true},
    {"FirstCheckDigitWrong", "00219300123456789023", false},
    {"SecondCheckDigitWrong", "00219300123456789014", false},
    {"ShortTextReadsMissingDigitsAsZero", "000000000000000000", true},
    {"ShortTextWithNonZeroCheckSums", "0021930012345678", false},
};

class IsValidAccountCode : public ::testing::TestWithParam<AccountCase> {};

TEST_P(IsValidAccountCode, ChecksBothCheckDigits)
{
    EXPECT_EQ(isValidAccountCode(GetParam().code), GetParam().valid)
        << GetParam().code.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codes, IsValidAccountCode, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- checkDocNumber ---

struct DocNumberCase {
    const char* name;
    const char* tipDoc;
    QString numDoc;
    const char* code;  // "" = no finding
};

std::vector<DocNumberCase> docNumberCases()
{
    const QString ruc = QString::fromLatin1(kRuc20Other);
    const QString badRuc = QStringLiteral("20100543348");
    // The rows fix these limits. Type 01 takes exactly 8 digits, 04 up to 11 and also empty, and
    // 09 five to nine. Type 22 refuses 10, and 23 refuses 8 and accepts 9. Types 07, 11 and 24
    // refuse 16 characters, and 07 and 24 accept letters. Length is reported (EPE1.2) before
    // characters (EPR1.36), as "123456789A" shows. The type is read as a number, so "1" and "001"
    // act as 01. Any fault in a type-06 number gives ETR18.2 instead.
    return {
        {"DniEightDigits", "01", "12345678", ""},
        {"DniNineDigits", "01", "123456789", "EPE1.2"},
        {"DniSevenDigits", "01", "1234567", "EPE1.2"},
        {"DniWithLetter", "01", "1234567a", "EPR1.36"},
        {"DniLengthBeforeLetters", "01", "123456789A", "EPE1.2"},
        {"TypeReadAsInteger", "1", "1234567", "EPE1.2"},
        {"TypeWithLeadingZeros", "001", "12345678", ""},
        {"RucValid", "06", ruc, ""},
        {"RucWrongCheckDigit", "06", badRuc, "ETR18.2"},
        {"RucTooShort", "6", "2010000000", "ETR18.2"},
        {"CardElevenCharacters", "04", "12345678901", ""},
        {"CardTwelveCharacters", "04", "123456789012", "EPE1.2"},
        {"CardEmptyNumber", "04", "", ""},
        {"CardWithLetter", "04", "X2345", "EPR1.36"},
        {"Type9FourCharacters", "09", "1234", "EPE1.2"},
        {"Type9FiveDigits", "09", "12345", ""},
        {"Type9NineDigits", "09", "123456789", ""},
        {"Type9TenCharacters", "09", "1234567890", "EPE1.2"},
        {"Type9LetterWithRightLength", "09", "1234Z", "EPR1.36"},
        {"Type22NineDigits", "22", "123456789", ""},
        {"Type22TenDigits", "22", "1234567890", "EPE1.2"},
        {"Type22WithLetter", "22", "12b", "EPR1.36"},
        {"Type23NineDigits", "23", "123456789", ""},
        {"Type23EightDigits", "23", "12345678", "EPE1.2"},
        {"Type23WithLetter", "23", "12345678c", "EPR1.36"},
        {"PassportLettersAllowed", "07", "AB1234567890123", ""},
        {"PassportSixteenCharacters", "07", "AB12345678901234", "EPE1.2"},
        {"Type11SixteenCharacters", "11", "1234567890123456", "EPE1.2"},
        {"Type24LettersAllowed", "24", "XYZ", ""},
        {"Type24SixteenCharacters", "24", "1234567890123456", "EPE1.2"},
        {"TypeOutsideTheTable", "03", "anything at all, of any length", ""},
        {"EmptyType", "", "x", ""},
        {"TypeNotANumber", "AB", "x", ""},
    };
}

class CheckDocNumber : public ::testing::TestWithParam<DocNumberCase> {};

TEST_P(CheckDocNumber, AddsAtMostOneFindingOnColumnTwo)
{
    const DocNumberCase& c = GetParam();
    // The country is fixed at "604", so only the type and the number decide the finding.
    const Identity identity{QString::fromLatin1(c.tipDoc), c.numDoc, "604"};
    Findings findings;
    checkDocNumber(findings, identity);
    if (QByteArray(c.code).isEmpty()) {
        EXPECT_EQ(findings.size(), 0);
        return;
    }
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findingText(findings.at(0)), findingText({c.code, 2, identity, ""}));
}

INSTANTIATE_TEST_SUITE_P(Types, CheckDocNumber, ::testing::ValuesIn(docNumberCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- checkDocCountry ---

struct DocCountryCase {
    const char* name;
    const char* tipDoc;
    const char* codPais;
    const char* code;  // "" = no finding
};

// For 01, 04, 09, 22 and 23, only "604" passes, with or without a leading zero, so the country is
// read as a number and "PER" fails. For 07 and 24, EPE1.7 comes for "604" in either form and for
// exactly "999", while "0999" passes. Unlike in checkDocNumber, a type of "1" is not treated as 01
// here.
const DocCountryCase kDocCountryCases[] = {
    {"DniPeru", "01", "604", ""},
    {"DniPeruWithLeadingZero", "01", "0604", ""},
    {"DniEmptyCountry", "01", "", "EPE1.21"},
    {"DniOtherCountry", "01", "999", "EPE1.21"},
    {"DniCountryNotANumber", "01", "PER", "EPE1.21"},
    {"Type04EmptyCountry", "04", "", "EPE1.21"},
    {"Type09EmptyCountry", "09", "", "EPE1.21"},
    {"Type22OtherCountry", "22", "840", "EPE1.21"},
    {"Type23Peru", "23", "604", ""},
    {"OneDigitTypeIsNotCompared", "1", "", ""},
    {"PassportPeru", "07", "604", "EPE1.7"},
    {"PassportNoCountry999", "07", "999", "EPE1.7"},
    {"Passport999WithLeadingZeroIsAnotherText", "07", "0999", ""},
    {"PassportPeruWithLeadingZero", "07", "0604", "EPE1.7"},
    {"PassportOtherCountry", "07", "150", ""},
    {"PassportEmptyCountry", "07", "", ""},
    {"Type24Peru", "24", "604", "EPE1.7"},
    {"Type24OtherCountry", "24", "032", ""},
    {"RucAnyCountry", "06", "", ""},
    {"EmptyType", "", "", ""},
};

class CheckDocCountry : public ::testing::TestWithParam<DocCountryCase> {};

TEST_P(CheckDocCountry, AddsAtMostOneFindingOnColumnThree)
{
    const DocCountryCase& c = GetParam();
    // The number is fixed, so only the type and the country decide the finding.
    const Identity identity{QString::fromLatin1(c.tipDoc), "N123", QString::fromLatin1(c.codPais)};
    Findings findings;
    checkDocCountry(findings, identity);
    if (QByteArray(c.code).isEmpty()) {
        EXPECT_EQ(findings.size(), 0);
        return;
    }
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findingText(findings.at(0)), findingText({c.code, 3, identity, ""}));
}

INSTANTIATE_TEST_SUITE_P(Types, CheckDocCountry, ::testing::ValuesIn(kDocCountryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- inList, inListOrEmpty ---

struct ListCase {
    const char* name;
    QString value;
    QStringList list;
    bool inList;
    bool inListOrEmpty;
};

// inListOrEmpty accepts an empty value whatever the list holds, even an empty list. inList accepts
// an empty value only when the list contains it.
const ListCase kListCases[] = {
    {"Member", "07", {"01", "07"}, true, true},
    {"NotAMember", "7", {"01", "07"}, false, false},
    {"CaseCounts", "a", {"A"}, false, false},
    {"BlanksCount", "07 ", {"07"}, false, false},
    {"EmptyValueEmptyList", "", {}, false, true},
    {"EmptyValueNotListed", "", {"01"}, false, true},
    {"EmptyValueListed", "", {"01", ""}, true, true},
};

class InList : public ::testing::TestWithParam<ListCase> {};

TEST_P(InList, ComparesExactly)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(inList(c.value, c.list), c.inList);
    EXPECT_EQ(inListOrEmpty(c.value, c.list), c.inListOrEmpty);
}

INSTANTIATE_TEST_SUITE_P(Values, InList, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- checkIdentity ---

struct IdentityCase {
    const char* name;
    rule_parameters::CodeList accepted;
    const char* tipDoc;
    const char* numDoc;
    const char* codPais;
    QStringList codes;  // in the order added
};

// A one-entry accepted list, used for rows where a structure's own list accepts only type 06.
const std::string_view kRucOnly[] = {"06"};

std::vector<IdentityCase> identityCases()
{
    // codesOf turns the common document types from rule_parameters into the CodeList that
    // checkIdentity takes.
    const rule_parameters::CodeList common = codesOf(rule_parameters::kCommonDocumentTypes);
    // A refused type gives EPE1.1, and the number check is then skipped while the country check
    // still runs. For example, 01 with "1234" gives EPE1.1 and EPE1.21 but no EPE1.2. Once 06 is
    // accepted, its number check reports ETR18.2.
    return {
        {"AcceptedAndCorrect", common, "01", "12345678", "604", {}},
        {"AcceptedNumberAndCountryWrong", common, "01", "1234", "", {"EPE1.2", "EPE1.21"}},
        {"PassportFromPeru", common, "07", "P123", "604", {"EPE1.7"}},
        {"RucIsNotACommonType", common, "06", "1", "", {"EPE1.1"}},
        {"OneDigitTypeIsNotAccepted", common, "1", "12345678", "604", {"EPE1.1"}},
        {"NotAcceptedTypeStillGetsTheCountryCheck", codesOf(kRucOnly), "01", "1234", "", {"EPE1.1", "EPE1.21"}},
        {"StructureOwnListAcceptsRuc", codesOf(kRucOnly), "06", "1", "", {"ETR18.2"}},
    };
}

class CheckIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(CheckIdentity, ChecksTypeNumberAndCountryInOrder)
{
    const IdentityCase& c = GetParam();
    // Only the three identity fields are given; Fields counts from 1, so the type, number and
    // country sit in columns 1 to 3.
    const QStringList values = {QString::fromLatin1(c.tipDoc), QString::fromLatin1(c.numDoc),
                                QString::fromLatin1(c.codPais)};
    Findings findings;
    checkIdentity(findings, Fields(values, 1), c.accepted);

    QStringList codes;
    for (const Finding& finding : findings)
        codes.append(finding.code);
    EXPECT_EQ(codes, c.codes);
    // A refused type must be reported on column 1, where the type is.
    if (!codes.isEmpty() && codes.first() == "EPE1.1") {
        EXPECT_EQ(findings.at(0).column, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Identities, CheckIdentity, ::testing::ValuesIn(identityCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
