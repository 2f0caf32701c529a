#pragma once
// The summary that the service adds to a finished validation ("resumen" of
// command "150") is meant for the client application; this says the part of
// it that means something to a person, in words.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "words/explanations.h"

// One line per entry worth showing, from `entries` (attribute, value) of a
// validation with `definition`: an entry whose attribute is blank is the
// total of the next accumulated column ("ac"), in column order, named by
// its column, and left out when it is zero; "cod_hash" is left out when its
// value is empty; any other entry is shown as attribute and value.
QStringList readableSummary(const QList<QPair<QString, QString>>& entries, const QJsonObject& definition,
                            const QString& structureCode, Language language);

// Why a validation stored no record although its lines may have passed:
// the definition names no structure rule (`ruleName`, "funcion", is empty
// or names none), so the service checked the lines column by column only.
// `structureCode` names the rule to give instead, when it is a structure.
QString nothingStoredText(const QString& ruleName, const QString& structureCode, Language language);
