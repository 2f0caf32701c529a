// ovanza-client's help for the person who mends a file, against the real
// service: every finding of every structure explained and located, a file
// of another structure named, UTF-8 files validated through a Latin-1 copy,
// definitions checked before they are sent, the HTML report in a real
// browser, and a validation that waits for another one saying so.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "facts/structure_table.h"
#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// Values tried in every column of every sample line: empty, too long, a
// character no pattern takes, and the codes, dates and amounts that the
// structure rules single out.
const QStringList kTriedValues = {
    "",   QString(60, QLatin1Char('Z')), "#", "99", "0", "1", "2", "4", "5", "9", "10", "11", "14", "16", "25", "26",
    "71", "sn", "SN", "-1", "01/01/2099", "31/02/2020", "no tengo correo", "a@gob.pe", "20100066603",
};

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample file of a structure, then every sample line with each tried
// value in each column, then each line with a column missing and with
// text after its last bar.
QByteArray mutatedSample(const QString& structure)
{
    const QByteArray sample = readBytes(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/") + structure
                                        + QStringLiteral(".txt"));
    QByteArray out = sample;
    for (const QByteArray& rawLine : sample.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields = line.split('|');
        fields.removeLast();  // the empty text after the last bar
        for (int c = 0; c < fields.size(); ++c) {
            for (const QString& value : kTriedValues) {
                QList<QByteArray> changed = fields;
                changed[c] = value.toLatin1();
                out += changed.join('|') + "|\n";
            }
        }
        out += fields.mid(1).join('|') + "|\n";
        out += line + "x\n";
    }
    return out;
}

QJsonArray exportedFindings(const QString& jsonPath)
{
    return QJsonDocument::fromJson(readBytes(jsonPath)).object().value(QStringLiteral("findings")).toArray();
}

class ClientFindings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    QString file(const QString& name, const QByteArray& content) { return writeDataFile(files.path(), name, content); }

    QString definitionFile(const QString& name, const QJsonObject& definition)
    {
        return file(name, QJsonDocument(definition).toJson());
    }

    ClientRun validate(const QString& path, const QStringList& extra,
                       const QProcessEnvironment& environment = QProcessEnvironment())
    {
        return runClient(QStringList{QStringLiteral("validate"), path} + extra, install.dir(), environment);
    }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
};

// Each value of the 013000 definition's account column accepted as six
// characters of any kind, so that a text with an "Ñ" passes in Latin-1.
QJsonObject sixCharacterAccounts()
{
    QJsonObject definition = demoDefinition(QStringLiteral("013000"), QString());
    definition.remove(QStringLiteral("path"));
    QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    QJsonObject account = columns.at(4).toObject();
    account.insert(QStringLiteral("lo"), QStringLiteral("6"));
    account.insert(QStringLiteral("pt"), QStringLiteral(""));
    columns.replace(4, account);
    definition.insert(QStringLiteral("columnas"), columns);
    return definition;
}

}  // namespace

