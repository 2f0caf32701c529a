#include "render/export.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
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
    QString (*text)(const ReportedFinding&);   // Text
    qint64 (*number)(const ReportedFinding&);  // Number, OptionalNumber (0: none)
};

QString noText(const ReportedFinding&)
{
    return QString();
}

qint64 noNumber(const ReportedFinding&)
{
    return 0;
}

constexpr Field text(const char* csvKey, const char* jsonKey, QString (*value)(const ReportedFinding&))
{
    return Field{csvKey, jsonKey, Field::Text, value, noNumber};
}

constexpr Field number(const char* csvKey, const char* jsonKey, qint64 (*value)(const ReportedFinding&),
                       Field::Kind kind = Field::Number)
{
    return Field{csvKey, jsonKey, kind, noText, value};
}

// Every field of a finding, in the order of the columns: the service's, then
// the client's, newer after older.
const Field kFields[] = {
    number("line", "line", [](const ReportedFinding& f) { return qint64(f.line); }),
    number("column", "column", [](const ReportedFinding& f) { return qint64(f.column); }),
    text("code", "code", [](const ReportedFinding& f) { return f.code; }),
    text("description", "description", [](const ReportedFinding& f) { return f.description; }),
    text("document_type", "documentType", [](const ReportedFinding& f) { return f.documentType; }),
    text("document_number", "documentNumber", [](const ReportedFinding& f) { return f.documentNumber; }),
    text("country", "country", [](const ReportedFinding& f) { return f.country; }),
    text("explanation", "explanation", [](const ReportedFinding& f) { return f.explanation; }),
    number("value_column", "valueColumn", [](const ReportedFinding& f) { return qint64(f.valueColumn); }),
    text("value", "value", [](const ReportedFinding& f) { return f.value; }),
    text("column_name", "columnName", [](const ReportedFinding& f) { return f.columnName; }),
    text("expected", "expected", [](const ReportedFinding& f) { return f.expected; }),
    number("times_reported", "timesReported", [](const ReportedFinding& f) { return qint64(f.timesReported); }),
    number("repeats_line", "repeatsLine", [](const ReportedFinding& f) { return qint64(f.repeatsLine); },
           Field::OptionalNumber),
    // Last, and only in the exports of a split file (--split).
    number("invalid_line", "invalidLine", [](const ReportedFinding& f) { return qint64(f.invalidLine); },
           Field::OptionalNumber),
};

// The fields an export writes: all, or all but the line in the split file.
size_t fieldCount(bool invalidLines)
{
    return std::size(kFields) - (invalidLines ? 0 : 1);
}

// Appends a number as the exports write it: bare, or `absent` for an
// optional number that is not there. Written in place, without a
// temporary string for each of the million numbers of a large run.
void appendNumber(std::string& out, const Field& field, const ReportedFinding& finding, const char* absent)
{
    const qint64 value = field.number(finding);
    if (field.kind == Field::OptionalNumber && value <= 0) {
        out += absent;
        return;
    }
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, size_t(written.ptr - digits));
}

void append(std::string& out, const QByteArray& bytes)
{
    out.append(bytes.constData(), size_t(bytes.size()));
}

// `"key":` of each field, and the same after a comma.
struct JsonKeys {
    std::string first[std::size(kFields)];
    std::string next[std::size(kFields)];
    JsonKeys()
    {
        for (size_t i = 0; i < std::size(kFields); ++i) {
            first[i] = std::string("\"") + kFields[i].jsonKey + "\":";
            next[i] = "," + first[i];
        }
    }
};

const JsonKeys& jsonKeys()
{
    static const JsonKeys keys;
    return keys;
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

// Hands `buffer` to the sink and empties it, keeping its capacity.
void flush(std::string& buffer, const ByteSink& sink)
{
    sink(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())));
    buffer.clear();
}

void flushIfFull(std::string& buffer, const ByteSink& sink)
{
    if (buffer.size() >= size_t(kFlushBytes))
        flush(buffer, sink);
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
        append(buffer_, (i == 0 ? QByteArray() : separatorBytes_) + kFields[i].csvKey);
    buffer_ += '\n';
}

void CsvExport::write(const ReportedFinding& finding)
{
    for (size_t i = 0; i < fields_; ++i) {
        const Field& field = kFields[i];
        if (i > 0)
            append(buffer_, separatorBytes_);
        if (field.kind == Field::Text)
            append(buffer_, encoded_->of(i, field.text(finding),
                                         [this](const QString& value) { return csvField(value, separator_); }));
        else
            appendNumber(buffer_, field, finding, "");
    }
    buffer_ += '\n';
    flushIfFull(buffer_, sink_);
}

CsvExport::~CsvExport() = default;

void CsvExport::finish()
{
    flush(buffer_, sink_);
}

JsonExport::JsonExport(ByteSink sink, const RunReport& report, bool invalidLines)
    : sink_(std::move(sink)), encoded_(std::make_unique<EncodedFields>()), fields_(fieldCount(invalidLines))
{
    QJsonObject facts{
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
    if (report.carriedDate)
        facts.insert(QStringLiteral("carriedDate"), carriedDateJson(*report.carriedDate));
    buffer_.reserve(2 * kFlushBytes);
    append(buffer_, QJsonDocument(facts).toJson(QJsonDocument::Compact));
    buffer_.pop_back();  // the closing brace: the findings follow
    buffer_ += ",\"findings\":[";
}

void JsonExport::write(const ReportedFinding& finding)
{
    buffer_ += first_ ? "\n{" : ",\n{";
    first_ = false;
    const JsonKeys& keys = jsonKeys();
    for (size_t i = 0; i < fields_; ++i) {
        const Field& field = kFields[i];
        buffer_ += i > 0 ? keys.next[i] : keys.first[i];
        if (field.kind == Field::Text) {
            append(buffer_, encoded_->of(i, field.text(finding), jsonString));
        } else {
            appendNumber(buffer_, field, finding, "null");
        }
    }
    buffer_ += '}';
    flushIfFull(buffer_, sink_);
}

JsonExport::~JsonExport() = default;

void JsonExport::finish()
{
    buffer_ += "\n]}\n";
    flush(buffer_, sink_);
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
