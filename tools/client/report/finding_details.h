#pragma once
// Completes the findings read from the database with what the person who
// mends the file needs: the explanation of each code, the name of its
// column, what the field must hold, the value found in the file (read again
// from the file the service validated), the earlier line that a repeated
// record repeats, and how often the service reported the same finding.

#include <QJsonObject>
#include <QList>
#include <QString>

#include "rows/catalogue_texts.h"
#include "words/explanations.h"
#include "facts/employer.h"
#include "rows/run_rows.h"

struct DetailsRequest {
    QString dataFile;          // the file the service read (Latin-1)
    QJsonObject definition;    // the definition sent with "130"
    QString structureCode;
    Language language = Language::English;
    int lineTextsKept = 0;     // the first this many findings keep their line's text
    CatalogueTexts catalogue;  // the installation's patterns and code lists
    CompanySize companySize = kOtherCompany;  // as sent with "110"
};

// What the "001" findings of a file have in common.
struct ColumnCountSummary {
    int lines = 0;            // lines with "001"
    int commonCount = -1;     // the column count most of those with text have; -1 when all are empty
    QChar separator;          // when most of them have no "|": the separator they seem to use, if any
};

// Fills `explanation`, `valueColumn`, `columnName`, `value`, `expected`,
// `timesReported`, `repeatsLine` and (for the first findings) `lineText`
// of every finding. The file is read once, one byte per character as the
// service reads it, and once more up to the last repeated record when there
// is one. A finding on a column gets that column's value; "001" gets the
// line's column count against the structure's, and its explanation says
// when the line is empty or has no "|"; a repeated key gets the record key
// and the first line with the same key; a date or amount rule reported on
// the whole line gets the column whose value fails it. Returns what the
// "001" findings have in common.
ColumnCountSummary addFindingDetails(QList<StoredFinding>& findings, const DetailsRequest& request);

// Sets `timesReported` of every finding: the number of findings with its
// line, column and code.
void countRepeatedReports(QList<StoredFinding>& findings);

// The indexes of the findings a report lists: the first of those with the
// same line, column and code (the others are counted in its
// `timesReported`), in order.
QList<int> listedFindings(const QList<StoredFinding>& findings);

// The character that a line without "|" seems to separate its fields with:
// ";", "," or a tab, whichever it holds most; a null character when none.
QChar likelySeparator(const QString& line);
