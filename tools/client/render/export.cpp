#include "render/export.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <iterator>

namespace {

// Hand the buffer to the sink in pieces of about this size.
constexpr qsizetype kFlushBytes = 1 << 16;

// One exported field: its CSV and JSON keys, and its value as text. A number
// is written bare in JSON; an empty optional number is null in JSON and
// empty in CSV.
struct Field {
    enum Kind { Text, Number, OptionalNumber };
    const char* csvKey;
    const char* jsonKey;
    Kind kind;
    QString (*value)(const ReportedFinding&);
};

QString number(qint64 n)
{
    return QString::number(n);
}

// Every field of a finding, in the order of the columns: the service's, then
// the client's, newer after older.
const Field kFields[] = {
    {"line", "line", Field::Number, [](const ReportedFinding& f) { return number(f.line); }},
    {"column", "column", Field::Number, [](const ReportedFinding& f) { return number(f.column); }},
    {"code", "code", Field::Text, [](const ReportedFinding& f) { return f.code; }},
    {"description", "description", Field::Text, [](const ReportedFinding& f) { return f.description; }},
    {"document_type", "documentType", Field::Text, [](const ReportedFinding& f) { return f.documentType; }},
    {"document_number", "documentNumber", Field::Text, [](const ReportedFinding& f) { return f.documentNumber; }},
    {"country", "country", Field::Text, [](const ReportedFinding& f) { return f.country; }},
    {"explanation", "explanation", Field::Text, [](const ReportedFinding& f) { return f.explanation; }},
    {"value_column", "valueColumn", Field::Number, [](const ReportedFinding& f) { return number(f.valueColumn); }},
    {"value", "value", Field::Text, [](const ReportedFinding& f) { return f.value; }},
    {"column_name", "columnName", Field::Text, [](const ReportedFinding& f) { return f.columnName; }},
    {"expected", "expected", Field::Text, [](const ReportedFinding& f) { return f.expected; }},
    {"times_reported", "timesReported", Field::Number,
     [](const ReportedFinding& f) { return number(f.timesReported); }},
    {"repeats_line", "repeatsLine", Field::OptionalNumber,
     [](const ReportedFinding& f) { return f.repeatsLine > 0 ? number(f.repeatsLine) : QString(); }},
    // Last, and only in the exports of a split file (--split).
    {"invalid_line", "invalidLine", Field::OptionalNumber,
     [](const ReportedFinding& f) { return f.invalidLine > 0 ? number(f.invalidLine) : QString(); }},
};

// The fields an export writes: all, or all but the line in the split file.
size_t fieldCount(bool invalidLines)
{
    return std::size(kFields) - (invalidLines ? 0 : 1);
}

QByteArray csvField(const QString& value, QChar separator)
{
    const bool quoted = value.contains(separator) || value.contains(QLatin1Char('"'))
                        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (!quoted)
        return value.toUtf8();
    QString escaped = value;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + escaped.toUtf8() + '"';
}

QByteArray jsonString(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    qsizetype plain = 0;  // the start of the bytes not yet copied
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte != '"' && byte != '\\' && byte >= 0x20)
            continue;
        out.append(utf8.constData() + plain, i - plain);
        if (byte == '"' || byte == '\\')
            out += '\\', out += char(byte);
        else
            out += QByteArrayLiteral("\\u00") + QByteArray::number(byte, 16).rightJustified(2, '0');
        plain = i + 1;
    }
    out.append(utf8.constData() + plain, utf8.size() - plain);
    out += '"';
    return out;
}

}  // namespace

// The last text of each field and its encoding: a run repeats the same
// explanation, column name and expected text over and over, as one shared
// string, which is then encoded once.
struct EncodedFields {
    QString text[std::size(kFields)];
    QByteArray encoded[std::size(kFields)];

    template <typename Encode>
    const QByteArray& of(size_t field, const QString& value, Encode encode)
    {
        if (!value.isSharedWith(text[field]) || value.isNull()) {
            text[field] = value;
            encoded[field] = encode(value);
        }
        return encoded[field];
    }
};

