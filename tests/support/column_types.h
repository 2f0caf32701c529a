#pragma once
// The client's schema as some client databases hold it: tables whose
// columns declare no type, so that SQLite keeps every value exactly as it
// was bound. Header only, for the client's tests that link nothing of the
// service.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Whether the tables of a test database declare the column types of
// demo/schema.sql, or none at all (as a client's own schema may).
enum class ColumnTypes { Declared, None };

// `schema` (CREATE TABLE statements written one column per line, as
// demo/schema.sql is) with every column type left out; an "id INTEGER
// PRIMARY KEY AUTOINCREMENT" column, which needs its type, is left out whole.
inline QString withoutColumnTypes(const QString& schema)
{
    static const QRegularExpression rowId(QStringLiteral("^\\s*id INTEGER PRIMARY KEY AUTOINCREMENT,\\s*$"));
    static const QRegularExpression typedColumn(QStringLiteral("^(\\s+\\w+) (?:TEXT|INTEGER|REAL)\\b"));
    QStringList lines;
    for (const QString& line : schema.split(QLatin1Char('\n'))) {
        if (rowId.match(line).hasMatch())
            continue;
        lines.append(QString(line).replace(typedColumn, QStringLiteral("\\1")));
    }
    return lines.join(QLatin1Char('\n'));
}
