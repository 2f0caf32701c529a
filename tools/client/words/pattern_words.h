#pragma once
// A column's pattern (a regular expression of the catalogue) said in words,
// for the person who mends a value that breaks it: "digits only", "exactly
// 4 digits", "a date dd/mm/yyyy", "a letter first, then letters (Ñ and
// accented letters too), blanks, apostrophes, hyphens and dots". Patterns
// made of character classes, a date, or a number with optional decimals are
// read; any other pattern is given as it is.

#include <QString>

#include "words/explanations.h"

// The words for `pattern`; for a pattern these words cannot say, the
// pattern itself in quotes ("the pattern «…»").
QString patternInWords(const QString& pattern, Language language);
