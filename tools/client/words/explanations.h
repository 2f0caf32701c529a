#pragma once
// What each finding of the service means, in words for the person who
// prepares the data file, and what its field must hold: one entry per
// (structure, code, column) that the service can report, in Spanish and
// English. The texts live in one table in explanations.cpp; the structures'
// facts (column names, which code marks a repeated key) in facts/.

#include <QList>
#include <QString>
#include <QStringList>

#include "facts/words.h"
#include "words/language.h"

// The words of `language`.
QString inLanguage(const Words& words, Language language);

// What the field of a finding must hold, as the table states it. Most kinds
// need the definition, the catalogue or the line to be said in words
// (expected_texts.h does that).
enum class ExpectedKind {
    None,                  // nothing brief to say
    Fixed,                 // the words of the entry
    CodeList,              // the codes of catalogue list `group`
    SomeCodes,             // the codes `codes`, described by catalogue list `group` where it holds them
    ColumnLength,          // the column's length text ("lo"), and at least `minimum` characters when set
    ColumnPattern,         // the column's pattern ("pt")
    ColumnPatternElse,     // the column's pattern when the value breaks it, else the words of the entry
    ColumnCodeList,        // the column's code list ("pr")
    RequiredValue,         // a value, of the column's length and pattern
    RealDate,              // a date that exists, dd/mm/yyyy
    FieldCount,            // the structure's fields, each closed by "|"
    DocumentNumberLength,  // the length that the line's document type (column 1) gives the number
    LandlineDigits,        // the digits that the line's area code (column 10) gives a landline
    AccountLengthOfBank,   // the lengths that the line's bank (column 4) uses
    LabourRegimeOfSize,    // the labour regimes a private employer of the employer's size may report
    InstitutionList,       // the catalogue list of the line's form of higher education (column 4)
    CarriedPeriodStart,    // on or after the date the run compared with (carried_date.h), else the words of the entry
};

struct Expected {
    ExpectedKind kind = ExpectedKind::None;
    const char* group = "";  // a catalogue list
    const char* codes = "";  // codes separated by blanks
    const char* es = "";
    const char* en = "";
    int minimum = 0;
};

// One entry of the table. Sentences and fixed expected words may name
// columns: "{c}" the finding's own column, "{c+N}"/"{c-N}" a column after or
// before it, "{N}" column N of the structure; each becomes the column's name.
struct FindingText {
    const char* code;
    const char* structures;  // structure codes separated by blanks; empty: every structure
    QList<int> columns;      // the columns it is written for; kAnyColumn: every column
    const char* es;
    const char* en;
    Expected expected;
};

constexpr int kAnyColumn = -1;

// The whole table, for the tests.
const QList<FindingText>& allFindingTexts();

// The entry for a finding with `code` on `column` (0: the line as a whole)
// of a file of `structureCode`: the one written for that structure and
// column, else for that column of every structure, else for any column of
// that structure, else for any column. Repeated keys have no entry
// (isRepeatedKeyFinding). nullptr for a code the table does not know.
const FindingText* findingTextOf(const QString& code, const QString& structureCode, int column);

// The name of `column` of `structureCode` from the facts; "column N" for a
// column the structure does not have; "the whole line" for column 0.
QString columnNameOf(const QString& structureCode, int column, Language language);

// `text` with its column marks ("{c}", "{c+1}", "{4}") replaced by the
// quoted names of the columns, counted from `column`.
QString withColumnNames(const QString& text, const QString& structureCode, int column, Language language);

// One sentence saying what is wrong and how to mend it, for a finding with
// `code` on `column` of a file of `structureCode`, naming its column. Empty
// for a code the table does not know.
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
// "repeats line 12"
QString repeatsLineText(int line, Language language);
// What an empty line or a line without any "|" is, for the "001" finding
// of such a line: `separator` is the character the line seems to separate
// its fields with (";", ",", a tab), or none.
QString emptyLineText(Language language);
QString noSeparatorText(QChar separator, Language language);
// The same, short, as the value of such a finding: "empty line", "no "|",
// separated by ";"".
QString emptyLineValue(Language language);
QString noSeparatorValue(QChar separator, Language language);
