#pragma once
// The structure definition that command "130" carries: read from a JSON
// file (a demo definition or the user's own), completed with the data
// file's absolute path, and encoded as the request text.

#include <QJsonObject>
#include <QString>

#include "facts/service_limits.h"

struct LoadedDefinition {
    QJsonObject object;  // the definition; empty when `error` is set
    QString error;       // why it could not be read, empty on success
};

// Reads the JSON object of a definition file.
LoadedDefinition loadDefinition(const QString& path);

// The demo definition file of a structure: <demoDir>/definitions/<code>.json.
QString demoDefinitionPath(const QString& demoDir, const QString& structureCode);

// The definition with "path" set to the absolute path of `dataFile` and,
// when `structureCode` is not empty, "codigo" set to it.
QJsonObject completeDefinition(QJsonObject definition, const QString& dataFile, const QString& structureCode);

// The definition without the column keys whose value is an empty text or
// false: the service reads a missing key as exactly that, and the request
// must fit in kMaxRequestBytes.
QJsonObject withoutDefaultColumnKeys(const QJsonObject& definition);

// The compact JSON of `definition` without its default column keys, as
// "130" and "135" carry it (in base64).
QByteArray definitionJson(const QJsonObject& definition);
// "130|" followed by the base64 text of definitionJson(definition).
QString validationRequest(const QJsonObject& definition);
