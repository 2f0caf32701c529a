#pragma once
// Words for the set-up codes with which the service refuses a validation
// (reply "94|130|<code>").

#include <QString>

#include "explanations.h"

// What the set-up code means, such as "the definition is not valid JSON"
// for "900"; an unknown code gives a text naming it.
QString setupCodeText(const QString& code, Language language = Language::English);
