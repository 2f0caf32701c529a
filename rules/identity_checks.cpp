/*
 * Carries the identity checks that open every structure rule, plus list and check-digit tests.
 * checkDocNumberOf and checkDocCountryOf are templates. They run on QString texts (checkDocNumber,
 * checkDocCountry, given an Identity) or on Latin-1 byte views (checkIdentity, given a line's
 * Fields), with numberOf and inCodes overloaded for both. A finding's identity comes from a
 * callable, so the byte path builds the Fields' texts only when a finding is added.
 */
#include "rules/identity_checks.h"

#include "rules/value_checks.h"

namespace {

// Document types whose issuing country must read as 604. They are compared as exact text, so "1"
// does not match "01".
constexpr std::string_view kResidentCountryTypes[] = {"01", "04", "09", "22", "23"};
// Document types whose issuing country may be neither 999 nor 604.
constexpr std::string_view kForeignCountryTypes[] = {"07", "24"};

// The digit at `pos` as QString::toInt reads one character: 0 for a
// non-digit and for a position past the end.
int digitAt(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return 0;
    const ushort ch = text.at(pos).unicode();
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

// Computes a check digit. Digits at even positions (from 0) add themselves; digits at odd
// positions add the digit sum of twice their value. The result brings the sum up to a multiple of
// 10. For "123" the sum is 1 + 4 + 3 = 8, so the result is 2; a sum of 20 gives 0.
int checkDigitOf(QStringView digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int d = digitAt(digits, i);
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int e = 2 * d;
            sum += e / 10 + e % 10;
        }
    }
    const int r = sum % 10;
    return r > 0 ? 10 - r : r;
}

int numberOf(const QString& text)
{
    return text.toInt();
}

int numberOf(QLatin1StringView text)
{
    return toIntAsText(text);
}

// The document-number checks on the identity's fields, as texts or as bytes;
// `identity()` gives the identity its findings carry.
template <typename Text, typename IdentityOf>
void checkDocNumberOf(Findings& findings, const Text& tipDoc, const Text& numDoc, IdentityOf identity)
{
    // The type is read as a number, so "06" and "6" both take the taxpayer-number branch, and a
    // non-numeric type reads as 0.
    const int type = numberOf(tipDoc);
    const int n = int(numDoc.size());
    if (type == 6) {
        if (!isValidRuc(numDoc))
            findings.add(QStringLiteral("ETR18.2"), 2, identity());
        return;
    }
    // Only the first entry for the type applies; a type with no entry gets no number finding.
    for (const rule_parameters::DocumentNumberLength& rule : rule_parameters::kDocumentNumberLengths) {
        if (rule.type != type)
            continue;
        if (n < rule.minLength || n > rule.maxLength)
            findings.add(QStringLiteral("EPE1.2"), 2, identity());
        else if (rule.testsLetters && containsLetter(numDoc))
            findings.add(QStringLiteral("EPR1.36"), 2, identity());
        return;
    }
}

template <typename Text, typename IdentityOf>
void checkDocCountryOf(Findings& findings, const Text& tipDoc, const Text& codPais, IdentityOf identity)
{
    if (inCodes(tipDoc, codesOf(kResidentCountryTypes))) {
        // The country is compared as a number, so "0604" passes as well as "604".
        if (numberOf(codPais) != 604)
            findings.add(QStringLiteral("EPE1.21"), 3, identity());
        return;
    }
    if (inCodes(tipDoc, codesOf(kForeignCountryTypes))) {
        if (codPais == QLatin1String("999"))
            findings.add(QStringLiteral("EPE1.7"), 3, identity());
        if (numberOf(codPais) == 604)
            findings.add(QStringLiteral("EPE1.7"), 3, identity());
    }
}

}  // namespace

bool inList(const QString& value, const QStringList& list)
{
    return list.contains(value);
}

bool inCodes(const QString& value, rule_parameters::CodeList codes)
{
    for (const std::string_view code : codes) {
        if (value == QLatin1String(code.data(), qsizetype(code.size())))
            return true;
    }
    return false;
}

bool inCodes(QLatin1StringView value, rule_parameters::CodeList codes)
{
    for (const std::string_view code : codes) {
        if (value == QLatin1StringView(code.data(), qsizetype(code.size())))
            return true;
    }
    return false;
}

bool inListOrEmpty(const QString& value, const QStringList& list)
{
    return value.isEmpty() || inList(value, list);
}

bool isValidAccountCode(const QString& text)
{
    const QStringView code(text);
    // Position 18 checks characters 0 to 5, and position 19 checks characters 6 to 17; a check
    // position past the end reads as 0.
    return digitAt(code, 18) == checkDigitOf(code.mid(0, 6))
        && digitAt(code, 19) == checkDigitOf(code.mid(6, 12));
}

void checkDocNumber(Findings& findings, const Identity& identity)
{
    checkDocNumberOf(findings, identity.tipDoc, identity.numDoc, [&] { return identity; });
}

void checkDocCountry(Findings& findings, const Identity& identity)
{
    checkDocCountryOf(findings, identity.tipDoc, identity.codPais, [&] { return identity; });
}

void checkIdentity(Findings& findings, const Fields& f, rule_parameters::CodeList acceptedTypes)
{
    // On the fields' bytes; their texts are made only for a finding.
    const auto identity = [&] { return f.identity(); };
    // The number check runs only for an accepted type, but the country check runs for every type,
    // so one line can get both EPE1.1 and a country finding.
    if (inCodes(f.bytes(1), acceptedTypes))
        checkDocNumberOf(findings, f.bytes(1), f.bytes(2), identity);
    else
        findings.add(QStringLiteral("EPE1.1"), 1, identity());
    checkDocCountryOf(findings, f.bytes(1), f.bytes(3), identity);
}

void checkIdentity(Findings& findings, const Fields& f)
{
    checkIdentity(findings, f, codesOf(rule_parameters::kCommonDocumentTypes));
}
