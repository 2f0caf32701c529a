#pragma once
// Calling one structure rule on one line against a fresh database and
// collecting what it reported and what it stored.

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "rules/employer_values.h"
#include "rules/rule_registry.h"
#include "support/rule_test_helpers.h"
#include "support/structure_fixture.h"

struct StructureRun {
    ErrorList errors;
    QStringList findings;     // "code@column", in order
    QList<QStringList> rows;  // the result table afterwards
};

// Runs `rule` on `fields` as line `lineNumber` with a fresh database whose
// INSERT of `structureCode` writes into `table`. With `rejectMessage` set,
// the table refuses every row with that message.
inline StructureRun runStructureRule(StructureRule rule, const QString& structureCode,
                                     const QString& table, const QStringList& fields,
                                     const EmployerValues& employer, qint64 lineNumber,
                                     const QString& rejectMessage = QString())
{
    StructureFixture fixture(structureCode);
    if (!rejectMessage.isEmpty())
        rejectInsertsInto(fixture.install(), table, rejectMessage);
    StructureRun run;
    run.errors = rule(columnsWithValues(fields), recordFor(lineNumber, fields), fixture.insert(),
                      employer);
    run.findings = findingCodes(run.errors);
    run.rows = fixture.rows(table);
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
    expectFindingsCarryFields(run.errors, fields);
    QList<QStringList> expectedRows;
    if (stored)
        expectedRows.append(storedRow(processNumber, fields, lineNumber));
    EXPECT_EQ(joinedRows(run.rows), joinedRows(expectedRows));
}

// Expects a run whose table refused the row with `message` to report
// `findings` (ending in "666@0"), one text finding naming `message`, and no row.
inline void expectRefusedInsertReported(const StructureRun& run, const std::string& findings,
                                        const QString& message)
{
    EXPECT_EQ(joinedText(run.findings), findings);
    const QStringList texts = textFindings(run.errors);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().contains(message)) << texts.first().toStdString();
    EXPECT_TRUE(run.rows.isEmpty());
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

// Runs `rule` on the line of `c` for its employer in process `processNumber`
// and checks the findings and the stored row.
inline void expectEmployerRucCase(StructureRule rule, const QString& structureCode,
                                  const QString& table, const EmployerRucCase& c,
                                  int processNumber, qint64 lineNumber)
{
    EmployerValues employer;
    employer.processNumber = processNumber;
    employer.employerRuc = c.employerRuc;

    const StructureRun run =
        runStructureRule(rule, structureCode, table, c.fields, employer, lineNumber);

    expectFindingsAndStoredRow(run, c.fields, c.findings, c.stored, processNumber, lineNumber);
}
