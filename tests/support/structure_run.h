#pragma once
// Calling one structure rule on one line against a fresh database and
// collecting what it reported and what it stored.

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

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
