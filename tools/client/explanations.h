#pragma once
// What each finding code of the service means, in words for the person who
// prepares the data file: the line codes ("001", "EPR1.59"), the column
// checks, the repeated record keys and the codes of every structure rule.
// Spanish and English; the texts live in one table in explanations.cpp, the
// structures' facts (which code marks a repeated key) in facts/.

#include <QString>
#include <QStringList>

#include "language.h"

// One sentence saying what is wrong and how to mend it, for a finding with
// `code` on `column` (0: the line as a whole) of a file of `structureCode`.
// A code that means different things in different structures, or on
// different columns, gets the text of its case. Empty for a code the table
// does not know.
QString explanationOf(const QString& code, const QString& structureCode, int column, Language language);

// Whether the finding says that the record repeats the key of an earlier
// line: on column 0, one of its structure's duplicate codes, or no code.
bool isRepeatedKeyFinding(const QString& code, const QString& structureCode, int column);

// Short texts that complete a finding, in the chosen language.
// "4 columns, the structure has 5": the columns of a line against the structure's
QString columnCountText(int found, int expected, Language language);
// "structures with 41 columns: 010400"; empty list gives "no structure has 41 columns"
QString structuresWithColumnsText(int count, const QStringList& structures, Language language);
// "record key" for the key of a repeated record
QString recordKeyText(Language language);
