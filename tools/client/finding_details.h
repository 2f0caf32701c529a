#pragma once
// Completes the findings read from the database with what the person who
// mends the file needs: the explanation of each code, and the value found
// in the file, read again from the file the service validated.

#include <QJsonObject>
#include <QList>
#include <QString>

#include "explanations.h"
#include "run_rows.h"

struct DetailsRequest {
    QString dataFile;          // the file the service read (Latin-1)
    QJsonObject definition;    // the definition sent with "130"
    QString structureCode;
    Language language = Language::English;
    int lineTextsKept = 0;     // the first this many findings keep their line's text
};

// What the "001" findings of a file have in common.
struct ColumnCountSummary {
    int lines = 0;            // lines with "001"
    int commonCount = -1;     // the column count most of them have
};

// Fills `explanation`, `valueColumn`, `value` and (for the first
// findings) `lineText` of every finding. The file is read once, one byte
// per character as the service reads it. A finding on a column gets that
// column's value; "001" gets the line's column count against the
// structure's; a repeated key gets the record key; a date or amount rule
// reported on the whole line gets the column whose value fails it.
// Returns what the "001" findings have in common.
ColumnCountSummary addFindingDetails(QList<StoredFinding>& findings, const DetailsRequest& request);
