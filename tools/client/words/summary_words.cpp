/*
 * Turns the service's summary entries into lines for a person, and explains why a validation
 * stored nothing. readableSummary first collects the numbers of the columns whose definition sets
 * "ac". It then walks the entries in order and pairs each blank attribute with the next of those
 * columns. nothingStoredText names the missing or wrong rule, and suggests the structure's own
 * rule when the structure code is known.
 */
#include "words/summary_words.h"

#include <QJsonArray>

#include "facts/protocol.h"
#include "facts/structure_table.h"

QStringList readableSummary(const QList<QPair<QString, QString>>& entries, const QJsonObject& definition,
                            const QString& structureCode, Language language)
{
    QList<int> accumulated;
    const QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    // Column numbers start at 1: when "ac" is set on the second and fifth columns, accumulated is
    // [2, 5].
    for (int c = 1; c <= columns.size(); ++c) {
        if (columns.at(c - 1).toObject().value(QStringLiteral("ac")).toBool())
            accumulated.append(c);
    }
    const bool es = language == Language::Spanish;
    QStringList lines;
    int nextTotal = 0;
    for (const auto& entry : entries) {
        const QString& attribute = entry.first;
        const QString& value = entry.second;
        // Blank attributes are matched to accumulated columns by order only; once every column is
        // used, a further blank entry falls through to the last branch.
        if (attribute.trimmed().isEmpty() && nextTotal < accumulated.size()) {
            // nextTotal advances even when a zero total is skipped below, so the next blank entry
            // still goes to the following column.
            const int column = accumulated.at(nextTotal++);
            // A total of zero says nothing to a person: the service sums no
            // value of the line into its totals, so they stay at zero.
            if (value.toDouble() == 0.0)
                continue;
            lines.append((es ? QStringLiteral("total de la columna %1 «%2»: %3")
                             : QStringLiteral("total of column %1 \"%2\": %3"))
                             .arg(column)
                             .arg(columnNameOf(structureCode, column, language), value));
        } else if (attribute == protocol::text(protocol::key::kCheckCodeAttribute)) {
            if (!value.isEmpty())
                lines.append((es ? QStringLiteral("código de control (cod_hash): %1")
                                 : QStringLiteral("check code (cod_hash): %1"))
                                 .arg(value));
        } else {
            // A blank attribute is shown as "" so that the line does not start with a bare colon.
            lines.append(QStringLiteral("%1: %2").arg(
                attribute.trimmed().isEmpty() ? QStringLiteral("\"\"") : attribute, value));
        }
    }
    return lines;
}

QString nothingStoredText(const QString& ruleName, const QString& structureCode, Language language)
{
    const bool es = language == Language::Spanish;
    const StructureFacts* structure = structureFactsByCode(structureCode);
    QString text = ruleName.isEmpty()
        ? (es ? QStringLiteral("No se guardó ningún registro: la definición no nombra una regla de estructura "
                               "(«funcion»), así que el servicio solo revisó las líneas columna por columna.")
              : QStringLiteral("No record was stored: the definition names no structure rule (\"funcion\"), "
                               "so the service only checked the lines column by column."))
        : (es ? QStringLiteral("No se guardó ningún registro: «%1» no es una regla de estructura, así que el "
                               "servicio solo revisó las líneas columna por columna.")
              : QStringLiteral("No record was stored: \"%1\" is no structure rule, so the service only checked "
                               "the lines column by column."))
              .arg(ruleName);
    // An unknown structure code gives a null here, and then no rule is suggested.
    if (structure)
        text += (es ? QStringLiteral(" Indique «%1» en «funcion».") : QStringLiteral(" Give \"%1\" in \"funcion\"."))
                    .arg(QLatin1String(structure->ruleName));
    return text;
}
