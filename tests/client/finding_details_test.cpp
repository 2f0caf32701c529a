// The details the client adds to a finding from the file itself: the value
// of its column and the column's name, what the field must hold, the column
// count of a line that has the wrong one (and what an empty line or one
// without "|" is), the record key of a repeated record and the earlier line
// it repeats, the column of a date or amount rule that the service reports
// on the line as a whole, and a finding that the service reports twice.

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "report/finding_details.h"
#include "support/qt_printers.h"

namespace {

QJsonObject column(const char* rule, bool key, const char* lo = "0", bool required = false)
{
    return QJsonObject{{QStringLiteral("lo"), QLatin1String(lo)},
                       {QStringLiteral("fu"), QLatin1String(rule)},
                       {QStringLiteral("ie"), key},
                       {QStringLiteral("ob"), required}};
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

ReportedFinding finding(int line, int column, const char* code)
{
    ReportedFinding f;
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
                   "01|333|01/01/2020|1|x\n"   // 5: text after the last bar
                   "  \r\n"                    // 6: empty
                   "01;444;01/01/2020;1\n");   // 7: no bar
    }
    const QJsonObject definition{
        {QStringLiteral("ncolumnas"), 4},
        {QStringLiteral("columnas"), QJsonArray{column("", true), column("", true), column("fcFecha", false),
                                                column("fcPositivo", false)}}};
    struct Case {
        ReportedFinding finding;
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
        {finding(6, 0, "001"), 0, QStringLiteral("empty line")},
        {finding(7, 0, "001"), 0, QStringLiteral("no \"|\", separated by \";\"")},
    };
    QList<ReportedFinding> findings;
    for (const Case& c : cases)
        findings.append(c.finding);
    DetailsRequest request;
    request.dataFile = path;
    request.definition = definition;
    request.structureCode = QStringLiteral("013000");
    const ColumnCountSummary summary = addFindingDetails(findings, request);

    for (int i = 0; i < findings.size(); ++i) {
        SCOPED_TRACE(findings.at(i).code.toStdString());
        EXPECT_EQ(findings.at(i).valueColumn, cases[i].valueColumn);
        EXPECT_EQ(findings.at(i).value, cases[i].value);
        EXPECT_FALSE(findings.at(i).explanation.isEmpty());
    }
    EXPECT_EQ(findings.at(0).lineText, QStringLiteral("01|111|31/02/2020|-5|"));
    EXPECT_EQ(findings.at(1).lineText, QStringLiteral("01|111|31/02/2020|-5|"));  // every finding of the line
    // The column a line finding is about is named; the whole line otherwise.
    EXPECT_EQ(findings.at(0).columnName, QStringLiteral("country that issued the document"));
    EXPECT_EQ(findings.at(0).expected, QStringLiteral("a real date, dd/mm/yyyy"));
    EXPECT_EQ(findings.at(2).columnName, QStringLiteral("the whole line"));
    EXPECT_EQ(findings.at(3).expected, QStringLiteral("4 fields, each ending with \"|\""));
    EXPECT_EQ(findings.at(4).columnName, QStringLiteral("document number"));
    EXPECT_TRUE(findings.at(7).explanation.startsWith(QStringLiteral("The line is empty")));
    EXPECT_TRUE(findings.at(8).explanation.contains(QStringLiteral("seem separated by \";\"")));
    // Three lines have the wrong column count; the two with text decide
    // the common count.
    EXPECT_EQ(summary.lines, 3);
    EXPECT_EQ(summary.commonCount, 0);
    EXPECT_EQ(summary.separator, QLatin1Char(';'));
}

TEST(FindingDetails, ARepeatedRecordNamesTheFirstLineWhoseKeyTheServiceStored)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "01|123|604|a|b|\n"   // 1: a column too many: no key
                                        "01|123||a|\n"        // 2: key 01-123-604-a (the country's default)
                                        "01|123|604|a|\n"     // 3: repeats 2
                                        "09|77|604||\n"       // 4: key 09-77-604 (an empty column adds nothing)
                                        "09|77|||\n"          // 5: repeats 4
                                        "01|123|604|a|\n");   // 6: repeats 2 as well
    const QJsonObject definition{
        {QStringLiteral("ncolumnas"), 4},
        {QStringLiteral("columnas"), QJsonArray{column("", true, "2", true), column("", true, "&5", true),
                                                column("fIndice12", true, "3", true), column("", true, "&3")}}};
    QList<ReportedFinding> findings = {finding(1, 0, "001"), finding(3, 0, "ETR24.1"), finding(5, 0, "ETR24.1"),
                                     finding(6, 0, "ETR24.1")};
    DetailsRequest request;
    request.dataFile = path;
    request.definition = definition;
    request.structureCode = QStringLiteral("013000");
    request.language = Language::Spanish;
    addFindingDetails(findings, request);
    EXPECT_EQ(findings.at(0).repeatsLine, 0);
    EXPECT_EQ(findings.at(1).repeatsLine, 2);
    EXPECT_EQ(findings.at(1).value, QStringLiteral("clave 01-123-604-a"));
    EXPECT_EQ(findings.at(2).repeatsLine, 4);
    EXPECT_EQ(findings.at(2).value, QStringLiteral("clave 09-77-604"));
    EXPECT_EQ(findings.at(3).repeatsLine, 2);
}

TEST(FindingDetails, AFindingReportedTwiceIsListedOnce)
{
    QList<ReportedFinding> findings = {finding(1, 5, "ETR25.3"), finding(1, 1, "EPE1.1"), finding(1, 5, "ETR25.3"),
                                     finding(2, 5, "ETR25.3"), finding(3, 1, "EPE1.1"), finding(3, 3, "EPE1.21"),
                                     finding(3, 1, "EPE1.1")};
    countRepeatedReports(findings);
    QList<int> times;
    for (const ReportedFinding& f : findings)
        times.append(f.timesReported);
    EXPECT_EQ(times, (QList<int>{2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(listedFindings(findings), (QList<int>{0, 1, 3, 4, 5}));
}

TEST(FindingDetails, ALineWithoutBarsSeemsSeparatedByWhatItHoldsMost)
{
    struct Case {
        const char* line;
        QChar separator;
    } cases[] = {
        {"01;45678912;604;011", QLatin1Char(';')},
        {"01,45678912,604;011", QLatin1Char(',')},
        {"01\t45678912\t604", QLatin1Char('\t')},
        {"a text without fields", QChar()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(likelySeparator(QLatin1String(c.line)), c.separator) << c.line;
}
