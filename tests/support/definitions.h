#pragma once
// Structure definitions and data files as a client writes them, for the
// tests that run whole validations (in process and through the service).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// A column object of a structure definition.
QJsonObject column(const QString& lo, bool required = false, bool key = false,
                   const QString& pattern = QString(), const QString& group = QString(),
                   const QString& rule = QString(), const QString& constant = QString());
// A structure definition for the data file at `path`.
QJsonObject definition(const QString& structureCode, const QString& path, const QJsonArray& columns,
                       const QString& rule = QString());
// The demo definition of a structure (demo/definitions/<code>.json) naming `path`.
QJsonObject demoDefinition(const QString& structureCode, const QString& path);
// The base64 text of a definition, as a "130" request carries it.
QByteArray definitionText(const QJsonObject& definition);

// Writes `content` (Latin-1) to a file; returns its path.
QString writeDataFile(const QString& dir, const QString& name, const QByteArray& content);

// tipDoc (2 digits, key), numDoc (key), country, a date, a sex code.
QJsonArray identityColumns();
// A file of `lines` lines of the identity structure, each line with a
// different key; `faulty` lines get a document type that fails its pattern.
QByteArray manyLines(int lines, bool faulty);
