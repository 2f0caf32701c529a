// The checks of one line on their own: its shape, the identity its error
// rows carry, its record key, and the demo catalogue's patterns on a line
// read one byte per character.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <vector>

#include "engine/definition.h"
#include "engine/line_checks.h"
#include "support/demo_catalogue.h"
#include "support/qt_printers.h"

namespace {

QJsonObject column(const char* lo, bool key = false, bool required = false, const char* rule = "",
                   const char* pattern = "", const char* group = "", const char* constant = "")
{
    return QJsonObject{{"lo", lo},           {"ie", key},    {"ob", required}, {"fu", rule},
                       {"pt", pattern},      {"pr", group},  {"cv", constant}};
}

ValidationDefinition decoded(const QJsonArray& columns, const Catalogue& catalogue, const char* ruleName = "")
{
    const QJsonObject json{{"codigo", "013000"}, {"path", "unused"}, {"ncolumnas", columns.size()},
                           {"columnas", columns}, {"funcion", ruleName}};
    ValidationDefinition definition;
    const QString request = QString::fromLatin1(QJsonDocument(json).toJson(QJsonDocument::Compact).toBase64());
    EXPECT_EQ(decodeDefinition(request, catalogue, definition), QString());
    return definition;
}

// Three key columns (identity) and a fourth, optional, key column.
ValidationDefinition keyedDefinition(const Catalogue& catalogue)
{
    return decoded({column("&2", true), column("&10", true), column("&3", true), column("&5", true)}, catalogue);
}

struct CheckedText {
    QStringList findings;  // "code@column tipDoc/numDoc/codPais"
    QString key;           // empty when the line has none
    bool ruleRan = false;  // the structure rule was called
};

CheckedText checkOneLine(const QByteArray& line, const ValidationDefinition& definition, const Catalogue& catalogue)
{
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
    result.ruleRan = checked.ruleRan;
    return result;
}

// A line, the findings its checks give and the record key it leaves.
struct KeyCase {
    const char* name;
    QByteArray line;
    QStringList findings;
    QString key;  // empty when the line has none
};

void expectKeyCases(const std::vector<KeyCase>& cases, const ValidationDefinition& definition,
                    const Catalogue& catalogue)
{
    for (const KeyCase& c : cases) {
        const CheckedText result = checkOneLine(c.line, definition, catalogue);
        EXPECT_EQ(result.findings, c.findings) << c.name;
        EXPECT_EQ(result.key, c.key) << c.name;
    }
}

}  // namespace

