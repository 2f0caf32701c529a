// Every ovanza-client run its own: concurrent clients each store, report and
// delete exactly their own rows; env changes nothing another client's
// validation uses; an export path that cannot be written stops the client
// before anything is sent, in the user's language.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "support/client_run.h"
#include "support/definitions.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// A single well-formed record whose second field is the person number; the tests replace
// "45678912" in it to make each line's person distinct.
const char kGood[] = "01|45678912|604|011|011123456789012345|\n";
const char kShortAccount[] = "01|45678915|604|011|12345|\n";  // one finding, nothing stored

// Each test starts the service against a fresh install, and stops it after, so validation and
// process numbers begin anew per test.
class ClientRunsApart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    // Counts rows of a table matching a condition that holds exactly one placeholder, bound to
    // value; it returns -1 when the query fails or yields no row, so a failure never passes as a
    // zero count.
    int rowsOf(const QString& table, const QString& condition, const QString& value)
    {
        QSqlQuery query(install.connection(QStringLiteral("check")));
        query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + condition);
        query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
};

// A client run started in the background.
struct Background {
    // Kept beside the process so the client's environment lives as long as the run that uses it.
    ClientEnvironment environment;
    QProcess process;
    // Expected counts, checked against the client's output, its export and its stored rows.
    int goodLines = 0;
    int faultyLines = 0;
    QString json;
};

}  // namespace

// Eight clients at once, each with its own file: every one reports and
// exports exactly its own findings and records, and its rows, kept, are
// exactly its own.
TEST_F(ClientRunsApart, ConcurrentClientsKeepExactlyTheirOwnRows)
{
    // QProcess cannot be copied or moved, so each Background is held through a unique_ptr and
    // keeps its address in the vector.
    constexpr int kClients = 8;
    std::vector<std::unique_ptr<Background>> clients;
    for (int i = 0; i < kClients; ++i) {
        auto client = std::make_unique<Background>();
        // Every client gets different counts (client 3: 7 good, 4 faulty), so rows credited to the
        // wrong client would change some count.
        client->goodLines = 2 * i + 1;
        client->faultyLines = i + 1;
        QByteArray content;
        for (int line = 0; line < client->goodLines; ++line)
            content += QByteArray(kGood).replace("45678912", QByteArray::number(30000000 + 100 * i + line));
        for (int line = 0; line < client->faultyLines; ++line)
            content += kShortAccount;
        const QString path = writeDataFile(files.path(), QStringLiteral("data-%1.txt").arg(i), content);
        client->json = files.filePath(QStringLiteral("findings-%1.json").arg(i));
        client->process.setProcessEnvironment(client->environment.environment());
        // --keep-rows leaves the stored rows in place, so they can be counted by process number
        // once all clients finish.
        client->process.start(QStringLiteral(OVANZA_CLIENT_BINARY),
                              {QStringLiteral("validate"), path, QStringLiteral("--structure"),
                               QStringLiteral("013000"), QStringLiteral("--install"), install.dir(),
                               QStringLiteral("--json"), client->json, QStringLiteral("--keep-rows")});
        clients.push_back(std::move(client));
    }
    // Each pass gives every running client only 10 ms to finish and reports false while any still
    // runs; the whole wait is bounded at 120 s.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& client : clients) {
            if (client->process.state() != QProcess::NotRunning && !client->process.waitForFinished(10))
                return false;
        }
        return true;
    }, 120000));
    QSet<int> processNumbers;
    for (const auto& client : clients) {
        const QString out = QString::fromLocal8Bit(client->process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(client->process.readAllStandardError());
        SCOPED_TRACE(out.toStdString() + err.toStdString());
        // Every client has at least one faulty line, and such a run is expected to exit with 1.
        EXPECT_EQ(client->process.exitCode(), 1);
        // The second number printed is the process number under which the service stores this
        // run's rows.
        const int processNumber = validationNumbersOf(out).second;
        ASSERT_GT(processNumber, 0);
        processNumbers.insert(processNumber);
        // The trailing \n ties the count to the whole number: "errors found 12" does not match an
        // expected 1.
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("errors found\\s+%1\\n").arg(client->faultyLines))));
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("records stored\\s+%1\\n").arg(client->goodLines))));
        QFile json(client->json);
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        const QJsonObject exported = QJsonDocument::fromJson(json.readAll()).object();
        EXPECT_EQ(exported.value(QStringLiteral("findings")).toArray().size(), client->faultyLines);
        EXPECT_EQ(exported.value(QStringLiteral("processNumber")).toInt(), processNumber);
        const QString number = QString::number(processNumber);
        EXPECT_EQ(rowsOf(QStringLiteral("resumen_error"), QStringLiteral("num_proceso = ?"), number),
                  client->faultyLines);
        EXPECT_EQ(rowsOf(QStringLiteral("testructura_30"), QStringLiteral("num_proceso = ?"), number),
                  client->goodLines);
    }
    // Eight distinct process numbers show no two clients shared a run.
    EXPECT_EQ(processNumbers.size(), kClients);
}