TEST_F(ClientFindings, EveryFindingOfEveryStructureIsExplainedAndLocated)
{
    // Every structure with the default employer (private, micro), and the
    // structures whose rules depend on the employer with the other ones.
    struct Validation {
        QString structure;
        QStringList employer;
    };
    QList<Validation> validations;
    for (const StructureFacts& structure : allStructureFacts())
        validations.append({QLatin1String(structure.code), {}});
    for (const char* structure : {"010500", "010600", "010900", "011100"}) {
        validations.append({QLatin1String(structure), {"--sector", "Sector Publico", "--ruc", "10456789019"}});
        validations.append({QLatin1String(structure), {"--sector", "Otras entidades", "--size", "Pequena empresa",
                                                       "--ruc", "20254165035"}});
    }
    QSet<QString> seen;
    for (int i = 0; i < validations.size(); ++i) {
        const QString& structure = validations.at(i).structure;
        SCOPED_TRACE(structure.toStdString() + " " + validations.at(i).employer.join(' ').toStdString());
        const bool spanish = i % 2 == 0;
        const QString json = files.filePath(structure + QStringLiteral(".json"));
        const ClientRun run =
            validate(file(structure + QStringLiteral(".txt"), mutatedSample(structure)),
                     QStringList{"--structure", structure, "--json", json, "--lang", spanish ? "es" : "en", "--show", "0"}
                         + validations.at(i).employer);
        ASSERT_EQ(run.exitCode, 1) << run.out.right(3000).toStdString() << run.err.toStdString();
        const QJsonArray findings = exportedFindings(json);
        ASSERT_GT(findings.size(), 100);
        int repeatedKeys = 0;
        for (const QJsonValue& value : findings) {
            const QJsonObject f = value.toObject();
            const QString code = f.value("code").toString();
            seen.insert(code);
            const QString explanation = f.value("explanation").toString();
            EXPECT_FALSE(explanation.isEmpty()) << "code \"" << code.toStdString() << "\" on column "
                                                << f.value("column").toInt() << " has no explanation";
            if (f.value("column").toInt() > 0)
                EXPECT_EQ(f.value("valueColumn").toInt(), f.value("column").toInt()) << code.toStdString();
            if (code == QLatin1String("001"))
                EXPECT_TRUE(f.value("value").toString().contains(QRegularExpression("^\\d+ column"))) << code.toStdString();
            if (explanation.contains(spanish ? QStringLiteral("repite la clave") : QStringLiteral("repeats the key")))
                ++repeatedKeys;
        }
        EXPECT_GT(repeatedKeys, 0);
    }
    for (const char* code : {"001", "EPR1.59", "EPR1.38", "EPR1.39", "EPR1.36", "EPR1.37", "EPE1.1", "EPE1.2"})
        EXPECT_TRUE(seen.contains(QLatin1String(code))) << code;
    RecordProperty("distinct_codes_provoked", int(seen.size()));
}

