// The details the client adds to a finding from the file itself: the value
// of its column, the column count of a line that has the wrong one, the
// record key of a repeated record, and the column of a date or amount rule
// that the service reports on the line as a whole.

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "finding_details.h"

namespace {

QJsonObject column(const char* rule, bool key)
{
    return QJsonObject{{QStringLiteral("lo"), QStringLiteral("0")},
                       {QStringLiteral("fu"), QLatin1String(rule)},
                       {QStringLiteral("ie"), key}};
}

StoredFinding finding(int line, int column, const char* code)
{
    StoredFinding f;
    f.line = line;
    f.column = column;
    f.code = QLatin1String(code);
    return f;
}

}  // namespace

TEST(FindingDetails, EachFindingGetsTheValueItIsAbout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("01|111|31/02/2020|-5|\r\n"   // 1: bad date and negative amount, on the line
                   "01|111|01/01/2020|5|\n"      // 2: repeated key
                   "01|222|\n"                   // 3: too few columns
                   "01|ESPA\xD1" "A||7|\n"       // 4: a Latin-1 value, and an empty one
                   "01|333|01/01/2020|1|x\n");  // 5: text after the last bar
    }
    const QJsonObject definition{
        {QStringLiteral("ncolumnas"), 4},
        {QStringLiteral("columnas"), QJsonArray{column("", true), column("", true), column("fcFecha", false),
                                                column("fcPositivo", false)}}};
    struct Case {
        StoredFinding finding;
        int valueColumn;
        QString value;
    } cases[] = {
        {finding(1, 0, "EPR1.43"), 3, QStringLiteral("31/02/2020")},
        {finding(1, 0, "EPR1.40"), 4, QStringLiteral("-5")},
        {finding(2, 0, "ETR24.1"), 0, QStringLiteral("key 01-111")},
        {finding(3, 0, "001"), 0, QStringLiteral("2 columns, the structure has 4")},
        {finding(4, 2, "EPR1.36"), 2, QStringLiteral("ESPA\u00D1A")},
        {finding(4, 3, "EPR1.38"), 3, QString()},
        {finding(5, 0, "EPR1.59"), 0, QStringLiteral("x")},
    };
    QList<StoredFinding> findings;
    for (const Case& c : cases)
        findings.append(c.finding);
    DetailsRequest request;
    request.dataFile = path;
    request.definition = definition;
    request.structureCode = QStringLiteral("013000");
    request.lineTextsKept = 1;
    const ColumnCountSummary summary = addFindingDetails(findings, request);

    for (int i = 0; i < findings.size(); ++i) {
        SCOPED_TRACE(findings.at(i).code.toStdString());
        EXPECT_EQ(findings.at(i).valueColumn, cases[i].valueColumn);
        EXPECT_EQ(findings.at(i).value, cases[i].value);
        EXPECT_FALSE(findings.at(i).explanation.isEmpty());
    }
    EXPECT_EQ(findings.at(0).lineText, QStringLiteral("01|111|31/02/2020|-5|"));
    EXPECT_TRUE(findings.at(1).lineText.isEmpty());
    EXPECT_EQ(summary.lines, 1);
    EXPECT_EQ(summary.commonCount, 2);
}
