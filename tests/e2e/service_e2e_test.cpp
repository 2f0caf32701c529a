// The service core seen from outside: start-up and its failures, the
// request envelope, the status commands and the environment command.

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

class RunningService : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override
    {
        service.stop();
        EXPECT_EQ(service.exitCode(), 0);
    }

    TestInstall install;
    ServiceUnderTest service;
};

}  // namespace

// The box for the client application; for a person at a terminal, one line
// on stderr that says what is missing and where to read more.
TEST(StartupFailure, WrongArgumentCountShowsOneBoxSaysWhyAndExitsZero)
{
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{}, "OvanzaAccelerator: the installation directory is missing; start it as: ovanza-accelerator "
             "INSTALL_DIR (see --help)"},
        {{"/a", "/b"}, "OvanzaAccelerator: 2 arguments given, but it takes one, the installation directory; start "
                       "it as: ovanza-accelerator INSTALL_DIR (see --help)"},
    };
    for (const auto& c : cases) {
        ServiceUnderTest service;
        service.launch(c.arguments);
        EXPECT_TRUE(closeMessageBox(QStringLiteral("OvanzaAccelerator")));
        ASSERT_TRUE(service.waitForExit());
        EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(service.exitCode(), 0);
        const QString log = service.log();
        EXPECT_TRUE(log.contains(QLatin1String(c.line) + QLatin1Char('\n'))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("path Final")));
    }
}

TEST(StartupFailure, CatalogueThatCannotBeOpenedShowsDriverBoxThenOwnBox)
{
    QTemporaryDir dir;  // no assets/data folder: SQLite cannot create the file
    ServiceUnderTest service;
    service.launch({dir.path()});
    EXPECT_TRUE(closeMessageBox(QStringLiteral("OvanzaAccelerator2")));
    EXPECT_TRUE(closeMessageBox(QStringLiteral("OvanzaAccelerator")));
    ASSERT_TRUE(service.waitForExit());
    EXPECT_EQ(service.exitCode(), 0);
    const QString log = service.log();
    EXPECT_TRUE(log.contains(QStringLiteral("path Final: \"") + dir.path() + QStringLiteral("/assets/data/ovanza.db3\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("Abriendo DB")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error DB :")));
    EXPECT_TRUE(log.contains(QStringLiteral("Cerrando DB")));
    // A line before each box, for whoever waits for the service to listen.
    EXPECT_TRUE(log.contains(QStringLiteral("\nOvanzaAccelerator: the catalogue database \"") + dir.path()
                             + QStringLiteral("/assets/data/ovanza.db3\" does not open: ")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\nOvanzaAccelerator: start-up failed: the catalogue database does not open")));
}

// A start that fails is known as soon as the service says so, and a service
// that never listened is not waited for at its stop.
TEST(StartupFailure, AFailedStartIsKnownAtOnce)
{
    QTemporaryDir dir;  // no catalogue: an error box waits to be closed
    ServiceUnderTest service;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(service.start(dir.path()));
    EXPECT_TRUE(service.saidItWillNotServe()) << service.log().toStdString();
    service.stop();
    EXPECT_FALSE(service.running());
    EXPECT_LT(clock.elapsed(), 20000) << "the harness waited as if the service might still come up";
}

// A file that opens but is no database (its header overwritten) is refused
// as a database that does not open; a readable database without tables
// is not (below).
TEST(StartupFailure, CatalogueThatIsNoDatabaseShowsDriverBoxThenOwnBox)
{
    TestInstall install;
    {
        QFile file(install.dbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(QByteArray(100, 'x')), 100);
    }
    ServiceUnderTest service;
    service.launch({install.dir()});
    EXPECT_TRUE(closeMessageBox(QStringLiteral("OvanzaAccelerator2")));
    EXPECT_TRUE(closeMessageBox(QStringLiteral("OvanzaAccelerator")));
    ASSERT_TRUE(service.waitForExit());
    EXPECT_EQ(service.exitCode(), 0);
    const QString log = service.log();
    EXPECT_TRUE(log.contains(QStringLiteral("Error DB : file is not a database"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Cerrando DB")));
    EXPECT_FALSE(log.contains(QStringLiteral("Constructor TcpServer")));
}

TEST(StartupFailure, NoNotificationAreaShowsBoxAndExitsZero)
{
    TestInstall install;
    BareDisplay bare;
    ASSERT_TRUE(bare.ok());
    ServiceUnderTest service;
    service.launch({install.dir()}, bare.name());
    EXPECT_TRUE(closeMessageBox(QStringLiteral("OvanzaAccelerator"), bare.name()));
    ASSERT_TRUE(service.waitForExit());
    EXPECT_EQ(service.exitCode(), 0);
    EXPECT_TRUE(service.log().contains(QStringLiteral("\nOvanzaAccelerator: the display has no notification area")));
    EXPECT_TRUE(service.log().contains(QStringLiteral("Cerrando DB")));
    EXPECT_FALSE(service.log().contains(QStringLiteral("Constructor TcpServer")));
}

// A second instance: silent towards the client; for whoever reads its
// output, one line and none of its start-up lines.
TEST(StartupFailure, PortAlreadyTakenSaysOneLineAndEnds)
{
    TestInstall install;
    ASSERT_TRUE(waitFor([] { return !portOpen(); }));
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 1978));
    ServiceUnderTest service;
    service.launch({install.dir()});
    ASSERT_TRUE(service.waitForExit());
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0);
    EXPECT_EQ(service.log(), QStringLiteral("OvanzaAccelerator: another program listens on 127.0.0.1:1978 (another "
                                            "OvanzaAccelerator?); this one ends\n"));
    EXPECT_FALSE(closeMessageBox(QStringLiteral("OvanzaAccelerator"), QString(), 500));
}

// While the service starts, a client that keeps trying is refused until
// the service listens, then answered: never accepted and then dropped (a
// listener that start-up opened to test the port and closed again did
// that to about one start in three).
TEST(Startup, AClientTryingDuringStartUpIsRefusedOrAnsweredNeverDropped)
{
    TestInstall install;
    for (int start = 0; start < 6; ++start) {
        ASSERT_TRUE(waitFor([] { return !portOpen(); }));
        std::atomic<bool> answered{false};
        std::atomic<int> dropped{0};
        std::thread client([&] {
            QElapsedTimer clock;
            clock.start();
            while (!answered && clock.elapsed() < 30000) {
                const Reply reply = sendRequest("140|0", 5000);
                if (!reply.connected)
                    continue;
                if (reply.bytes.isEmpty())
                    ++dropped;
                else
                    answered = true;
            }
        });
        ServiceUnderTest service;
        service.launch({install.dir()});
        client.join();
        sendRequest("170", 5000);
        service.waitForExit();
        service.stop();  // kills it only if it did not end
        ASSERT_TRUE(answered) << "start " << start << ": " << service.log().toStdString();
        EXPECT_EQ(dropped, 0) << "start " << start;
    }
}

TEST(Startup, CatalogueFileMissingStartsWithEmptyCatalogue)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("assets/data"));
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(dir.path()));
    EXPECT_EQ(ask(QStringLiteral("180|x")), QStringLiteral("94|180"));
    service.stop();
    EXPECT_EQ(service.exitCode(), 0);
    EXPECT_TRUE(service.log().contains(QStringLiteral("Error DB: ")));
}

