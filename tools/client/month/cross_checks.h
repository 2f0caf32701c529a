#pragma once
// Checks across the month's files, which no validation of one file can
// make: run by the client on the files themselves after the service's
// validations, reported apart, never written to the database.
//  - a person (document type, number, country) in another structure's file
//    who is not in the month's 010400 (personal data);
//  - a 013100 affiliation date before the start of that person's own
//    latest period in the month's 011100.

#include <QList>
#include <QString>

#include "month/month_files.h"

struct CrossFinding {
    enum Kind { NoPersonalData, AffiliationBeforePeriod };
    Kind kind = NoPersonalData;
    QString file;       // the file of the line concerned
    int line = 0;
    QString person;     // "01 45678912 604"
    QString otherFile;  // AffiliationBeforePeriod: the 011100 file and line of the period
    int otherLine = 0;
    QString date;       // the affiliation date
    QString otherDate;  // the period's start
};

struct CrossChecks {
    QList<CrossFinding> listed;  // the first kListedCrossFindings, in file and line order
    qint64 count = 0;            // all of them
    QStringList notes;           // checks that could not be made, in words
};

constexpr int kListedCrossFindings = 1000;

// Reads `files` (the month's validated files, in validation order) and
// makes both checks; a check whose reference file the month lacks is left
// out with a note.
CrossChecks checkAcrossFiles(const QList<MonthFile>& files);

// The finding in words, in the language installed, naming the files and lines.
QString crossFindingText(const CrossFinding& finding);
// "person-without-personal-data" or "affiliation-before-period", as month.json names them.
QString crossFindingKey(CrossFinding::Kind kind);
