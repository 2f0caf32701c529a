#include <gtest/gtest.h>

#include "rules/column_def.h"
#include "rules/identity_checks.h"

namespace {

// --- check digits, computed here independently of the code under test ---

int digit(QChar c)
{
    return c.unicode() - '0';
}

// Weighted sum of a taxpayer number's first ten digits.
int rucWeightedSum(const QString& tenDigits)
{
    const int weights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digit(tenDigits.at(i)) * weights[i];
    return sum;
}

// Ten digits starting with `prefix` whose weighted sum leaves `remainder` mod 11.
QString rucBodyWithRemainder(const QString& prefix, int remainder)
{
    for (int n = 0;; ++n) {
        const QString body = prefix + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        if (rucWeightedSum(body) % 11 == remainder)
            return body;
    }
}

QString withDigit(const QString& body, int d)
{
    return body + QString::number(d);
}

// The textbook Luhn check digit (doubling from the rightmost digit); for a
// payload of even length it doubles the digits at odd positions from the left.
int luhnCheckDigit(const QString& payload)
{
    int sum = 0;
    bool doubled = true;
    for (int i = payload.size() - 1; i >= 0; --i, doubled = !doubled) {
        int d = digit(payload.at(i));
        if (doubled && (d *= 2) > 9)
            d -= 9;
        sum += d;
    }
    return (10 - sum % 10) % 10;
}

// --- mod10CheckDigit ---

struct Mod10Case {
    const char* name;
    const char* digits;
    int check;
};

const Mod10Case kMod10Cases[] = {
    {"WorkedExample", "1234", 4},          // 1 + 4 + 3 + 8 = 16
    {"KnownLuhnNumber", "7992739871", 3},  // the textbook Luhn example
    {"Empty", "", 0},
    {"SumMultipleOfTen", "19", 0},         // 1 + (1 + 8) = 10
    {"SingleDigitIsNotDoubled", "5", 5},
    {"DoubledDigitsAreSummed", "09", 1},   // 0 + (1 + 8) = 9
    {"NonDigitCountsAsZero", "a9", 1},
};

class Mod10CheckDigit : public ::testing::TestWithParam<Mod10Case> {};

TEST_P(Mod10CheckDigit, DoublesOddPositions)
{
    EXPECT_EQ(mod10CheckDigit(QString::fromLatin1(GetParam().digits)), GetParam().check);
}

INSTANTIATE_TEST_SUITE_P(Digits, Mod10CheckDigit, ::testing::ValuesIn(kMod10Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- isValidRuc ---

struct RucCase {
    const char* name;
    QString ruc;
    bool valid;
};

std::vector<RucCase> rucCases()
{
    const QString body = rucBodyWithRemainder("20", 5);  // check digit 6
    const QString remainderOne = rucBodyWithRemainder("10", 1);
    const QString remainderZero = rucBodyWithRemainder("15", 0);
    const int check = 11 - rucWeightedSum(body) % 11;
    return {
        {"CheckDigitFollowsTheRule", withDigit(body, check), true},
        {"WrongCheckDigit", withDigit(body, (check + 1) % 10), false},
        {"RemainderOneGivesZero", withDigit(remainderOne, 0), true},
        {"RemainderOneRejectsOne", withDigit(remainderOne, 1), false},
        {"RemainderZeroGivesOne", withDigit(remainderZero, 1), true},
        {"RemainderZeroRejectsZero", withDigit(remainderZero, 0), false},
        {"Prefix17", withDigit(rucBodyWithRemainder("17", 3), 8), true},
        {"Prefix30WithRightCheckDigit", withDigit(rucBodyWithRemainder("30", 5), 6), false},
        {"TenDigits", withDigit(body, check).left(10), false},
        {"TwelveDigits", withDigit(body, check) + "0", false},
        {"Letter", withDigit(body, check).replace(5, 1, "A"), false},
        {"Blank", withDigit(body, check).replace(5, 1, " "), false},
        {"Empty", "", false},
    };
}

class IsValidRuc : public ::testing::TestWithParam<RucCase> {};

TEST_P(IsValidRuc, ChecksDigitsCheckDigitAndPrefix)
{
    EXPECT_EQ(isValidRuc(GetParam().ruc), GetParam().valid) << GetParam().ruc.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Numbers, IsValidRuc, ::testing::ValuesIn(rucCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- isValidAccountCode ---

QString accountCode(const QString& bankPart, const QString& accountPart)
{
    return bankPart + accountPart + QString::number(luhnCheckDigit(bankPart))
         + QString::number(luhnCheckDigit(accountPart));
}

struct AccountCase {
    const char* name;
    QString code;
    bool valid;
};

std::vector<AccountCase> accountCases()
{
    const QString good = accountCode("002193", "001234567890");
    QString firstWrong = good;
    firstWrong[18] = QChar('0' + (digit(good.at(18)) + 1) % 10);
    QString secondWrong = good;
    secondWrong[19] = QChar('0' + (digit(good.at(19)) + 1) % 10);
    return {
        {"BothCheckDigitsRight", good, true},
        {"AnotherBank", accountCode("018357", "400987654321"), true},
        {"FirstCheckDigitWrong", firstWrong, false},
        {"SecondCheckDigitWrong", secondWrong, false},
        {"ShortTextReadsMissingDigitsAsZero", "000000000000000000", true},
        {"ShortTextWithNonZeroCheckSums", "0021930012345678", false},
    };
}

class IsValidAccountCode : public ::testing::TestWithParam<AccountCase> {};

TEST_P(IsValidAccountCode, ChecksBothCheckDigits)
{
    EXPECT_EQ(isValidAccountCode(GetParam().code), GetParam().valid)
        << GetParam().code.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codes, IsValidAccountCode, ::testing::ValuesIn(accountCases()),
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
    const QString body = rucBodyWithRemainder("20", 4);
    const QString ruc = withDigit(body, 11 - rucWeightedSum(body) % 11);
    QString badRuc = ruc;
    badRuc[10] = QChar('0' + (digit(ruc.at(10)) + 1) % 10);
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
    ErrorList errors;
    checkDocNumber(errors, QString::fromLatin1(c.tipDoc), c.numDoc, "604");
    if (QByteArray(c.code).isEmpty()) {
        EXPECT_EQ(errors.count, 0);
        return;
    }
    ASSERT_EQ(errors.count, 1);
    const QVariantMap expected{{"cod", QString::fromLatin1(c.code)}, {"col", 2},
                               {"tipDoc", QString::fromLatin1(c.tipDoc)},
                               {"numDoc", c.numDoc}, {"codPais", "604"}};
    EXPECT_EQ(errors.findings.at(0).toMap(), expected);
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
    ErrorList errors;
    checkDocCountry(errors, QString::fromLatin1(c.tipDoc), "N123", QString::fromLatin1(c.codPais));
    if (QByteArray(c.code).isEmpty()) {
        EXPECT_EQ(errors.count, 0);
        return;
    }
    ASSERT_EQ(errors.count, 1);
    const QVariantMap expected{{"cod", QString::fromLatin1(c.code)}, {"col", 3},
                               {"tipDoc", QString::fromLatin1(c.tipDoc)}, {"numDoc", "N123"},
                               {"codPais", QString::fromLatin1(c.codPais)}};
    EXPECT_EQ(errors.findings.at(0).toMap(), expected);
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
    QStringList accepted;
    const char* tipDoc;
    const char* numDoc;
    const char* codPais;
    QStringList codes;  // in the order added
};

// Built when the tests are registered: kCommonDocTypes lives in another unit.
std::vector<IdentityCase> identityCases()
{
    return {
        {"AcceptedAndCorrect", kCommonDocTypes, "01", "12345678", "604", {}},
        {"AcceptedNumberAndCountryWrong", kCommonDocTypes, "01", "1234", "", {"EPE1.2", "EPE1.21"}},
        {"PassportFromPeru", kCommonDocTypes, "07", "P123", "604", {"EPE1.7"}},
        {"RucIsNotACommonType", kCommonDocTypes, "06", "1", "", {"EPE1.1"}},
        {"OneDigitTypeIsNotAccepted", kCommonDocTypes, "1", "12345678", "604", {"EPE1.1"}},
        {"NotAcceptedTypeStillGetsTheCountryCheck", {"06"}, "01", "1234", "", {"EPE1.1", "EPE1.21"}},
        {"StructureOwnListAcceptsRuc", {"06"}, "06", "1", "", {"ETR18.2"}},
    };
}

class CheckIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(CheckIdentity, ChecksTypeNumberAndCountryInOrder)
{
    const IdentityCase& c = GetParam();
    QList<ColumnDef> columns(3);
    columns[0].setValue(QString::fromLatin1(c.tipDoc));
    columns[1].setValue(QString::fromLatin1(c.numDoc));
    columns[2].setValue(QString::fromLatin1(c.codPais));
    ErrorList errors;
    checkIdentity(errors, Fields(columns), c.accepted);

    QStringList codes;
    for (const QVariant& finding : errors.findings)
        codes.append(finding.toMap().value("cod").toString());
    EXPECT_EQ(codes, c.codes);
    if (!codes.isEmpty() && codes.first() == "EPE1.1")
        EXPECT_EQ(errors.findings.first().toMap().value("col").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Identities, CheckIdentity, ::testing::ValuesIn(identityCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
