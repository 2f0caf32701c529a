// The report, the CSV and the JSON of a run: each finding with its column's
// name and what the field must hold, a finding the service reported twice
// listed once in the report and kept twice in the exports, the earlier line
// a repeated record repeats, and a run that stored nothing saying why.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "render/export.h"
#include "render/html_report.h"
#include "in_language.h"
#include "render/terminal_report.h"
#include "report/report.h"
#include "support/qt_printers.h"

namespace {

// Builds a finding whose value column equals its column. By default it was reported once (`times`
// 1) and repeats no earlier line (`repeats` 0). The export test below shows that a `repeats` of 0
// comes out as an empty CSV field and a null JSON value.
ReportedFinding finding(int line, int column, const char* code, const char* value, const char* columnName,
                        const char* expected, int times = 1, int repeats = 0)
{
    ReportedFinding f;
    f.line = line;
    f.column = column;
    f.valueColumn = column;
    f.code = QLatin1String(code);
    f.value = QString::fromUtf8(value);
    f.columnName = QString::fromUtf8(columnName);
    f.expected = QString::fromUtf8(expected);
    f.timesReported = times;
    f.repeatsLine = repeats;
    return f;
}

const QList<ReportedFinding> kUnionFindings = {
    finding(1, 5, "ETR25.3", "2010000", "union organisation code", "a code of list OS1", 2),
    finding(1, 5, "ETR25.3", "2010000", "union organisation code", "a code of list OS1", 2),
    finding(3, 0, "EPE1.1", "key 01-45678912-604-20100001", "the whole line", "", 1, 2),
};

// A run of 3 lines with 3 errors and 1 stored record. Its size is an empty string, which the
// report prints as size "" and the JSON keeps as "".
RunReport unionReport()
{
    RunReport report;
    report.dataFile = QStringLiteral("/data/afiliaciones.txt");
    report.structureCode = QStringLiteral("013100");
    report.validationNumber = QStringLiteral("3");
    report.ruc = QStringLiteral("20254165035");
    report.sector = QStringLiteral("Otras entidades");
    report.size = QString();
    report.lines = 3;
    report.errors = 3;
    report.storedRecords = 1;
    // Each row goes through `add`, which counts every row but lists identical rows only once, as
    // the model test further down shows.
    for (const ReportedFinding& f : kUnionFindings)
        report.add(f);
    return report;
}

}  // namespace