namespace {

void flushIfFull(QByteArray& buffer, const ByteSink& sink)
{
    if (buffer.size() >= kFlushBytes) {
        sink(buffer);
        buffer.resize(0);  // keeps its capacity
    }
}

}  // namespace

CsvFormat csvFormatFor(QChar separator)
{
    return CsvFormat{separator, separator == QLatin1Char(';')};
}

CsvExport::CsvExport(ByteSink sink, const CsvFormat& format, bool invalidLines)
    : sink_(std::move(sink)), separator_(format.separator), separatorBytes_(QString(format.separator).toUtf8()),
      encoded_(std::make_unique<EncodedFields>()), fields_(fieldCount(invalidLines))
{
    buffer_.reserve(2 * kFlushBytes);
    if (format.byteOrderMark)
        buffer_ += "\xEF\xBB\xBF";
    for (size_t i = 0; i < fields_; ++i)
        buffer_ += (i == 0 ? QByteArray() : separatorBytes_) + kFields[i].csvKey;
    buffer_ += '\n';
}

void CsvExport::write(const ReportedFinding& finding)
{
    for (size_t i = 0; i < fields_; ++i) {
        if (i > 0)
            buffer_ += separatorBytes_;
        buffer_ += encoded_->of(i, kFields[i].value(finding),
                                [this](const QString& value) { return csvField(value, separator_); });
    }
    buffer_ += '\n';
    flushIfFull(buffer_, sink_);
}

CsvExport::~CsvExport() = default;

void CsvExport::finish()
{
    sink_(buffer_);
    buffer_.clear();
}

JsonExport::JsonExport(ByteSink sink, const RunReport& report, bool invalidLines)
    : sink_(std::move(sink)), encoded_(std::make_unique<EncodedFields>()), fields_(fieldCount(invalidLines))
{
    const QJsonObject facts{
        {QStringLiteral("file"), report.dataFile},
        {QStringLiteral("structure"), report.structureCode},
        {QStringLiteral("validationNumber"), report.validationNumber},
        {QStringLiteral("processNumber"), report.processNumber},
        {QStringLiteral("employer"), QJsonObject{{QStringLiteral("ruc"), report.ruc},
                                                 {QStringLiteral("sector"), report.sector},
                                                 {QStringLiteral("size"), report.size}}},
        {QStringLiteral("lines"), report.lines},
        {QStringLiteral("errors"), report.errors},
        {QStringLiteral("storedRecords"), report.storedRecords},
    };
    buffer_ = QJsonDocument(facts).toJson(QJsonDocument::Compact);
    buffer_.chop(1);  // the closing brace: the findings follow
    buffer_ += ",\"findings\":[";
    buffer_.reserve(2 * kFlushBytes);
}

void JsonExport::write(const ReportedFinding& finding)
{
    buffer_ += first_ ? "\n{" : ",\n{";
    first_ = false;
    for (size_t i = 0; i < fields_; ++i) {
        const Field& field = kFields[i];
        buffer_ += i > 0 ? ",\"" : "\"";
        buffer_ += field.jsonKey;
        buffer_ += "\":";
        const QString value = field.value(finding);
        if (field.kind == Field::Text)
            buffer_ += encoded_->of(i, value, jsonString);
        else
            buffer_ += value.isEmpty() ? QByteArrayLiteral("null") : value.toLatin1();
    }
    buffer_ += '}';
    flushIfFull(buffer_, sink_);
}

JsonExport::~JsonExport() = default;

void JsonExport::finish()
{
    buffer_ += "\n]}\n";
    sink_(buffer_);
    buffer_.clear();
}

QByteArray findingsCsv(const QList<ReportedFinding>& findings, const CsvFormat& format)
{
    QByteArray out;
    CsvExport csv([&out](const QByteArray& bytes) { out += bytes; }, format);
    for (const ReportedFinding& finding : findings)
        csv.write(finding);
    csv.finish();
    return out;
}

QByteArray findingsJson(const RunReport& report, const QList<ReportedFinding>& findings)
{
    QByteArray out;
    JsonExport json([&out](const QByteArray& bytes) { out += bytes; }, report);
    for (const ReportedFinding& finding : findings)
        json.write(finding);
    json.finish();
    return out;
}