// "env" remembers the employer values for the client's own runs: a
// desktop client's "110" and the "130" after it keep their process number.
TEST_F(ClientRunsApart, EnvChangesNothingAnotherClientsValidationUses)
{
    // The employer values end in 4501, which the row check at the end looks for as the process
    // number.
    ASSERT_TRUE(ask(QStringLiteral("110|20100066603|Sector Privado||Micro empresa|4501")).startsWith("00|110|"));
    // An env run changing the size; without --install it works on its own settings, not on the
    // desktop client's.
    const ClientRun env = runClient({QStringLiteral("env"), QStringLiteral("--size"), QStringLiteral("Pequena empresa")});
    ASSERT_EQ(env.exitCode, 0) << env.err.toStdString();
    const QString path = writeDataFile(files.path(), QStringLiteral("desktop.txt"), kGood);
    // The desktop client's validation, sent as a 130 request built from the demo definition for
    // 013000.
    const QString started
        = ask(QStringLiteral("130|") + QString::fromLatin1(definitionText(demoDefinition(QStringLiteral("013000"), path))));
    ASSERT_TRUE(started.startsWith(QStringLiteral("00|130|"))) << started.toStdString();
    // section(…, 2) keeps everything after the second '|': "00|130|7" gives "7".
    const QString number = started.section(QLatin1Char('|'), 2);
    // Polls the 140 progress request until it reports avance 100.
    ASSERT_TRUE(waitFor([&] { return ask(QStringLiteral("140|") + number).contains(QStringLiteral("\"avance\":100")); }));
    // The one good line is stored under 4501, the number sent with the 110 request, so the env run
    // did not replace it.
    EXPECT_EQ(rowsOf(QStringLiteral("testructura_30"), QStringLiteral("num_proceso = ?"), QStringLiteral("4501")), 1);
}

// An export path that cannot be written is found before the validation is
// sent: exit 2, said in the user's language, and the service accepted
// nothing (the next validation is its first).
TEST_F(ClientRunsApart, AnUnwritableExportPathStopsTheClientBeforeAnythingIsSent)
{
    const QString path = writeDataFile(files.path(), QStringLiteral("data.txt"), kGood);
    // One case per export option, one of them in Spanish, so each option's path is checked before
    // sending.
    const struct {
        const char* language;
        const char* option;
        const char* message;
    } cases[] = {
        {"en", "--csv", "cannot write /no/such/dir/x: the folder /no/such/dir does not exist"},
        {"es", "--json", "no se puede escribir /no/such/dir/x: la carpeta /no/such/dir no existe"},
        {"en", "--html", "cannot write /no/such/dir/x: the folder /no/such/dir does not exist"},
    };
    for (const auto& c : cases) {
        const ClientRun run = runClient({QStringLiteral("validate"), path, QStringLiteral("--structure"),
                                         QStringLiteral("013000"), QLatin1String(c.option),
                                         QStringLiteral("/no/such/dir/x"), QStringLiteral("--lang"),
                                         QLatin1String(c.language)},
                                        install.dir());
        EXPECT_EQ(run.exitCode, 2) << c.option;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // Empty output shows no validation started: no progress or summary was printed.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    const ClientRun first = runClient({QStringLiteral("validate"), path, QStringLiteral("--structure"),
                                       QStringLiteral("013000")},
                                      install.dir());
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Validation number 1 proves none of the three refused runs reached the service.
    EXPECT_EQ(validationNumbersOf(first.out).first, QStringLiteral("1")) << first.out.toStdString();
}

// A data file removed while the service validates it: the run ends as
// usual (the service holds the file open), and the report says that the
// file changed instead of showing values that are no longer there.
TEST_F(ClientRunsApart, ADataFileRemovedDuringTheRunIsSaidInTheReport)
{
    QByteArray content;
    // A million distinct lines make the run long enough to remove the file while the service is
    // still reading it.
    for (int i = 0; i < 1000000; ++i)
        content += QByteArray(kGood).replace("45678912", QByteArray::number(10000000 + i));
    const QString path = writeDataFile(files.path(), QStringLiteral("vanishing.txt"), content);
    Background client;
    client.process.setProcessEnvironment(client.environment.environment());
    client.process.start(QStringLiteral(OVANZA_CLIENT_BINARY),
                         {QStringLiteral("validate"), path, QStringLiteral("--structure"), QStringLiteral("013000"),
                          QStringLiteral("--install"), install.dir()});
    QString out;
    // Output is accumulated because each read consumes it; the wait ends once the service has
    // counted records but is not yet done, so the removal falls mid-run.
    ASSERT_TRUE(waitFor([&] {
        out += QString::fromLocal8Bit(client.process.readAllStandardOutput());
        const QString number = validationNumbersOf(out).first;
        if (number.isEmpty())
            return false;
        // The progress reply is JSON from its third '|'-separated field onward.
        const QJsonObject progress = QJsonDocument::fromJson(
            ask(QStringLiteral("140|") + number).section(QLatin1Char('|'), 2).toLatin1()).object();
        return progress.value(QStringLiteral("nregistros")).toInt() > 0
               && progress.value(QStringLiteral("avance")).toInt() < 100;
    })) << out.toStdString();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(client.process.waitForFinished(120000));
    out += QString::fromLocal8Bit(client.process.readAllStandardOutput());
    // Every line is well formed, so the run still ends with 0 after the removal.
    EXPECT_EQ(client.process.exitCode(), 0) << client.process.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("changed or removed during the validation"))) << out.toStdString();
}
