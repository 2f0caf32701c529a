// The checks of one line on their own: its shape, the identity its error
// rows carry, its record key.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "engine/definition.h"
#include "engine/line_checks.h"

namespace {

QJsonObject column(const char* lo, bool key = false, bool required = false, const char* rule = "")
{
    return QJsonObject{{"lo", lo}, {"ie", key}, {"ob", required}, {"fu", rule}};
}

// Three key columns (identity) and a fourth, optional, key column.
ValidationDefinition keyedDefinition(const Catalogue& catalogue)
{
    const QJsonArray columns{column("&2", true), column("&10", true), column("&3", true), column("&5", true)};
    const QJsonObject json{{"codigo", "013000"}, {"path", "unused"}, {"ncolumnas", columns.size()},
                           {"columnas", columns}};
    ValidationDefinition definition;
    const QString request = QString::fromLatin1(QJsonDocument(json).toJson(QJsonDocument::Compact).toBase64());
    EXPECT_EQ(decodeDefinition(request, catalogue, definition), QString());
    return definition;
}

struct CheckedText {
    QStringList findings;  // "code@column tipDoc/numDoc/codPais"
    QString key;           // empty when the line has none
};

CheckedText checkOneLine(const QByteArray& line)
{
    const Catalogue catalogue;
    const ValidationDefinition definition = keyedDefinition(catalogue);
    const EmployerValues employer;
    const CarriedState carried;
    const RuleContext context{employer, catalogue, carried};
    LineChecker checker(definition, context);

    LineBlock lines;
    lines.text = line;
    LineSpan span;
    span.size = int(line.size());
    span.readLength = span.size + 1;
    lines.lines.push_back(span);
    CheckedBlock out;
    checker.check(lines, out);

    CheckedText result;
    const auto text = [&](const TextRef& ref) { return QString::fromUtf8(out.text(ref), ref.size); };
    for (const ErrorItem& item : out.errors)
        result.findings.append(QStringLiteral("%1@%2 %3/%4/%5")
                                   .arg(text(item.code))
                                   .arg(item.column)
                                   .arg(text(item.tipDoc), text(item.numDoc), text(item.codPais)));
    const CheckedLine& checked = out.lines.front();
    if (checked.hasKey)
        result.key = QString::fromLatin1(out.keys.data() + checked.key.offset, checked.key.size);
    return result;
}

}  // namespace

TEST(LineChecks, ShapeIdentityAndKey)
{
    struct Case {
        const char* name;
        QByteArray line;
        QStringList findings;
        QString key;
    } cases[] = {
        {"all key columns join with dashes", "01|12345678|604|AB|", {}, "01-12345678-604-AB"},
        {"values go into the key untrimmed", " 1|123 |604||", {}, " 1-123 -604"},
        {"an empty optional key column adds nothing", "01|12345678||X|", {}, "01-12345678-X"},
        {"too few fields: 001 without identity", "01|12345678|604|", {"001@0 //"}, ""},
        {"too many fields: 001", "01|12345678|604|AB|C|", {"001@0 //"}, ""},
        {"text after the closing bar: EPR1.59", "01|12345678|604|AB|X", {"EPR1.59@0 //"}, ""},
        {"a key column in error leaves the line without key", "01|12345678|60400|AB|",
         {"EPR1.39@3 01/12345678/60400"}, ""},
        {"error rows carry the trimmed identity, an empty country is Peru for type 1",
         "1 | 123 ||ABCDEFG|", {"EPR1.39@4 1/123/604"}, ""},
        {"an empty country stays empty for type 7", "07|123||ABCDEFG|", {"EPR1.39@4 07/123/"}, ""},
    };
    for (const Case& c : cases) {
        const CheckedText result = checkOneLine(c.line);
        EXPECT_EQ(result.findings, c.findings) << c.name;
        EXPECT_EQ(result.key, c.key) << c.name;
    }
}
