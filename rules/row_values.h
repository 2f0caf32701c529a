#pragma once
// The values that every result row carries besides the record's own fields.

#include <QString>

#include "rules/employer_values.h"
#include "rules/fields.h"

// The process number as decimal text, the first value of every result row.
inline QString processNumberText(const EmployerValues& employer)
{
    return QString::number(employer.processNumber);
}

// The line's number as decimal text, the last value of every result row.
inline QString lineNumberText(const Fields& f)
{
    return QString::number(f.lineNumber());
}
