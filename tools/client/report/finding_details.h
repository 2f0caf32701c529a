#pragma once
// Completes the findings read from the database with what the person who
// mends the file needs: the explanation of each code, the name of its
// column, what the field must hold, the value found in the file (read again
// from the file the service validated), the earlier line that a repeated
// record repeats, and how often the service reported the same finding.
// The file and the rows are walked together, in line order, so memory does
// not grow with the findings.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

#include "facts/employer.h"
#include "report/expected_texts.h"
#include "report/record_keys.h"
#include "rows/catalogue_texts.h"
#include "rows/run_rows.h"
#include "words/explanations.h"

// A stored row and what the client adds to it for the report.
struct ReportedFinding : StoredFinding {
    QString explanation;   // what the code means, in the chosen language
    int valueColumn = 0;   // where `value` was read: `column`, or the column found for a line finding
    QString columnName;    // the name of `valueColumn` in the structure ("the whole line" for 0)
    QString value;         // the value found there; for a line finding a description such as the column count
    QString expected;      // what the field must hold, empty when nothing brief says it
    int timesReported = 1; // rows of the run with the same line, column and code (2: the service reports it twice)
    int repeatsLine = 0;   // a repeated record: the earlier line with the same key (0: not found)
    int invalidLine = 0;   // --split: its line in the file of the lines with findings (0: not split)
    QString lineText;      // the whole line, for the HTML report

    ReportedFinding() = default;
    explicit ReportedFinding(StoredFinding stored) : StoredFinding(std::move(stored)), valueColumn(column) {}
};

struct DetailsRequest {
    QString dataFile;          // the file the service read (Latin-1); empty: no values are read
    QJsonObject definition;    // the definition sent with the validation
    QString structureCode;
    Language language = Language::English;
    CatalogueTexts catalogue;  // the installation's patterns and code lists
    CompanySize companySize = kOtherCompany;  // as bound to the validation
    std::optional<CarriedDate> carriedDate;   // what 013100 affiliation dates were compared with, when told
};

// What the "001" findings of a file have in common.
struct ColumnCountSummary {
    int lines = 0;            // lines with "001"
    int commonCount = -1;     // the column count most of those with text have; -1 when all are empty
    QChar separator;          // when most of them have no "|": the separator they seem to use, if any
};

// Walks the data file once, forward, with the findings given a line at a
// time in line order (a line earlier than the last rewinds the file).
class FindingDetails {
public:
    explicit FindingDetails(const DetailsRequest& request);
    ~FindingDetails();

    // Before the walk: the lines of the repeated-record findings. Reads the
    // file twice up to the last of them to find, for each key, the first
    // line that has it. Memory grows with these findings only.
    void findRepeatedKeys(const QList<int>& repeatLines);
    // Fills `explanation`, `valueColumn`, `columnName`, `value`,
    // `expected`, `timesReported`, `repeatsLine` and `lineText` of the
    // findings of one line (all on `findings.first().line`). A finding on a
    // column gets that column's value; "001" gets the line's column count
    // against the structure's, and its explanation says when the line is
    // empty or has no "|"; a repeated key gets the record key and the first
    // line with the same key; a date or amount rule reported on the whole
    // line gets the column whose value fails it.
    void addDetails(QList<ReportedFinding>& findings);
    // What the "001" findings seen so far have in common.
    ColumnCountSummary columnCounts() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Details for a whole list of findings in line order (tests and small runs).
ColumnCountSummary addFindingDetails(QList<ReportedFinding>& findings, const DetailsRequest& request);

// Sets `timesReported` of every finding: the number of findings with its
// line, column and code.
void countRepeatedReports(QList<ReportedFinding>& findings);

// The indexes of the findings a report lists: the first of those with the
// same line, column and code (the others are counted in its
// `timesReported`), in order.
QList<int> listedFindings(const QList<ReportedFinding>& findings);

// The character that a line without "|" seems to separate its fields with:
// ";", "," or a tab, whichever it holds most; a null character when none.
QChar likelySeparator(const QString& line);
