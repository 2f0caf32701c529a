#pragma once
// Data files of a small identity structure (support/definitions.h), for the
// validation, fault and crash tests, and the progress a "140" reports.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "support/service_harness.h"

// The JSON object of a "140" or "150" reply.
inline QJsonObject progressOf(const QString& reply)
{
    return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
}
