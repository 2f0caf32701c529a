/*
 * Renders a StructureLayout in two forms. layoutText builds a translated listing for people, with
 * two lines per column. layoutJson writes every column field under fixed keys, empty values
 * included, for tools.
 */
#include "render/layout_view.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// Only gives tr() the translation context for this file's words.
class LayoutText {
    Q_DECLARE_TR_FUNCTIONS(LayoutText)
};

// "N33 (Régimen laboral)", the list alone when its name is not known.
QString codeListText(const LayoutColumn& column)
{
    // A column with no code list yields an empty string, which layoutText never uses, since it
    // checks codeList first.
    if (column.codeList.isEmpty())
        return QString();
    return column.codeListName.isEmpty() ? column.codeList
                                         : QStringLiteral("%1 (%2)").arg(column.codeList, column.codeListName);
}

}  // namespace

QString layoutText(const StructureLayout& layout)
{
    // The two-string arg fills %1 and %2 together, then the count fills %3.
    QString text = LayoutText::tr("Structure %1 (%2): %3 columns\n")
                       .arg(layout.structureCode, layout.records)
                       .arg(layout.columns.size());
    for (const LayoutColumn& column : layout.columns) {
        QStringList parts;
        // The spelled-out length is preferred; without it the raw length is shown in quotes.
        parts.append(column.lengthWords.isEmpty() ? LayoutText::tr("length \"%1\"").arg(column.length)
                                                  : column.lengthWords);
        parts.append(column.required ? LayoutText::tr("required") : LayoutText::tr("optional"));
        if (!column.codeList.isEmpty())
            parts.append(LayoutText::tr("code list %1").arg(codeListText(column)));
        if (!column.patternWords.isEmpty())
            parts.append(column.patternWords);
        // The number is right-aligned in four places and the attributes sit on an indented second
        // line; for example, column 7 gives "   7  NAME" followed by "      length ...; required".
        text += QStringLiteral("%1  %2\n      %3\n")
                    .arg(column.number, 4)
                    .arg(column.name, parts.join(QStringLiteral("; ")));
    }
    return text;
}

QByteArray layoutJson(const StructureLayout& layout)
{
    QJsonArray columns;
    for (const LayoutColumn& column : layout.columns)
        columns.append(QJsonObject{{QStringLiteral("number"), column.number},
                                   {QStringLiteral("name"), column.name},
                                   {QStringLiteral("length"), column.length},
                                   {QStringLiteral("lengthInWords"), column.lengthWords},
                                   {QStringLiteral("required"), column.required},
                                   {QStringLiteral("codeList"), column.codeList},
                                   {QStringLiteral("codeListName"), column.codeListName},
                                   {QStringLiteral("pattern"), column.pattern},
                                   {QStringLiteral("patternInWords"), column.patternWords}});
    // Key order in the output follows QJsonObject's sorted keys, not the order written here.
    return QJsonDocument(QJsonObject{{QStringLiteral("structure"), layout.structureCode},
                                     {QStringLiteral("records"), layout.records},
                                     {QStringLiteral("columns"), columns}})
        .toJson(QJsonDocument::Indented);
}
