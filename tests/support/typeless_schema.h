#pragma once
// The client's schema as some client databases hold it: tables whose
// columns declare no type, so SQLite keeps every value exactly as it was
// bound (an integer stays an integer, a text a text).

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// `schema` (the text of demo/schema.sql) with the column types of the
// tables that validations write (resumen_error and testructura_*) left out,
// together with their "id" column; indexes and other tables stay as they are.
inline QString typelessSchema(const QString& schema)
{
    static const QRegularExpression table(
        QStringLiteral("CREATE TABLE (resumen_error|testructura_\\d+) \\(([^;]*)\\);"));
    QString result = schema;
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = table.match(result, from)).hasMatch()) {
        QStringList columns;
        for (const QString& line : match.captured(2).split(QLatin1Char(','))) {
            const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
            if (!name.isEmpty() && name != QLatin1String("id"))
                columns.append(name);
        }
        const QString typeless =
            QStringLiteral("CREATE TABLE %1 (%2);").arg(match.captured(1), columns.join(QStringLiteral(", ")));
        result.replace(match.capturedStart(), match.capturedLength(), typeless);
        from = match.capturedStart() + typeless.size();
    }
    return result;
}
