#include "engine/progress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>

#include "engine/trama.h"
#include "service/process_registry.h"

namespace {

QJsonObject progressObject(const ProcessStatus& status)
{
    QJsonObject object;
    object.insert(QStringLiteral("avance"), status.avance);
    object.insert(QStringLiteral("nerrores"), status.nerrores);
    object.insert(QStringLiteral("nregistros"), status.nregistros);
    return object;
}

QString toText(const QJsonObject& object)
{
    // QJsonObject keeps its keys in ascending order.
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString amount(double value)
{
    return QString::number(value, 'f', 3);
}

QVariantMap summaryEntry(const QString& name, const QString& value)
{
    QVariantMap entry;
    entry.insert(QStringLiteral("atrib"), name);
    entry.insert(QStringLiteral("valor"), value);
    return entry;
}

}  // namespace

QString progressJson(const ProcessStatus& status)
{
    return toText(progressObject(status));
}

QString summaryJson(const ProcessStatus& status)
{
    QJsonObject object;
    object.insert(QStringLiteral("control"), progressObject(status));
    object.insert(QStringLiteral("errores"), QJsonArray::fromVariantList(status.errores));
    object.insert(QStringLiteral("resumen"), QJsonArray::fromVariantList(status.resumen));
    return toText(object);
}

void buildSummary(Trama& trama)
{
    for (const ColumnDef& column : trama.columns()) {
        if (column.accumulate())
            trama.status->resumen.append(summaryEntry(column.attribute(), amount(column.total())));
    }
    if (trama.errorCount == 0) {
        trama.hashCode = QString(QLatin1String(""));
        trama.status->resumen.append(summaryEntry(QStringLiteral("cod_hash"), trama.hashCode));
    }
}

void mergeAttributes(Trama& trama, const ErrorList& errors)
{
    QVariantList& resumen = trama.status->resumen;
    for (const QVariant& item : errors.attributes) {
        const QVariantMap attribute = item.toMap();
        const QString name = attribute.value(QStringLiteral("atrib")).toString();
        const double added = qAbs(attribute.value(QStringLiteral("valor")).toDouble());
        bool matched = false;
        for (QVariant& existing : resumen) {
            QVariantMap entry = existing.toMap();
            if (entry.value(QStringLiteral("atrib")).toString() != name)
                continue;
            const double current = qAbs(entry.value(QStringLiteral("valor")).toDouble());
            entry.insert(QStringLiteral("valor"), amount(added + current));
            existing = entry;
            matched = true;
        }
        if (!matched)
            resumen.append(attribute);
    }
}
