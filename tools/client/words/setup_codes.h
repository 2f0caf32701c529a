#pragma once
// Words for the set-up codes with which the service refuses a validation
// ("94|130|<code>"); the codes and their meanings are facts/setup_codes.h.

#include <QString>

#include "words/language.h"

// What the set-up code means, such as "the structure definition is not
// valid JSON" for "900"; an unknown code gives a text naming it.
QString setupCodeMeaning(const QString& code, Language language = Language::English);
