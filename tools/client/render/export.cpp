#include "render/export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

#include "words/file_texts.h"

namespace {

QString csvField(const QString& value, QChar separator)
{
    if (!value.contains(separator) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields, QChar separator)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(field, separator));
    return quoted.join(separator) + QLatin1Char('\n');
}

bool writeFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = cannotWriteText(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace

CsvFormat csvFormatFor(QChar separator)
{
    return CsvFormat{separator, separator == QLatin1Char(';')};
}

QString findingsCsv(const RunReport& report, QChar separator)
{
    QString text = csvLine({QStringLiteral("line"), QStringLiteral("column"), QStringLiteral("code"),
                            QStringLiteral("description"), QStringLiteral("document_type"),
                            QStringLiteral("document_number"), QStringLiteral("country"),
                            QStringLiteral("explanation"), QStringLiteral("value_column"), QStringLiteral("value"),
                            QStringLiteral("column_name"), QStringLiteral("expected"), QStringLiteral("times_reported"),
                            QStringLiteral("repeats_line")},
                           separator);
    for (const StoredFinding& f : report.rows.findings)
        text += csvLine({QString::number(f.line), QString::number(f.column), f.code, f.description, f.documentType,
                         f.documentNumber, f.country, f.explanation, QString::number(f.valueColumn), f.value,
                         f.columnName, f.expected, QString::number(f.timesReported),
                         f.repeatsLine > 0 ? QString::number(f.repeatsLine) : QString()},
                        separator);
    return text;
}

QByteArray findingsJson(const RunReport& report)
{
    QJsonArray findings;
    for (const StoredFinding& f : report.rows.findings) {
        findings.append(QJsonObject{{QStringLiteral("line"), f.line},
                                    {QStringLiteral("column"), f.column},
                                    {QStringLiteral("code"), f.code},
                                    {QStringLiteral("description"), f.description},
                                    {QStringLiteral("documentType"), f.documentType},
                                    {QStringLiteral("documentNumber"), f.documentNumber},
                                    {QStringLiteral("country"), f.country},
                                    {QStringLiteral("explanation"), f.explanation},
                                    {QStringLiteral("valueColumn"), f.valueColumn},
                                    {QStringLiteral("value"), f.value},
                                    {QStringLiteral("columnName"), f.columnName},
                                    {QStringLiteral("expected"), f.expected},
                                    {QStringLiteral("timesReported"), f.timesReported},
                                    {QStringLiteral("repeatsLine"), f.repeatsLine > 0 ? QJsonValue(f.repeatsLine)
                                                                                      : QJsonValue()}});
    }
    const QJsonObject object{
        {QStringLiteral("file"), report.dataFile},
        {QStringLiteral("structure"), report.structureCode},
        {QStringLiteral("validationNumber"), report.validationNumber},
        {QStringLiteral("processNumber"), report.processNumber},
        {QStringLiteral("employer"), QJsonObject{{QStringLiteral("ruc"), report.ruc},
                                                 {QStringLiteral("sector"), report.sector},
                                                 {QStringLiteral("size"), report.size}}},
        {QStringLiteral("lines"), report.lines},
        {QStringLiteral("errors"), report.errors},
        {QStringLiteral("storedRecords"), report.rows.storedRecords},
        {QStringLiteral("findings"), findings},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool writeCsv(const QString& path, const RunReport& report, const CsvFormat& format, QString* error)
{
    const QByteArray mark = format.byteOrderMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    return writeFile(path, mark + findingsCsv(report, format.separator).toUtf8(), error);
}

bool writeJson(const QString& path, const RunReport& report, QString* error)
{
    return writeFile(path, findingsJson(report), error);
}