TEST_F(RunningService, EnvelopeAnswersUnknownAndShortRequests)
{
    struct Case {
        const char* name;
        QByteArray request;
        QString reply;
    } cases[] = {
        {"white space only: no reply", "  \t ", ""},
        {"two visible characters", "14", "96"},
        {"code not in the table with an argument", "999|1", "96"},
        {"code preceded by a space", " 140|1", "96"},
        {"code followed by something other than a bar", "140x", "96"},
        {"code alone", "140", "95|140"},
        {"code with an empty argument", "140|", "98|140"},
        {"line end is part of the number", "140|1\r\n", "98|140"},
        {"never handed out", "140|7", "98|140"},
        {"cancel unknown", "120|7", "98|120"},
        {"forget unknown", "160|7", "98|160"},
        {"summary unknown", "150|7", "98|150"},
        {"180 with an argument", "180|anything", "94|180"},
        {"180 alone", "180", "95|180"},
        {"120 alone", "120", "95|120"},
        {"130 alone", "130", "95|130"},
        {"a zero byte ends the request", QByteArray("140\0|1", 6), "95|140"},
    };
    for (const Case& c : cases) {
        const Reply reply = sendRequest(c.request);
        EXPECT_TRUE(reply.connected) << c.name;
        EXPECT_EQ(reply.text(), c.reply) << c.name;
    }
}

TEST_F(RunningService, OnlyTheFirst6144BytesAreRead)
{
    // The first 6144 bytes hold the code and a part of the taxpayer number.
    const QByteArray ruc(7000, 'A');
    const QString reply = sendRequest(QByteArrayLiteral("110|") + ruc + "|Sector Privado||Micro empresa|5").text();
    EXPECT_EQ(reply, QStringLiteral("95|110"));
}

TEST_F(RunningService, EnvironmentCommandStoresEmployerAndDescribesHost)
{
    const QString reply = ask(QStringLiteral("110|20100066603|Sector Privado||Micro empresa|0042"));
    const QStringList fields = reply.split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 3) << reply.toStdString();
    EXPECT_EQ(fields.at(0), QStringLiteral("00"));
    EXPECT_EQ(fields.at(1), QStringLiteral("110"));
    const QJsonObject facts = QJsonDocument::fromJson(fields.at(2).toLatin1()).object();
    EXPECT_EQ(facts.value("version").toString(), QStringLiteral("Win-1.0.0"));
    // Either both host facts or neither, depending on the machine's interfaces.
    EXPECT_EQ(facts.contains("ipAddress"), facts.contains("macAddress"));

    // Fewer fields than the command has: nothing is stored.
    EXPECT_EQ(ask(QStringLiteral("110|X")), QStringLiteral("95|110"));
    EXPECT_EQ(ask(QStringLiteral("110|X|Sector Privado||Micro empresa|-1")), QStringLiteral("94|110"));
    EXPECT_FALSE(service.log().contains(QStringLiteral("RUC: \"X\"")));
}

TEST_F(RunningService, TwoClientsAreServedInParallel)
{
    // The first client connects and says nothing; its thread waits up to
    // 20 s for it. The second client is answered meanwhile, not after it.
    QTcpSocket silent;
    silent.connectToHost(QStringLiteral("127.0.0.1"), 1978);
    ASSERT_TRUE(silent.waitForConnected(5000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ask(QStringLiteral("180|x")), QStringLiteral("94|180"));
    EXPECT_LT(clock.elapsed(), 10000);
    silent.abort();
}

TEST_F(RunningService, StopCommandRepliesThenEndsTheService)
{
    EXPECT_EQ(ask(QStringLiteral("170|extra|fields")), QStringLiteral("00|170"));
    ASSERT_TRUE(service.waitForExit());
    EXPECT_EQ(service.exitCode(), 0);
    EXPECT_FALSE(portOpen());
    EXPECT_TRUE(service.log().contains(QStringLiteral("Destructor TcpServer")));
}
