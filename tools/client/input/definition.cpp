/*
 * Reads, completes and encodes the structure definition that the validation request carries.
 * loadDefinition turns a JSON file into an object or an error text, and completeDefinition adds
 * the data file's absolute path and the structure code. definitionJson drops column keys holding
 * an empty text or false and writes compact JSON, which validationRequest hands to the shared
 * request encoder.
 */
#include "input/definition.h"

#include "facts/atomic_validation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "words/file_texts.h"

namespace {

// Gives the functions below a tr() context named Definition for their error texts.
class Definition {
    Q_DECLARE_TR_FUNCTIONS(Definition)
};

}  // namespace

LoadedDefinition loadDefinition(const QString& path)
{
    LoadedDefinition loaded;
    QFile file(path);
    // Every failure returns with an empty object, so callers test error before using object.
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = Definition::tr("cannot read the structure definition %1: %2")
                           .arg(path, fileProblemText(path, file.errorString(), false));
        return loaded;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        loaded.error = Definition::tr("the structure definition %1 is not valid JSON: %2 at offset %3")
                           .arg(path, parseError.errorString(), QString::number(parseError.offset));
        return loaded;
    }
    if (!document.isObject()) {
        loaded.error = Definition::tr("the structure definition %1 is not a JSON object").arg(path);
        return loaded;
    }
    loaded.object = document.object();
    return loaded;
}

QString demoDefinitionPath(const QString& demoDir, const QString& structureCode)
{
    return demoDir + QStringLiteral("/definitions/") + structureCode + QStringLiteral(".json");
}

QJsonObject completeDefinition(QJsonObject definition, const QString& dataFile, const QString& structureCode)
{
    definition.insert(QStringLiteral("path"), QFileInfo(dataFile).absoluteFilePath());
    // An empty code leaves any "codigo" the file already has as it is.
    if (!structureCode.isEmpty())
        definition.insert(QStringLiteral("codigo"), structureCode);
    return definition;
}

QJsonObject withoutDefaultColumnKeys(const QJsonObject& definition)
{
    QJsonArray columns;
    for (const QJsonValue& value : definition.value(QStringLiteral("columnas")).toArray()) {
        // Entries that are not objects are kept unchanged.
        if (!value.isObject()) {
            columns.append(value);
            continue;
        }
        QJsonObject column = value.toObject();
        // keys() returns a copy taken before the loop, so removing keys from column inside it does
        // not disturb the iteration.
        for (const QString& key : column.keys()) {
            const QJsonValue item = column.value(key);
            if ((item.isString() && item.toString().isEmpty()) || (item.isBool() && !item.toBool()))
                column.remove(key);
        }
        columns.append(column);
    }
    QJsonObject compact = definition;
    // Only an existing array is replaced, so a definition without "columnas" does not gain an
    // empty list.
    if (definition.value(QStringLiteral("columnas")).isArray())
        compact.insert(QStringLiteral("columnas"), columns);
    return compact;
}

QByteArray definitionJson(const QJsonObject& definition)
{
    return QJsonDocument(withoutDefaultColumnKeys(definition)).toJson(QJsonDocument::Compact);
}

QString validationRequest(const QJsonObject& definition)
{
    // The leading :: calls the global request encoder, not this function itself.
    return QString::fromLatin1(::validationRequest(definitionJson(definition)));
}
