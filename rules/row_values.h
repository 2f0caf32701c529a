#pragma once
// The values that every result row carries besides the record's own fields.

#include <QString>

#include "rules/employer_values.h"
#include "rules/fields.h"
#include "rules/row.h"

// The process number as decimal text, the first value of every result row.
// Stored as text, a client finds its rows by the number it wrote as text,
// whatever type its table declares for the column.
inline RowValue processNumberValue(const EmployerValues& employer)
{
    return RowValue::decimal(employer.processNumber);
}

// The line's number as decimal text, the last value of every result row.
inline RowValue lineNumberValue(const Fields& f)
{
    return RowValue::decimal(f.lineNumber());
}

// The row of a record stored as received: the process number, fields 1 to
// `lastField` untrimmed, the line number.
inline Row receivedRow(const Fields& f, const EmployerValues& employer, int lastField)
{
    Row row;
    row.reserve(3);
    row.append(processNumberValue(employer));
    row.appendFields(f, 1, lastField);
    row.append(lineNumberValue(f));
    return row;
}
