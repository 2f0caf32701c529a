#include <gtest/gtest.h>

#include "support/structure_run.h"

namespace {

const int kProcessNumber = 30;
const qint64 kLineNumber = 9;
const QStringList kIdentity = {"01", "44556677", "604"};

// The check digit of a digit text, computed here on its own: digits at even
// positions count once, digits at odd positions are doubled and the digits
// of the double added; the check digit brings the sum up to a multiple of 10.
int checkDigit(const QString& digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        int d = digits.at(i).digitValue();
        if (i % 2 == 1) {
            d *= 2;
            d = d / 10 + d % 10;
        }
        sum += d;
    }
    return (10 - sum % 10) % 10;
}

// A 20-character interbank code: bank and office (6 digits), account
// (12 digits), then the check digit of each of the two parts.
QString interbankCode(const QString& bankAndOffice, const QString& account)
{
    return bankAndOffice + account + QString::number(checkDigit(bankAndOffice))
        + QString::number(checkDigit(account));
}

// The same code with one of its two check digits (18 or 19) changed.
QString withCheckDigitChanged(const QString& code, int position)
{
    QString wrong = code;
    wrong[position] = QChar('0' + (code.at(position).digitValue() + 1) % 10);
    return wrong;
}

// A code of bank "018" with `mark` at position 8 and correct check digits.
QString bank018Code(const QString& mark)
{
    return interbankCode(QStringLiteral("018123"), QStringLiteral("55") + mark
                                                       + QStringLiteral("123456789"));
}

struct Case {
    const char* name;
    QStringList identity;  // fields 1 to 3
    QString bank;          // field 4
    QString account;       // field 5
    QStringList findings;  // "code@column", in order
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class F013000Test : public ::testing::TestWithParam<Case> {};

TEST(F013000CheckDigitTest, TestDigitsFollowTheWorkedExample)
{
    // 1 + (2*2) + 3 + (4*2) = 16, completed to 20 by 4.
    EXPECT_EQ(checkDigit(QStringLiteral("1234")), 4);
}

// A record is stored exactly when it has no findings.
TEST_P(F013000Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    const QStringList fields = c.identity + QStringList{c.bank, c.account};
    EmployerValues employer;
    employer.processNumber = kProcessNumber;

    const StructureRun run = runStructure(structureOf("013000"), fields, employer, kLineNumber);

    expectFindingsAndStoredRow(run, fields, c.findings, c.findings.isEmpty(), kProcessNumber,
                               kLineNumber);
}

const Case kCases[] = {
    // Plausibility of the account, whatever the bank.
    {"AccountOfFiveCharacters", kIdentity, "011", "12345", {"EPR1.39@5"}},
    {"AccountOfSixEqualDigits", kIdentity, "011", "777777", {"ETR24.4@5"}},
    {"TwentyEqualDigitsGetNoLengthOrInterbankFinding", kIdentity, "011",
     "00000000000000000000", {"ETR24.4@5"}},
    {"AccountHoldingTheDocumentNumberEndsTheChecks", kIdentity, "011",
     "01144556677000000000", {"ETR24.5@5"}},
    {"EmptyDocumentNumberIsHeldByEveryAccount", {"07", "", "076"}, "999", "123456",
     {"ETR24.5@5"}},
    // Lengths per bank.
    {"Bank011WithEighteenCharacters", kIdentity, "011", "011123456789012345", {}},
    {"Bank011WithNineteenCharacters", kIdentity, "011", "0111234567890123456", {"ETR24.6@5"}},
    {"Bank018WithElevenCharacters", kIdentity, "018", "01812345678", {}},
    {"Bank009WithTenCharacters", kIdentity, "009", "0091234567", {}},
    {"Bank009WithFourteenCharacters", kIdentity, "009", "00912345678901", {}},
    {"Bank009WithTwelveCharacters", kIdentity, "009", "009123456789", {"ETR24.6@5"}},
    {"Bank038WithTwelveCharacters", kIdentity, "038", "038123456789", {}},
    {"Bank003WithThirteenCharacters", kIdentity, "003", "0031234567890", {}},
    {"Bank003WithFourteenCharacters", kIdentity, "003", "00312345678901", {"ETR24.6@5"}},
    {"Bank002WithThirteenCharacters", kIdentity, "002", "0021234567890", {}},
    {"Bank002WithFourteenCharacters", kIdentity, "002", "00212345678901", {}},
    {"Bank002WithFifteenCharacters", kIdentity, "002", "002123456789012", {"ETR24.6@5"}},
    {"Bank020WithThirteenCharacters", kIdentity, "020", "0201234567890", {}},
    {"Bank020WithTwentyCharactersHasNoInterbankTest", kIdentity, "020",
     "12345678901234567890", {}},
    {"BankOutsideTableAndListWithAnyLength", kIdentity, "999", "1234567", {}},
    {"BankOutsideTableAndListWithTwentyCharacters", kIdentity, "999",
     "12345678901234567890", {}},
    {"ListedBankOutsideTableWithSixteenCharacters", kIdentity, "007", "0071234567890123", {}},
    // Interbank codes.
    {"Bank007ValidInterbankCode", kIdentity, "007",
     interbankCode("007123", "000123456789"), {}},
    {"Bank007CodeOfAnotherBank", kIdentity, "007",
     interbankCode("008123", "000123456789"), {"ETR24.7@5"}},
    {"Bank023WrongFirstCheckDigit", kIdentity, "023",
     withCheckDigitChanged(interbankCode("023456", "987654321098"), 18), {"ETR24.7@5"}},
    {"Bank011ValidInterbankCode", kIdentity, "011",
     interbankCode("011220", "000198765432"), {}},
    {"Bank011WrongSecondCheckDigit", kIdentity, "011",
     withCheckDigitChanged(interbankCode("011220", "000198765432"), 19), {"ETR24.7@5"}},
    {"Bank002ValidInterbankCode", kIdentity, "002",
     interbankCode("002193", "001234567899"), {}},
    {"Bank009ValidInterbankCode", kIdentity, "009",
     interbankCode("009310", "203040506070"), {}},
    {"Bank038ValidInterbankCode", kIdentity, "038",
     interbankCode("038101", "999888777666"), {}},
    {"Bank003ValidInterbankCode", kIdentity, "003",
     interbankCode("003555", "135791357913"), {}},
    {"Bank018CodeNotBeginningWithTheBank", kIdentity, "018",
     interbankCode("011123", "554123456789"), {"ETR24.7@5"}},
    {"Bank018MarkFourWithValidDigits", kIdentity, "018", bank018Code("4"), {}},
    {"Bank018MarkZeroWithValidDigits", kIdentity, "018", bank018Code("0"), {}},
    {"Bank018OtherMarkFailsDespiteValidDigits", kIdentity, "018", bank018Code("7"),
     {"ETR24.7@5"}},
    {"Bank018MarkFourWithWrongCheckDigit", kIdentity, "018",
     withCheckDigitChanged(bank018Code("4"), 19), {"ETR24.7@5"}},
    // Identity findings come first and keep the record out.
    {"DocumentTypeOutsideTheListWithShortAccount", {"03", "44556677", "604"}, "011", "12345",
     {"EPE1.1@1", "EPR1.39@5"}},
    {"ResidentDocumentFromAnotherCountry", {"01", "44556677", "076"}, "011",
     "011123456789012345", {"EPE1.21@3"}},
};

INSTANTIATE_TEST_SUITE_P(Records, F013000Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
