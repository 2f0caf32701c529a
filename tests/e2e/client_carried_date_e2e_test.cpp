// The report of a 013100 file says which date its affiliation dates were
// compared with and where that date came from, as the real service tells
// the real client: nothing before any 011100 file, the month's own 011100
// file in a month, another command's validation afterwards.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// Runs the real client against a running service, using a month folder that holds a 011100 periods
// file and a 013100 affiliations file. It checks how the report states the date that affiliation
// dates were compared with and where that date came from. The single test runs three commands, and
// their order matters: the first comes before any 011100 validation and has no date, and the month
// run validates its own 011100 file first. The last run reuses that earlier validation's date
// without naming a file. Each step checks the console text, the JSON "carriedDate" object and, for
// the month, the finding's "expected" text.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QJsonObject jsonOf(const QString& path)
{
    return QJsonDocument::fromJson(contentOf(path)).object();
}

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failing ASSERT only returns from this helper. The failure is recorded and the caller goes
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// The "expected" of the first ETR25.7 finding of a JSON export.
QString expectedOfAffiliationFinding(const QJsonObject& report)
{
    for (const QJsonValue& finding : report.value("findings").toArray()) {
        // Returns the first ETR25.7 finding it meets. When there is none the result is an empty
        // string.
        if (finding["code"] == "ETR25.7")
            return finding["expected"].toString();
    }
    return QString();
}

class ClientCarriedDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own service on its own installation, stopped again in TearDown.
        ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
        month = root.filePath(QStringLiteral("month"));
        ASSERT_TRUE(QDir().mkpath(month));
        periods = QDir(month).filePath(QStringLiteral("periodos_011100.txt"));
        affiliations = QDir(month).filePath(QStringLiteral("afiliaciones_013100.txt"));
        // One period of register type 1, starting on 01/03/2023. This is the date the affiliations
        // are compared with.
        write(periods, "01|45678912|604|1|1|01/03/2023||||\n");
        // The first affiliation precedes that period's start.
        write(affiliations, "01|45678912|604|1|20100001|28/02/2023||\n"
                            "01|45678913|604|1|20100002|01/03/2023||\n");
    }
    void TearDown() override { service.stop(); }

    TestInstall install;
    QTemporaryDir root;
    QString month, periods, affiliations;
    ServiceUnderTest service;
};

}  // namespace

TEST_F(ClientCarriedDate, TheReportOfAnAffiliationFileNamesTheDateItWasComparedWith)
{
    // Before any 011100 file: nothing to compare with, and no finding.
    const QString before = root.filePath(QStringLiteral("before.json"));
    // Exit status 0: with no date to compare against there is no finding.
    const ClientRun first = runClient({"validate", affiliations, "--structure", "013100", "--json", before}, install.dir());
    ASSERT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QRegularExpression("affiliations +not compared: no 011100 file had been validated "
                                                      "since the service started")))
        << first.out.toStdString();
    const QJsonObject none = jsonOf(before).value("carriedDate").toObject();
    // The date is present and empty, not missing, and "compared" is false.
    EXPECT_EQ(none.value("date"), QJsonValue(""));
    EXPECT_FALSE(none.value("compared").toBool());

    // A month: its own 011100 file first, which the 013100 reports name.
    const QString out = root.filePath(QStringLiteral("reports"));
    const ClientRun monthRun = runClient({"validate", month, "--out", out}, install.dir());
    // Exit status 1, because the first affiliation (28/02/2023) comes before 01/03/2023 and gives
    // an ETR25.7 finding.
    ASSERT_EQ(monthRun.exitCode, 1) << monthRun.out.toStdString() << monthRun.err.toStdString();
    const QRegularExpressionMatch periodRun
        = QRegularExpression("periodos_011100.txt as structure 011100: validation (\\d+)").match(monthRun.out);
    ASSERT_TRUE(periodRun.hasMatch()) << monthRun.out.toStdString();
    const QString periodValidation = periodRun.captured(1);
    EXPECT_TRUE(monthRun.out.contains("afiliaciones_013100.txt: affiliation dates compared with 01/03/2023, the start "
                                      "of the last period of register type 1 in the latest 011100 file validated with "
                                      "one: your file " + periods + " (validation " + periodValidation + ", "))
        << monthRun.out.toStdString();
    QJsonObject affiliationEntry;
    // month.json lists an entry for each file, and the 013100 one is picked by its structure.
    for (const QJsonValue& file : jsonOf(QDir(out).filePath("month.json")).value("files").toArray()) {
        if (file["structure"] == "013100")
            affiliationEntry = file.toObject();
    }
    const QJsonObject fromMonth = affiliationEntry.value("carriedDate").toObject();
    EXPECT_EQ(fromMonth.value("date"), QJsonValue("01/03/2023"));
    EXPECT_EQ(fromMonth.value("fromValidation"), QJsonValue(periodValidation));
    EXPECT_EQ(fromMonth.value("fromFile"), QJsonValue(periods));
    EXPECT_TRUE(fromMonth.value("compared").toBool());
    const QJsonObject reports = affiliationEntry.value("reports").toObject();
    const QJsonObject monthReport = jsonOf(QDir(out).filePath(reports.value("json").toString()));
    // The file's own JSON report must carry exactly the carriedDate shown in month.json.
    EXPECT_EQ(monthReport.value("carriedDate").toObject(), fromMonth);
    const QString expected = "a date on or after 01/03/2023, the start of the last period of register type 1 in your "
                             "file periodos_011100.txt (validation " + periodValidation + ")";
    // The finding's "expected" names the date, the file's short name and the validation number,
    // and the CSV export must contain the same text.
    EXPECT_EQ(expectedOfAffiliationFinding(monthReport), expected);
    EXPECT_TRUE(QString::fromUtf8(contentOf(QDir(out).filePath(reports.value("csv").toString())))
                    .contains(expected));

    // Alone afterwards, in Spanish: the same date, carried by a validation
    // that is not this command's.
    const QString after = root.filePath(QStringLiteral("after.json"));
    const ClientRun last = runClient(
        {"validate", affiliations, "--structure", "013100", "--json", after, "--lang", "es"}, install.dir());
    // Exit status 1 again: the date carried from the month run still catches the 28/02/2023
    // affiliation.
    ASSERT_EQ(last.exitCode, 1) << last.out.toStdString() << last.err.toStdString();
    EXPECT_TRUE(last.out.contains(QRegularExpression(QString::fromUtf8("afiliaciones +comparadas con 01/03/2023, el "
                                                                       "inicio del último periodo de tipo de registro "
                                                                       "1 del último archivo 011100 validado que "
                                                                       "tenía uno: la validación ")
                                                     + periodValidation + " \\(")))
        << last.out.toStdString();
    const QJsonObject alone = jsonOf(after);
    EXPECT_EQ(alone.value("carriedDate")["fromValidation"], QJsonValue(periodValidation));
    // No file is named, since this command validated no 011100 file of its own.
    EXPECT_EQ(alone.value("carriedDate")["fromFile"], QJsonValue());
    EXPECT_EQ(expectedOfAffiliationFinding(alone),
              QString::fromUtf8("una fecha igual o posterior al 01/03/2023, el inicio del último periodo de tipo de "
                                "registro 1 en el archivo 011100 de la validación ")
                  + periodValidation);
}
