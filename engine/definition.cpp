#include "engine/definition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include "facts/setup_codes.h"
#include "structures/structure.h"

namespace {

// Parses the decoded definition into `map`. False when the bytes are not
// one JSON value; a value that is not an object gives an empty map.
bool parseDefinition(const QByteArray& json, QVariantMap& map)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error == QJsonParseError::NoError) {
        map = document.isObject() ? document.object().toVariantMap() : QVariantMap();
        return true;
    }
    // The document parser takes only an object or an array at the top; a
    // lone number, text, boolean or null is valid JSON all the same. Inside
    // brackets it is the one element of an array.
    map.clear();
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + json + ']', &error);
    return error.error == QJsonParseError::NoError && wrapped.array().size() == 1;
}

// One column object; false when its length text does not parse.
bool readColumn(const QVariantMap& object, const Catalogue& catalogue, ColumnDef& column)
{
    if (!column.setLengthText(object.value(QStringLiteral("lo")).toString()))
        return false;
    column.setConstant(object.value(QStringLiteral("cv")).toString());
    column.setRequired(object.value(QStringLiteral("ob")).toBool());
    column.setKeyColumn(object.value(QStringLiteral("ie")).toBool());
    column.setAccumulate(object.value(QStringLiteral("ac")).toBool());
    column.setConsecutive(object.value(QStringLiteral("co")).toBool());
    // A pattern number outside the list selects no pattern.
    column.setPattern(catalogue.patternAt(object.value(QStringLiteral("pt")).toString().toInt()));
    column.setGroup(object.value(QStringLiteral("pr")).toString());
    column.setRuleName(object.value(QStringLiteral("fu")).toString());
    column.setAttribute(QStringLiteral(" "));
    return true;
}

}  // namespace

QString decodeDefinition(const QString& requestText, const Catalogue& catalogue,
                         ValidationDefinition& definition)
{
    QVariantMap map;
    if (!parseDefinition(QByteArray::fromBase64(requestText.toLatin1()), map))
        return setupCodeText(SetupCode::InvalidJson);

    definition.structureCode = map.value(QStringLiteral("codigo")).toString();
    if (definition.structureCode.isEmpty())
        return setupCodeText(SetupCode::NoStructureCode);
    definition.dataPath = map.value(QStringLiteral("path")).toString();
    if (definition.dataPath.isEmpty())
        return setupCodeText(SetupCode::NoDataPath);
    definition.ruleStructure = structureByRuleName(map.value(QStringLiteral("funcion")).toString());
    definition.tableStructure = structureByCode(definition.structureCode);
    definition.columnCount = map.value(QStringLiteral("ncolumnas")).toInt();
    if (definition.columnCount < 1)
        return setupCodeText(SetupCode::ColumnCountBelowOne);
    definition.description = map.value(QStringLiteral("descripcion")).toString();
    for (const QVariant& element : map.value(QStringLiteral("columnas")).toList()) {
        ColumnDef column;
        if (!readColumn(element.toMap(), catalogue, column))
            return setupCodeText(SetupCode::InvalidLengthText);
        definition.columns.append(column);
    }
    if (definition.columns.size() != definition.columnCount)
        return setupCodeText(SetupCode::ColumnObjectsDiffer);
    return QString();
}
