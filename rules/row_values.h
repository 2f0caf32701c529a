#pragma once
// The values that every result row carries besides the record's own fields.

#include <QString>
#include <QVariantMap>

#include "rules/employer_values.h"

// The process number as decimal text, the first value of every result row.
inline QString processNumberText(const EmployerValues& employer)
{
    return QString::number(employer.processNumber);
}

// The record's "numeroLinea" as text, the last value of every result row;
// empty when the record has none.
inline QString lineNumberText(const QVariantMap& record)
{
    const QString text = record.value(QStringLiteral("numeroLinea")).toString();
    return text.isNull() ? QStringLiteral("") : text;  // an empty text, never SQL NULL
}
