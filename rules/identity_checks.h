#pragma once
// Identity, check-digit and list-membership tests shared by every structure.
// No state; safe in any thread.

#include <QString>
#include <QStringList>

#include "facts/rule_parameters.h"
#include "facts/ruc.h"  // isValidRuc, for the rules that test taxpayer numbers
#include "rules/fields.h"
#include "rules/finding.h"

// Exact, case-sensitive membership.
bool inList(const QString& value, const QStringList& list);
// True for an empty value, otherwise inList.
bool inListOrEmpty(const QString& value, const QStringList& list);
// The two check digits (positions 18 and 19) of a 20-character interbank code.
bool isValidAccountCode(const QString& text);
// Adds at most one finding on column 2, carrying `identity`, when the document number does not
// suit the document type ("EPE1.2", "EPR1.36" or "ETR18.2").
void checkDocNumber(Findings& findings, const Identity& identity);
// Adds at most one finding on column 3, carrying `identity`, when the issuing country does not
// suit the document type ("EPE1.21" or "EPE1.7").
void checkDocCountry(Findings& findings, const Identity& identity);

// Exact, case-sensitive membership in a list of codes.
bool inCodes(const QString& value, rule_parameters::CodeList codes);
bool inCodes(QLatin1StringView value, rule_parameters::CodeList codes);

// A list of codes as a view over an array of them.
template <std::size_t N>
constexpr rule_parameters::CodeList codesOf(const std::string_view (&codes)[N])
{
    return {codes, codes + N};
}

// The identity checks that open every structure rule, on fields 1 to 3:
// a type in `acceptedTypes` gets checkDocNumber, any other type "EPE1.1" on
// column 1; then checkDocCountry, whatever the type.
void checkIdentity(Findings& findings, const Fields& f, rule_parameters::CodeList acceptedTypes);
// The same with the document types that most structures accept.
void checkIdentity(Findings& findings, const Fields& f);
