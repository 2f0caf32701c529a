#pragma once
// Calling one structure rule on one line and collecting what it reported
// and the row it asked to store. No database: the catalogue is a value
// (the demo catalogue unless a test passes another).

#include <QList>
#include <QStringList>
#include <QVariant>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "rules/employer_values.h"
#include "structures/structure.h"
#include "support/demo_catalogue.h"
#include "support/finding_text.h"
#include "support/rule_test_helpers.h"

struct StructureRun {
    RuleResult result;
    QStringList findings;     // "code@column", in order
    QList<QStringList> rows;  // the row to store as texts: none, or one
};

// A row value as the result table gives it back as text: a real as
// QVariant(double) writes it, NULL as an empty text.
inline QString storedText(const RowValue& value)
{
    switch (value.kind()) {
    case RowValue::Kind::Text:
        return value.text();
    case RowValue::Kind::Decimal:
        return QString::number(value.whole());
    case RowValue::Kind::Real:
        return QVariant(value.number()).toString();
    case RowValue::Kind::Null:
        break;
    }
    return QVariant().toString();
}

inline QStringList storedTexts(const Row& row)
{
    QStringList texts;
    for (const RowValue& value : row)
        texts.append(storedText(value));
    return texts;
}

// The structure of `code`, one of the eleven.
inline const Structure& structureOf(const char* code)
{
    const Structure* structure = structureByCode(QLatin1String(code));
    if (!structure) {
        ADD_FAILURE() << "no structure " << code;
        std::abort();
    }
    return *structure;
}

// Runs the rule of `structure` on `fields` as line `lineNumber`.
inline StructureRun runStructure(const Structure& structure, const QStringList& fields,
                                 const EmployerValues& employer, qint64 lineNumber,
                                 const Catalogue& catalogue = demoCatalogue(),
                                 const CarriedState& carried = CarriedState())
{
    StructureRun run;
    run.result = structure.rule(Fields(fields, lineNumber),
                                RuleContext{employer, catalogue, carried});
    run.findings = findingCodes(run.result.findings);
    if (run.result.row) {
        // A row fills exactly the result table's columns.
        EXPECT_EQ(run.result.row->size(), structure.facts->storedColumns.size());
        run.rows.append(storedTexts(*run.result.row));
    }
    return run;
}

// The row a record without findings leaves: the process number, the fields
// as received, the line number.
inline QStringList storedRow(int processNumber, const QStringList& fields, qint64 lineNumber)
{
    return QStringList{QString::number(processNumber)} + fields
        + QStringList{QString::number(lineNumber)};
}

// A list as one text, items separated by a blank, for comparison.
inline std::string joinedText(const QStringList& list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

// The rows of a run, one text per row, for comparison in a failure message.
inline std::vector<std::string> joinedRows(const QList<QStringList>& rows)
{
    std::vector<std::string> result;
    for (const QStringList& row : rows)
        result.push_back(row.join(QLatin1Char('|')).toStdString());
    return result;
}

// Expects `run` to report exactly `findings`, each carrying fields 1 to 3, and
// to have stored `fields` as received exactly when `stored`.
inline void expectFindingsAndStoredRow(const StructureRun& run, const QStringList& fields,
                                       const QStringList& findings, bool stored, int processNumber,
                                       qint64 lineNumber)
{
    EXPECT_EQ(joinedText(run.findings), joinedText(findings));
    expectFindingsCarryFields(run.result.findings, fields);
    QList<QStringList> expectedRows;
    if (stored)
        expectedRows.append(storedRow(processNumber, fields, lineNumber));
    EXPECT_EQ(joinedRows(run.rows), joinedRows(expectedRows));
}

// A whole line checked for an employer with its own taxpayer number; `stored`
// says whether the line reaches the result table as it is.
struct EmployerRucCase {
    const char* name;
    QStringList fields;    // the whole line
    QString employerRuc;   // the employer's own number
    QStringList findings;  // "code@column", in order
    bool stored;
};

inline void PrintTo(const EmployerRucCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the rule of `structure` on the line of `c` for its employer in process
// `processNumber` and checks the findings and the stored row.
inline void expectEmployerRucCase(const Structure& structure, const EmployerRucCase& c,
                                  int processNumber, qint64 lineNumber)
{
    EmployerValues employer;
    employer.processNumber = processNumber;
    employer.employerRuc = c.employerRuc;

    const StructureRun run = runStructure(structure, c.fields, employer, lineNumber);

    expectFindingsAndStoredRow(run, c.fields, c.findings, c.stored, processNumber, lineNumber);
}
