#pragma once
// The set-up codes with which the service refuses a validation ("94|130|<code>"):
// what is wrong with the structure definition or its data file. There is
// no code "902".

#include <QList>
#include <QString>

#include "facts/words.h"

enum class SetupCode {
    InvalidJson,          // "900"
    NoStructureCode,      // "901"
    NoDataPath,           // "903"
    ColumnCountBelowOne,  // "904"
    ColumnObjectsDiffer,  // "905"
    DataFileUnreadable,   // "906"
    DataFileEmpty,        // "907"
    KeyIndexNotCreated,   // "908"
    InvalidLengthText,    // "909"
};

struct SetupCodeFacts {
    SetupCode code;
    const char* text;  // "900"
    Words meaning;     // what is wrong, for a person
};

// Every set-up code, in the order of their texts.
const QList<SetupCodeFacts>& allSetupCodes();
// The code as the reply carries it, such as "905".
QString setupCodeText(SetupCode code);
// The set-up code whose text is `text`; nullptr for any other text.
const SetupCodeFacts* setupCodeWithText(const QString& text);