TEST(LineChecks, ShapeIdentityAndKey)
{
    const std::vector<KeyCase> cases = {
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
    const Catalogue catalogue;
    expectKeyCases(cases, keyedDefinition(catalogue), catalogue);
}

// The catalogue's patterns are UTF-8 text in SQLite, a data file's letters
// single Latin-1 bytes: a pattern's Ñ and accented letters must match the
// file's. Columns: a name (pattern 5), an address text (7), an address part
// such as a block or lot (8).
TEST(LineChecks, DemoPatternsMatchLatin1Letters)
{
    const Catalogue& catalogue = demoCatalogue();
    const ValidationDefinition definition =
        decoded({column("&40", false, false, "", "5"), column("&50", false, false, "", "7"),
                 column("&4", false, false, "", "8")},
                catalogue);
    struct Case {
        const char* name;
        QByteArray latin1Line;
        QStringList findings;
    } cases[] = {
        {"Ñ in a name, a dot in an address", "NU\xd1" "EZ|STA. ROSA||", {}},
        {"accented capitals, a degree sign", "JOS\xc9 MAR\xcd" "A|JR. UNI\xd3N N\xb0 345|\xd1" "-1|", {}},
        {"apostrophe, parentheses, a comma", "O'BRIAN|AV. O'HIGGINS 1200 (ALT. CDRA. 12), LIMA|4-B|", {}},
        {"hyphen and acute accent as apostrophe", "MAR\xcd" "A-JOS\xc9 D\xb4" "ANGELO|PSJ. LOS \xc1LAMOS||", {}},
        {"lower case with accents, c cedilla, u diaeresis", "ma. del carmen da silva gon\xe7" "alves g\xfc" "ere|||", {}},
        {"a digit in a name", "JUAN2|||", {"EPR1.36@1 JUAN2//"}},
        {"a name beginning with a blank", " ROSA|||", {"EPR1.36@1 ROSA//"}},
        {"the multiplication sign between the Latin-1 letters", "JUAN\xd7|||", {"EPR1.36@1 JUAN\u00d7//"}},
        {"the division sign between the Latin-1 letters", "JUAN\xf7|||", {"EPR1.36@1 JUAN\u00f7//"}},
        {"a dollar sign in an address", "ROSA|AV. SOL $5||", {"EPR1.36@2 ROSA/AV. SOL $5/"}},
        {"a slash in an address part", "ROSA||4/B|", {"EPR1.36@3 ROSA//4/B"}},
    };
    for (const Case& c : cases) {
        const CheckedText result = checkOneLine(c.latin1Line, definition, catalogue);
        EXPECT_EQ(result.findings, c.findings) << c.name;
    }
}

// The column rules' defaults: an empty "fIndice11" date is 01/01/1900 and an
// empty "fIndice12" country is 604 for some document types, so that neither
// is missing; a "fIndice13" column is always twelve zeros. The rows' own
// country defaults for other document types. Seen in the record key of the
// three defaulted columns.
TEST(LineChecks, ColumnDefaultsByRuleAndDocumentType)
{
    const std::vector<KeyCase> cases = {
        {"type 1: every default", "1|123|||||", {}, "01/01/1900-604-000000000000"},
        {"type 4: the column's country defaults", "4|123|||||", {}, "01/01/1900-604-000000000000"},
        {"type 9: the column's country, not the rows'", "9|123|||||", {}, "01/01/1900-604-000000000000"},
        {"type 22", "22|123|||||", {}, "01/01/1900-604-000000000000"},
        {"type 23", "23|123|||||", {}, "01/01/1900-604-000000000000"},
        {"type 2: no country default, and a key column missing leaves no key", "2|123|||||",
         {"EPR1.38@5 2/123/"}, ""},
        {"type 11: the rows' country, not the column's", "11|7|||||", {"EPR1.38@5 11/7/604"}, ""},
        {"given values are kept, zeros replace any value", "1|123||15/03/2020|076|999|", {},
         "15/03/2020-076-000000000000"},
        {"a default is checked like a value: the date's length", "1|123||1/1/2020|||", {"EPR1.39@4 1/123/604"}, ""},
    };
    const Catalogue catalogue;
    const ValidationDefinition definition =
        decoded({column("&2"), column("&10"), column("&3"), column("10", true, true, "fIndice11"),
                 column("3", true, true, "fIndice12"), column("12", true, true, "fIndice13")},
                catalogue);
    expectKeyCases(cases, definition, catalogue);
}

// A key column that fails any of its checks, or holds its constant, takes
// the line out of the duplicate check: it gets no key at all. A column that
// is not part of the key does not.
TEST(LineChecks, AKeyColumnThatFailsOrHoldsItsConstantLeavesTheLineWithoutKey)
{
    const std::vector<KeyCase> cases = {
        {"every column passes", "01|A|1|01/01/2000|X|", {}, "01-A-1-01/01/2000"},
        {"a key column holds its constant", "00|A|1|01/01/2000|X|", {}, ""},
        {"a key column's pattern", "0X|A|1|01/01/2000|X|", {"EPR1.36@1 0X/A/1"}, ""},
        {"a key column's length", "01|ABCDEF|1|01/01/2000|X|", {"EPR1.39@2 01/ABCDEF/1"}, ""},
        {"a required key column empty", "01||1|01/01/2000|X|", {"EPR1.38@2 01//1"}, ""},
        {"a key column's code list", "01|A|7|01/01/2000|X|", {"EPR1.37@3 01/A/7"}, ""},
        {"a key column's rule", "01|A|1|31/02/2000|X|", {"EPR1.43@0 01/A/1"}, ""},
        {"a column outside the key fails: the key stays", "01|A|1|01/01/2000|XYZ|", {"EPR1.39@5 01/A/1"},
         "01-A-1-01/01/2000"},
    };
    const Catalogue& catalogue = demoCatalogue();
    const ValidationDefinition definition =
        decoded({column("2", true, true, "", "1", "", "00"), column("&5", true, true), column("1", true, false, "", "", "D01"),
                 column("10", true, false, "fcFecha"), column("&2")},
                catalogue);
    expectKeyCases(cases, definition, catalogue);
}

// The findings of one line come in column order, each column's checks in
// their own order (a column rule's findings, whatever column they name,
// before the column's code list); only a line without findings reaches the
// structure rule.
TEST(LineChecks, FindingsComeInColumnOrderAndStopTheStructureRule)
{
    struct Case {
        const char* name;
        QByteArray line;
        QStringList findings;
        bool ruleRan;
    } cases[] = {
        {"a good line reaches the structure rule", "01|45678912|604||011123456789012345|", {}, true},
        {"pattern, then a rule and a code list in one column, then the last column",
         "0X|45678912|604|31/02/2000|1234567890123456789012345|",
         {"EPR1.36@1 0X/45678912/604", "EPR1.43@0 0X/45678912/604", "EPR1.37@4 0X/45678912/604",
          "EPR1.39@5 0X/45678912/604"},
         false},
        {"one finding is enough to keep the rule out", "01|45678912|604||1234567890123456789012345|",
         {"EPR1.39@5 01/45678912/604"}, false},
    };
    const Catalogue& catalogue = demoCatalogue();
    const ValidationDefinition definition =
        decoded({column("2", true, true, "", "1"), column("&15", true, true), column("3"),
                 column("&10", false, false, "fcFecha", "", "D01"), column("&20")},
                catalogue, "f013000");
    for (const Case& c : cases) {
        const CheckedText result = checkOneLine(c.line, definition, catalogue);
        EXPECT_EQ(result.findings, c.findings) << c.name;
        EXPECT_EQ(result.ruleRan, c.ruleRan) << c.name;
    }
}
