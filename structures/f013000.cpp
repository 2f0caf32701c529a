// Structure 013000: the bank account into which each person is paid. One
// line per person: the identity, the bank code and the account number.

#include <algorithm>

#include <QList>

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "rules/value_checks.h"
#include "structures/structure.h"

namespace {

// The line's last field; the row holds fields 1 to 5.
const int kLastField = 5;

const int kMinimumAccountLength = 6;
const int kInterbankCodeLength = 20;

// Banks whose 20-character codes are interbank codes. A bank code belongs
// to the list when it occurs anywhere in this text.
const QString kInterbankBanks =
    QStringLiteral("002|003|007|009|011|018|023|035|038|043|053|056|805|803|802|");

// Bank "018" writes "4" or "0" at this position of its interbank codes.
const QString kBank018 = QStringLiteral("018");
const int kBank018MarkPosition = 8;
const QStringList kBank018Marks = {"4", "0"};

// "ETR24.6" when the bank is one of the table and the length is not one it uses.
void checkLengthForBank(Findings& findings, const Fields& f)
{
    for (const rule_parameters::BankAccountLengths& entry : rule_parameters::kBankAccountLengths) {
        if (f[4] != QLatin1String(entry.bank.data(), qsizetype(entry.bank.size())))
            continue;
        const int* const lengths = entry.lengths;
        if (std::find(lengths, lengths + entry.count, f[5].size()) == lengths + entry.count)
            findings.add(QStringLiteral("ETR24.6"), 5, f.identity());
        return;
    }
}

// A listed bank's interbank code begins with the bank code and carries valid
// check digits; bank "018" also marks position 8. Tested in that order, so
// a code that fails early is not looked at further.
bool isValidInterbankCode(const Fields& f)
{
    if (f[5].left(3) != f[4])
        return false;
    if (f[4] == kBank018 && !inList(f[5].mid(kBank018MarkPosition, 1), kBank018Marks))
        return false;
    return isValidAccountCode(f[5]);
}

// "ETR24.7" for a 20-character account of a listed bank that is not a valid
// interbank code.
void checkInterbankCode(Findings& findings, const Fields& f)
{
    if (f[5].size() == kInterbankCodeLength && kInterbankBanks.contains(f[4])
        && !isValidInterbankCode(f))
        findings.add(QStringLiteral("ETR24.7"), 5, f.identity());
}

// The account checks, all on column 5. The first three each end the checks
// of the account when they fail.
void checkAccount(Findings& findings, const Fields& f)
{
    const QString& account = f[5];
    const int n = account.size();
    if (n < kMinimumAccountLength) {
        findings.add(QStringLiteral("EPR1.39"), 5, f.identity());
        return;
    }
    // The whole account is one character repeated.
    if (countOccurrences(account, account.mid(1, 1)) == n) {
        findings.add(QStringLiteral("ETR24.4"), 5, f.identity());
        return;
    }
    // The account holds the person's document number (an empty number is
    // held by every account).
    if (account.contains(f[2])) {
        findings.add(QStringLiteral("ETR24.5"), 5, f.identity());
        return;
    }
    checkLengthForBank(findings, f);
    // Bank "002"'s short accounts (13 or 14 characters) never reach the
    // interbank test, which only looks at 20-character codes.
    checkInterbankCode(findings, f);
}

}  // namespace

RuleResult f013000(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    checkAccount(findings, f);
    if (findings.isEmpty())
        result.row = receivedRow(f, context.employer, kLastField);
    return result;
}