TEST(RunReport, TheReportListsATwiceReportedFindingOnceWithItsColumnAndExpectedValue)
{
    // The "must have 8 characters" wording is not in any field of the finding, so `formatReport`
    // supplies it from the code ETR25.3. The count 2 comes from the two rows.
    const QString text = formatReport(unionReport(), 20);
    EXPECT_TRUE(text.contains(QStringLiteral("Errors by code and column:\n  ETR25.3   col 5       2  The column \"union "
                                             "organisation code\" must have 8 characters")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nFindings:\n"))) << text.toStdString();
    // The two identical rows are listed as a single entry marked ×2, not as two entries.
    EXPECT_EQ(text.count(QStringLiteral("ETR25.3 \u00D72")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("union organisation code - expected: a code of list OS1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("the whole line - repeats line 2\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("No findings")));
}

TEST(RunReport, ARunThatStoredNothingSaysWhyInsteadOfAcceptingEveryLine)
{
    RunReport report;
    report.structureCode = QStringLiteral("013000");
    report.storedRecords = 0;
    // A non-empty `nothingStoredNote` replaces the usual "every line was accepted" sentence.
    report.nothingStoredNote = QStringLiteral("No record was stored: \"f01300\" is no structure rule.");
    const QString text = formatReport(report, 20);
    EXPECT_TRUE(text.contains(report.nothingStoredNote));
    EXPECT_FALSE(text.contains(QStringLiteral("every line was accepted")));
    // Once the note is cleared, the same report with no findings falls back to the
    // accepted-every-line sentence.
    report.nothingStoredNote.clear();
    EXPECT_TRUE(formatReport(report, 20).contains(QStringLiteral("No findings: every line was accepted.")));
}

TEST(RunReport, TheExportsKeepEveryRowAndAddTheirColumnsAtTheEnd)
{
    const RunReport report = unionReport();
    // `SkipEmptyParts` drops the trailing newline's empty piece, so 4 means one header plus all 3
    // rows, with both duplicates kept.
    const QStringList csv = QString::fromUtf8(findingsCsv(kUnionFindings)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 4);
    EXPECT_EQ(csv.at(0), QStringLiteral("line,column,code,description,document_type,document_number,country,explanation,"
                                        "value_column,value,column_name,expected,times_reported,repeats_line"));
    // The ",2," ending is `timesReported` 2 followed by an empty `repeats_line`, because this row
    // repeats nothing.
    EXPECT_TRUE(csv.at(1).endsWith(QStringLiteral(",2010000,union organisation code,a code of list OS1,2,")))
        << csv.at(1).toStdString();
    EXPECT_TRUE(csv.at(3).endsWith(QStringLiteral(",the whole line,,1,2"))) << csv.at(3).toStdString();

    const QJsonArray findings =
        QJsonDocument::fromJson(findingsJson(report, kUnionFindings)).object().value(QStringLiteral("findings")).toArray();
    ASSERT_EQ(findings.size(), 3);
    // Index 1 is the second of the two identical rows, so the JSON keeps duplicates as separate
    // entries.
    const QJsonObject twice = findings.at(1).toObject();
    EXPECT_EQ(twice.value(QStringLiteral("columnName")).toString(), QStringLiteral("union organisation code"));
    EXPECT_EQ(twice.value(QStringLiteral("expected")).toString(), QStringLiteral("a code of list OS1"));
    EXPECT_EQ(twice.value(QStringLiteral("timesReported")).toInt(), 2);
    // A `repeatsLine` of 0 becomes JSON null rather than the number 0.
    EXPECT_TRUE(twice.value(QStringLiteral("repeatsLine")).isNull());
    EXPECT_EQ(findings.at(2).toObject().value(QStringLiteral("repeatsLine")).toInt(), 2);
}

TEST(RunReport, TheReportShowsTheEmployerItUsedAndSpeaksTheLanguageInstalled)
{
    const RunReport report = unionReport();
    const QString english = formatReport(report, 20);
    for (const char* shown : {"  employer        RUC 20254165035, sector \"Otras entidades\", size \"\"\n",
                              "  records stored  1\n", "Errors by code and column:\n", "\nFindings:\n",
                              "  line  column  code"}) {
        EXPECT_TRUE(english.contains(QString::fromUtf8(shown))) << shown << "\n" << english.toStdString();
    }
    // `inSpanish` runs the lambda with the Spanish texts in force. The label " - se espera:"
    // replaces " - expected:", while the finding's own value stays as given.
    const QString spanish = inSpanish([&] { return formatReport(report, 20); });
    for (const char* shown : {"Validación 3 de /data/afiliaciones.txt\n",
                              "  empleador            RUC 20254165035, sector \"Otras entidades\", tamaño \"\"\n",
                              "  registros guardados  1\n", "Errores por código y columna:\n", "\nHallazgos:\n",
                              "  línea  columna  código", " - se espera: a code of list OS1\n"}) {
        EXPECT_TRUE(spanish.contains(QString::fromUtf8(shown))) << shown << "\n" << spanish.toStdString();
    }
    EXPECT_FALSE(spanish.contains(QStringLiteral("expected"))) << spanish.toStdString();

    const QJsonObject employer =
        QJsonDocument::fromJson(findingsJson(report, kUnionFindings)).object().value(QStringLiteral("employer")).toObject();
    // The employer object keeps the empty size as an empty string, not as null or an absent key.
    EXPECT_EQ(employer, (QJsonObject{{"ruc", "20254165035"}, {"sector", "Otras entidades"}, {"size", ""}}));
}

// The model counts every finding but keeps only the first ones it lists; a
// twice-reported finding is listed once.
TEST(RunReport, TheModelCountsEveryFindingAndKeepsTheFirstListed)
{
    RunReport report;
    // With `keepListed` 2, only the first two listed entries are kept in `firstListed`, while the
    // counters go on counting.
    report.keepListed = 2;
    for (const ReportedFinding& f : kUnionFindings)
        report.add(f);
    report.add(finding(4, 5, "ETR25.3", "x", "", ""));
    // Four rows stored: the duplicate pair, the line-3 finding and this line-4 one.
    EXPECT_EQ(report.storedFindings, 4);
    // Three listed, because the duplicate pair folds into one entry.
    EXPECT_EQ(report.listedCount, 3);
    EXPECT_EQ(report.linesWithFindings, 3);
    ASSERT_EQ(report.firstListed.size(), 2);
    EXPECT_EQ(report.firstListed.at(1).line, 3);
    ASSERT_EQ(report.totals().size(), 2);
    EXPECT_EQ(report.totals().first().code, QStringLiteral("ETR25.3"));
    // Totals count rows, not listed entries: the two line-1 rows plus the line-4 row give 3.
    EXPECT_EQ(report.totals().first().count, 3);
    const QString text = formatReport(report, 20);
    EXPECT_TRUE(text.contains(QStringLiteral("First 2 of 3 findings:"))) << text.toStdString();
}

// Rows that could not be read are said by every page, never as "no findings".
TEST(RunReport, APageWhoseRowsCouldNotBeReadSaysSo)
{
    RunReport report;
    report.structureCode = QStringLiteral("013000");
    // `rowsError` stands for a failure to read the rows. Both the HTML page and the text report
    // must state it instead of reporting an empty result.
    report.rowsError = QStringLiteral("database is locked");
    const QString page = QString::fromUtf8(htmlReport(report));
    EXPECT_TRUE(page.contains(QStringLiteral("The findings could not be read from the database: database is locked")));
    EXPECT_FALSE(page.contains(QStringLiteral("No findings"))) << page.right(400).toStdString();
    EXPECT_TRUE(formatReport(report, 20).contains(QStringLiteral("database is locked")));
}
