// ovanza-client validate with a folder: a month of the eleven demo files
// (one named by its content alone, one whose width two structures share)
// and a file of no structure, through the real service; the month's
// table, month.json, each file's reports and the index page in a real
// browser, in English and Spanish.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

const QString kSamples = QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/");

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The page as the browser built it.
QString browserDom(const QString& html)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    EXPECT_FALSE(chromium.isEmpty()) << "chromium is missing: scripts/setup.sh installs it";
    QTemporaryDir profile;
    QProcess browser;
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--user-data-dir=" + profile.path(), "--dump-dom", QUrl::fromLocalFile(html).toString()});
    EXPECT_TRUE(browser.waitForFinished(90000));
    return QString::fromUtf8(browser.readAllStandardOutput());
}

class ClientMonth : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
        month = root.filePath(QStringLiteral("noviembre"));
        ASSERT_TRUE(QDir().mkpath(month));
        // By name, except 010400 (only its column count tells it) and 013100
        // (its width is also 010600's: a trial tells them apart).
        const QMap<QString, QString> renamed = {{"010400", "personas.txt"}, {"013100", "afiliaciones.txt"}};
        for (const QFileInfo& sample : QDir(kSamples).entryInfoList({"*.txt"}, QDir::Files)) {
            const QString code = sample.completeBaseName();
            const QString name = renamed.value(code, QStringLiteral("planilla_%1.txt").arg(code));
            ASSERT_TRUE(QFile::copy(sample.absoluteFilePath(), QDir(month).filePath(name)));
        }
        QFile notes(QDir(month).filePath(QStringLiteral("notas.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("enviar antes del 15|revisar altas|\n");
        notes.close();
        QFile hidden(QDir(month).filePath(QStringLiteral(".oculto.txt")));
        ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    }
    void TearDown() override { service.stop(); }

    TestInstall install;
    QTemporaryDir root;
    QString month;
    ServiceUnderTest service;
};

TEST_F(ClientMonth, AFolderIsRecognisedValidatedInOrderAndReportedInEitherLanguage)
{
    struct Case {
        const char* lang;
        const char* outName;  // the default folder beside the month's
        QStringList shown;    // in the index page as the browser built it
        const char* notRecognised;
        const char* acrossHeading;
    } cases[] = {
        {"en", "noviembre-reports", {"<th>structure</th>", "Findings by file and code", "not recognised", "<li class=\"affiliation-before-period\">"},
         "its lines have 2 columns, and no structure has 2", "Checks across the month's files"},
        {"es", "noviembre-informes",
         {"<th>estructura</th>", "Hallazgos por archivo y código", "no reconocido", "<html lang=\"es\">", "se afilió al sindicato el 15/03/2019"},
         "sus líneas tienen 2 columnas, y ninguna estructura tiene 2", "Revisiones entre los archivos del mes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const ClientRun run = runClient({"validate", month, "--lang", c.lang}, install.dir());
        // A file could not be recognised: the month's status says so.
        ASSERT_EQ(run.exitCode, 2) << run.out.toStdString() << run.err.toStdString();
        const QString out = root.filePath(QLatin1String(c.outName));
        const QJsonArray files = readJson(QDir(out).filePath("month.json")).value("files").toArray();
        ASSERT_EQ(files.size(), 12) << run.out.toStdString();

        // In structure order, the file of no structure last, with its reason.
        QStringList order;
        for (const QJsonValue& f : files)
            order.append(f.toObject().value("structure").toString());
        EXPECT_EQ(order, QStringList({"010400", "010500", "010600", "010900", "011000", "011100", "011700", "012300",
                                      "012900", "013000", "013100", ""}))
            << run.out.toStdString() << run.err.toStdString();
        const QJsonObject last = files.last().toObject();
        EXPECT_EQ(last.value("outcome").toString(), "not-recognised");
        EXPECT_EQ(last.value("problem").toString(), QString::fromUtf8(c.notRecognised));
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.notRecognised))) << run.out.toStdString();

        int pairsWithFindings = 0;
        for (int i = 0; i + 1 < files.size(); ++i) {
            const QJsonObject f = files[i].toObject();
            const QString name = QFileInfo(f.value("path").toString()).fileName();
            SCOPED_TRACE(name.toStdString());
            const QString how = name == "personas.txt" ? "columns" : name == "afiliaciones.txt" ? "trial" : "name";
            EXPECT_EQ(f.value("recognisedBy").toString(), how);
            // Each file's own JSON report holds what the month says of it.
            const QJsonObject own = readJson(QDir(out).filePath(f.value("reports")["json"].toString()));
            EXPECT_EQ(own.value("structure").toString(), f.value("structure").toString());
            EXPECT_EQ(own.value("lines").toInteger(), f.value("lines").toInteger());
            EXPECT_GT(f.value("lines").toInteger(), 0);
            EXPECT_EQ(own.value("storedRecords").toInteger(), f.value("records").toInteger(-1));
            qint64 byCode = 0;
            for (const QJsonValue& count : f.value("findingsByCode").toObject())
                byCode += count.toInteger(), ++pairsWithFindings;
            EXPECT_EQ(byCode, f.value("findings").toInteger());
            EXPECT_EQ(f.value("outcome").toString(), byCode > 0 ? "findings" : "no-findings");
            for (const char* kind : {"html", "csv"})
                EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(f.value("reports")[kind].toString()))) << kind;
        }
        // Across the files: the union affiliation of 45678912 precedes their own period in the month's 011100.
        const QJsonObject across = readJson(QDir(out).filePath("month.json")).value("acrossFiles").toObject();
        bool affiliationFound = false;
        for (const QJsonValue& value : across.value("findings").toArray()) {
            const QJsonObject f = value.toObject();
            affiliationFound |= f.value("check") == "affiliation-before-period"
                                && QFileInfo(f.value("file").toString()).fileName() == "afiliaciones.txt"
                                && f.value("line").toInt() == 1 && f.value("person") == "01 45678912 604"
                                && QFileInfo(f.value("otherFile").toString()).fileName() == "planilla_011100.txt";
        }
        EXPECT_TRUE(affiliationFound) << QJsonDocument(across).toJson().toStdString();
        EXPECT_EQ(across.value("count").toInt(), across.value("findings").toArray().size());
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.acrossHeading))) << run.out.toStdString();

        // One progress for the month, then its table.
        EXPECT_TRUE(run.out.contains(c.lang == QLatin1String("en") ? "file 11 of 12" : "archivo 11 de 12"))
            << run.out.toStdString();

        const QString dom = browserDom(QDir(out).filePath("index.html"));
        EXPECT_EQ(dom.count("<a href="), 11) << dom.toStdString();
        EXPECT_EQ(dom.count("class=\"part\""), pairsWithFindings);
        for (const QString& shown : c.shown)
            EXPECT_TRUE(dom.contains(shown)) << shown.toStdString() << "\n" << dom.toStdString();
    }
    // The runs left no row of theirs in the database.
    QSqlQuery left(install.connection(QStringLiteral("check")));
    ASSERT_TRUE(left.exec(QStringLiteral("SELECT count(*) FROM resumen_error")) && left.next());
    EXPECT_EQ(left.value(0).toInt(), 0);
}

}  // namespace