TEST_F(ClientFindings, AFileOfAnotherStructureIsNamed)
{
    const ClientRun run = validate(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/010400.txt"),
                                   {"--structure", "013000", "--show", "1"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Most lines do not have the structure's column count: 41 columns, "
                                                "the structure has 5; structures with 41 columns: 010400")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\\n\\s+1\\s+0\\s+001\\s+41 columns, the structure has 5"))))
        << run.out.toStdString();
}

TEST_F(ClientFindings, Utf8FilesAreValidatedThroughALatin1Copy)
{
    const QString definition = definitionFile(QStringLiteral("accounts.json"), sixCharacterAccounts());
    const QByteArray lines = "01|45678912|604|999|ESPA\xC3\x91" "A|\n"  // six characters, seven bytes
                             "01|45678913|604|999|12|\n";               // too short: EPR1.39 on line 2
    struct Case {
        const char* name;
        QByteArray content;
        QStringList options;
        QList<int> findingLines;  // lines of the EPR1.39 findings
        bool converted;
    } cases[] = {
        {"UTF-8", lines, {}, {2}, true},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + lines, {}, {2}, true},
        {"UTF-8 sent as it is", lines, {"--encoding", "latin1"}, {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir clientTemp;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("TMPDIR"), clientTemp.path());
        const QString json = files.filePath(QStringLiteral("utf8.json"));
        const ClientRun run = validate(file(QStringLiteral("utf8.txt"), c.content),
                                       QStringList{"--definition", definition, "--json", json, "--keep-rows"} + c.options,
                                       environment);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_EQ(run.out.contains(QStringLiteral("The file is UTF-8")), c.converted) << run.out.toStdString();
        QList<int> findingLines;
        for (const QJsonValue& f : exportedFindings(json)) {
            EXPECT_EQ(f.toObject().value("code").toString(), QStringLiteral("EPR1.39"));
            findingLines.append(f.toObject().value("line").toInt());
        }
        EXPECT_EQ(findingLines, c.findingLines);
        EXPECT_TRUE(QDir(clientTemp.path()).isEmpty()) << "the Latin-1 copy was left behind";
        if (!c.converted)
            continue;
        // The stored record holds the characters of the file, the document type without the BOM.
        const int processNumber = validationNumbersOf(run.out).second;
        QSqlQuery row(install.connection(QStringLiteral("check")));
        row.prepare(QStringLiteral("SELECT cod_tip_doc_ide, num_cta FROM testructura_30 WHERE num_proceso = ?"));
        row.addBindValue(QString::number(processNumber));
        ASSERT_TRUE(row.exec() && row.next());
        EXPECT_EQ(row.value(0).toString(), QStringLiteral("01"));
        EXPECT_EQ(row.value(1).toString(), QStringLiteral("ESPA\u00D1A"));
    }

    const ClientRun stopped =
        validate(file(QStringLiteral("omega.txt"), "01|45678912|604|999|ESPA\xC3\x91" "A|\n01|45678913|604|999|AB\xCE\xA9xyz|\n"),
                 {"--definition", definition});
    EXPECT_EQ(stopped.exitCode, 2);
    EXPECT_TRUE(stopped.err.contains(QString::fromUtf8("line 2, column 5 (character 23): \"\xCE\xA9\" (U+03A9) has no Latin-1 form")))
        << stopped.err.toStdString();
    EXPECT_FALSE(stopped.out.contains(QStringLiteral("Validating")));
}

TEST_F(ClientFindings, DefinitionProblemsStopTheValidationUnlessForced)
{
    QJsonObject typo = demoDefinition(QStringLiteral("013000"), QString());
    typo.insert(QStringLiteral("funcion"), QStringLiteral("f01300"));
    QJsonArray columns = typo.value(QStringLiteral("columnas")).toArray();
    QJsonObject first = columns.at(0).toObject();
    first.insert(QStringLiteral("ob"), QStringLiteral("true"));
    columns.replace(0, first);
    typo.insert(QStringLiteral("columnas"), columns);
    const QString bad = definitionFile(QStringLiteral("typo.json"), typo);
    const QString data = file(QStringLiteral("data.txt"), "01|45678912|604|011|011123456789012345|\n");

    const ClientRun stopped = validate(data, {"--definition", bad});
    EXPECT_EQ(stopped.exitCode, 2);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("funcion: \"f01300\" is no structure rule"))) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("columnas[1].ob: must be true or false without quotes, not \"true\"")));
    EXPECT_FALSE(stopped.out.contains(QStringLiteral("Validating")));

    const ClientRun forced = validate(data, {"--definition", bad, "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_TRUE(forced.out.contains(QStringLiteral("Validating")));

    struct Case {
        QString definition;
        int exitCode;
        const char* words;
    } checks[] = {
        {bad, 1, "2 problems found"},
        {QStringLiteral(OVANZA_SOURCE_DIR "/demo/definitions/013000.json"), 0, "no problems found"},
        {files.filePath(QStringLiteral("missing.json")), 2, "cannot read"},
    };
    for (const Case& c : checks) {
        const ClientRun run = runClient({QStringLiteral("check-definition"), c.definition}, install.dir());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.words;
        EXPECT_TRUE((run.out + run.err).contains(QLatin1String(c.words))) << run.out.toStdString() << run.err.toStdString();
    }
}

TEST_F(ClientFindings, TheHtmlReportShowsChartAndFindingsInABrowser)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(chromium.isEmpty()) << "chromium is missing: scripts/setup.sh installs it";
    const QString html = files.filePath(QStringLiteral("report.html"));
    const QString json = files.filePath(QStringLiteral("report.json"));
    const ClientRun run = validate(file(QStringLiteral("data.txt"), "01|45678912|604|011|011123456789012345|\n"
                                                                    "01|45678915|604|011|12345|\n"
                                                                    "01|45678912|604|011|011123456789012345|\n"
                                                                    "01|4567891|604|002|0021234567890|\n"
                                                                    "01|4567892|604|002|0021234567890|\n"
                                                                    "01|45678913|604|\n"),
                                   {"--structure", "013000", "--html", html, "--json", json});
    ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QJsonArray findings = exportedFindings(json);
    QSet<QString> codes;
    int onColumns = 0;
    for (const QJsonValue& f : findings) {
        codes.insert(f.toObject().value("code").toString());
        onColumns += f.toObject().value("valueColumn").toInt() > 0 ? 1 : 0;
    }
    ASSERT_EQ(codes.size(), 4);  // EPR1.39, ETR24.1, EPE1.2, 001

    QTemporaryDir profile;
    const QStringList flags = {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--user-data-dir=" + profile.path()};
    QProcess browser;
    browser.start(chromium, flags + QStringList{"--dump-dom", QUrl::fromLocalFile(html).toString()});
    ASSERT_TRUE(browser.waitForFinished(90000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    // Counted in what the page's own script built.
    EXPECT_EQ(dom.count(QStringLiteral("<div class=\"bar\">")), codes.size()) << dom.left(2000).toStdString();
    EXPECT_EQ(dom.count(QStringLiteral("<tr class=\"finding\">")), findings.size());
    EXPECT_EQ(dom.count(QStringLiteral("<mark>")), onColumns);
    EXPECT_TRUE(dom.contains(QStringLiteral("<mark>12345</mark>")));
    EXPECT_TRUE(dom.contains(QStringLiteral("3 columns, the structure has 5")));

    // A picture for people to look at, kept in the build tree.
    const QString shots = QStringLiteral(OVANZA_BINARY_DIR "/test-artifacts");
    QDir().mkpath(shots);
    const QString shot = shots + QStringLiteral("/html-report.png");
    QFile::remove(shot);
    QTemporaryDir profile2;
    QProcess painter;
    painter.start(chromium, flags.mid(0, flags.size() - 1)
                                + QStringList{"--user-data-dir=" + profile2.path(), "--window-size=1200,800",
                                              "--screenshot=" + shot, QUrl::fromLocalFile(html).toString()});
    ASSERT_TRUE(painter.waitForFinished(90000));
    EXPECT_GT(QFileInfo(shot).size(), 1000);
}

TEST_F(ClientFindings, AQueuedValidationSaysItWaitsForTheOtherOne)
{
    // Another program holds the database's write lock, so the first
    // validation keeps the service's write turn, waiting for the lock, for
    // as long as this test needs.
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    const QString firstPath = file(QStringLiteral("first.txt"), "01|45678913|604|011|011123456789012346|\n");
    service.setEmployer(QStringLiteral("20100066603"), QStringLiteral("Sector Privado"), QStringLiteral("Micro empresa"), 424242);
    const int running = service.startValidation(demoDefinition(QStringLiteral("013000"), firstPath));
    ASSERT_GT(running, 0);
    ASSERT_TRUE(waitFor([&] { return service.log().contains(QStringLiteral("Validator::run, open database")); }));

    const ClientEnvironment environment;
    QProcess client;
    client.setProcessEnvironment(environment.environment());
    client.start(QStringLiteral(OVANZA_CLIENT_BINARY),
                 {"validate", file(QStringLiteral("small.txt"), "01|45678912|604|011|011123456789012345|\n"),
                  "--structure", "013000", "--install", install.dir()});
    QString out;
    const bool said = waitFor(
        [&] {
            out += QString::fromLocal8Bit(client.readAllStandardOutput());
            return out.contains(QStringLiteral("waiting for another validation to finish"));
        },
        20000);
    ask(QStringLiteral("120|%1").arg(running));  // let the small one through
    ASSERT_TRUE(holder.commit());
    EXPECT_TRUE(said) << out.toStdString();
    ASSERT_TRUE(client.state() == QProcess::NotRunning || client.waitForFinished(60000));
    out += QString::fromLocal8Bit(client.readAllStandardOutput());
    EXPECT_EQ(client.exitCode(), 0) << out.toStdString() << client.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("No findings: every line was accepted.")));
}
