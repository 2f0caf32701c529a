/*
 * Builds structure definitions and data files the way a client writes them. column() and
 * definition() assemble JSON objects by hand, while demoDefinition() reads one from
 * demo/definitions and points it at a test's data file. definitionText() turns either into the
 * base64 text a request carries. writeDataFile() and manyLines() make the data those definitions
 * describe.
 */
#include "support/definitions.h"

#include <QFile>
#include <QJsonDocument>

// Every column object gets all nine keys, unset strings going in as empty strings; "ac" and "co"
// are fixed to false.
QJsonObject column(const QString& lo, bool required, bool key, const QString& pattern,
                   const QString& group, const QString& rule, const QString& constant)
{
    QJsonObject object;
    object.insert(QStringLiteral("lo"), lo);
    object.insert(QStringLiteral("cv"), constant);
    object.insert(QStringLiteral("ob"), required);
    object.insert(QStringLiteral("ie"), key);
    object.insert(QStringLiteral("ac"), false);
    object.insert(QStringLiteral("co"), false);
    object.insert(QStringLiteral("pt"), pattern);
    object.insert(QStringLiteral("pr"), group);
    object.insert(QStringLiteral("fu"), rule);
    return object;
}

QJsonObject definition(const QString& structureCode, const QString& path, const QJsonArray& columns,
                       const QString& rule)
{
    QJsonObject object;
    object.insert(QStringLiteral("codigo"), structureCode);
    object.insert(QStringLiteral("path"), path);
    object.insert(QStringLiteral("funcion"), rule);
    // Counted from `columns`, so the declared count always matches the array.
    object.insert(QStringLiteral("ncolumnas"), columns.size());
    object.insert(QStringLiteral("descripcion"), QStringLiteral("test"));
    object.insert(QStringLiteral("columnas"), columns);
    return object;
}

QJsonObject demoDefinition(const QString& structureCode, const QString& path)
{
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/demo/definitions/") + structureCode + QStringLiteral(".json"));
    // A missing demo file gives an empty object, with no path.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Content that is not a JSON object parses to an empty object, so the result then holds only
    // "path".
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    object.insert(QStringLiteral("path"), path);
    return object;
}

QByteArray definitionText(const QJsonObject& definition)
{
    // Compact JSON first, then base64, in that order.
    return QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64();
}

QString writeDataFile(const QString& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    // The path is returned whether or not the open succeeded.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

QJsonArray identityColumns()
{
    return QJsonArray{
        column(QStringLiteral("2"), true, true, QStringLiteral("1")),
        column(QStringLiteral("&15"), true, true),
        column(QStringLiteral("3"), false, false, QStringLiteral("1")),
        column(QStringLiteral("10"), false, false, QString(), QString(), QStringLiteral("fcFecha")),
        column(QStringLiteral("1"), false, false, QString(), QStringLiteral("D01")),
    };
}

QByteArray manyLines(int lines, bool faulty)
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
