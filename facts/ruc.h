#pragma once
// The taxpayer number (RUC): eleven digits, beginning with 10, 15, 17 or 20,
// the last a check digit over the first ten. The structure rules test the
// RUCs of a data file with it, and ovanza-client the employer's RUC before
// it sends it. No state; safe in any thread.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

// What is wrong with a RUC, tested in this order.
enum class RucProblem {
    None,
    Length,      // not 11 characters
    NotDigits,   // a character that is no digit 0-9
    CheckDigit,  // the eleventh digit is not the check digit of the first ten
    Prefix,      // the first two digits are not 10, 15, 17 or 20
};

RucProblem rucProblem(const QString& text);
// The same for a text given as Latin-1 bytes, one per character.
RucProblem rucProblem(QLatin1StringView text);

// True when rucProblem(text) is RucProblem::None.
bool isValidRuc(const QString& text);
bool isValidRuc(QLatin1StringView text);

// The prefixes a RUC may begin with: "10", "15", "17", "20".
const QStringList& rucPrefixes();
