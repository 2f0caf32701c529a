#pragma once
// Data files of a small identity structure, for the validation, fault and
// crash tests.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "support/service_harness.h"

// tipDoc (2 digits, key), numDoc (key), country, a date, a sex code.
inline QJsonArray identityColumns()
{
    return QJsonArray{
        column(QStringLiteral("2"), true, true, QStringLiteral("1")),
        column(QStringLiteral("&15"), true, true),
        column(QStringLiteral("3"), false, false, QStringLiteral("1")),
        column(QStringLiteral("10"), false, false, QString(), QString(), QStringLiteral("fcFecha")),
        column(QStringLiteral("1"), false, false, QString(), QStringLiteral("D01")),
    };
}

// A file of `lines` lines of the identity structure, each line with a
// different key; `faulty` lines get a document type that fails its pattern.
inline QByteArray manyLines(int lines, bool faulty)
{
    QByteArray content;
    content.reserve(lines * 32);
    for (int i = 0; i < lines; ++i) {
        content += faulty ? "0X|" : "01|";
        content += QByteArray::number(10000000 + i);
        content += "|604|01/01/2000|1|\n";
    }
    return content;
}

// The JSON object of a "140" or "150" reply.
inline QJsonObject progressOf(const QString& reply)
{
    return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
}
