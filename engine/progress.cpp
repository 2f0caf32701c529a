/*
 * Builds the compact JSON texts of the status commands from a ProcessStatus and appends its
 * end-of-run summary. progressObject is shared by both texts, and every key comes from
 * protocol::key.
 */
#include "engine/progress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>

#include "facts/protocol.h"
#include "rules/column_def.h"

namespace {

QJsonObject progressObject(const ProcessStatus& status)
{
    QJsonObject object;
    object.insert(protocol::text(protocol::key::kPercent), status.avance);
    object.insert(protocol::text(protocol::key::kErrors), status.nerrores);
    object.insert(protocol::text(protocol::key::kLines), status.nregistros);
    return object;
}

QString toText(const QJsonObject& object)
{
    // QJsonObject keeps its keys in ascending order.
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString amount(double value)
{
    // Three decimals in fixed notation, so amount(0) gives "0.000".
    return QString::number(value, 'f', 3);
}

QVariantMap summaryEntry(const QString& name, const QString& value)
{
    QVariantMap entry;
    entry.insert(protocol::text(protocol::key::kAttribute), name);
    entry.insert(protocol::text(protocol::key::kValue), value);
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
    object.insert(protocol::text(protocol::key::kControl), progressObject(status));
    // Each QVariantMap of the list becomes a JSON object of the array.
    object.insert(protocol::text(protocol::key::kErrorEntries), QJsonArray::fromVariantList(status.errores));
    object.insert(protocol::text(protocol::key::kSummaryEntries), QJsonArray::fromVariantList(status.resumen));
    return toText(object);
}

int progressPercent(qint64 bytesRead, qint64 fileSize)
{
    // 98 caps the running value so that 100 is left for the end. For example, 50 of 200 bytes
    // gives 0.25 * 98 = 24.5, truncated to 24.
    if (fileSize <= 0 || bytesRead >= fileSize)
        return 98;
    return int(double(bytesRead) / double(fileSize) * 98);
}

void appendSummary(ProcessStatus& status, const QList<ColumnDef>& columns, qint64 errorCount)
{
    // Nothing adds to a column's total, so an accumulated column reports 0.
    for (const ColumnDef& column : columns) {
        if (column.accumulate())
            status.resumen.append(summaryEntry(column.attribute(), amount(0)));
    }
    // The entry is added with an empty value, and only when the run wrote no error row.
    if (errorCount == 0)
        status.resumen.append(summaryEntry(protocol::text(protocol::key::kCheckCodeAttribute), QStringLiteral("")));
}
