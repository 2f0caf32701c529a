// The service and its start script as a person at a terminal meets them:
// --help and --version, a clear message without a display, and
// scripts/service.sh starting, reporting and stopping it in the background.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

struct ProgramRun {
    int exitCode = -1;  // -1: crashed or did not end
    QString out;
    QString err;
};

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               int timeoutMs = 60000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

}  // namespace

TEST(ServiceCommandLine, HelpAndVersionPrintWithoutADisplay)
{
    struct Case {
        QString program;
        QStringList arguments;
        const char* printed;
    } cases[] = {
        {QStringLiteral(OVANZA_SERVICE_BINARY), {"--help"}, "Usage: ovanza-accelerator INSTALL_DIR"},
        {QStringLiteral(OVANZA_SERVICE_BINARY), {"--version"}, "OvanzaAccelerator 1."},
        {QStringLiteral(OVANZA_CLIENT_BINARY), {"--version"}, "ovanza-client 1."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.program, c.arguments, withoutDisplay());
        EXPECT_EQ(run.exitCode, 0) << c.printed << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QLatin1String(c.printed))) << run.out.toStdString();
    }
}

TEST(ServiceCommandLine, WithoutADisplayItSaysSoInsteadOfAborting)
{
    TestInstall install;
    struct Case {
        const char* display;  // nullptr: not set
        const char* message;
    } cases[] = {
        {nullptr, "no display to show its notification-area icon on (DISPLAY is not set)"},
        {":4242", "cannot reach the display \":4242\""},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = withoutDisplay();
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QLatin1String(c.display));
        const ProgramRun run = runProgram(QStringLiteral(OVANZA_SERVICE_BINARY), {install.dir()}, env);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("scripts/service.sh start")));
    }
}

TEST(ServiceScript, StartsInTheBackgroundReportsAndStops)
{
    TestInstall install;
    QTemporaryDir state;
    ASSERT_TRUE(waitFor([] { return !portOpen(); }));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OVANZA_STATE_DIR"), state.path());
    env.insert(QStringLiteral("OVANZA_SERVICE_BINARY"), QStringLiteral(OVANZA_SERVICE_BINARY));
    const QString script = QStringLiteral(OVANZA_SOURCE_DIR "/scripts/service.sh");
    const QString log = state.filePath(QStringLiteral("service.log"));

    const ProgramRun started = runProgram(QStringLiteral("bash"), {script, "start", install.dir()}, env);
    ASSERT_EQ(started.exitCode, 0) << started.out.toStdString() << started.err.toStdString();
    // Listening when the script says so, not some time later.
    EXPECT_TRUE(portOpen());
    EXPECT_TRUE(started.out.contains(QStringLiteral("is listening on 127.0.0.1:1978"))) << started.out.toStdString();
    EXPECT_TRUE(started.out.contains(QStringLiteral("its log: ") + log));
    EXPECT_TRUE(QFile(log).size() > 0) << "the service's debug lines go to its log";
    EXPECT_FALSE(started.out.contains(QStringLiteral("Abriendo DB")));

    // It serves a validation after the script has ended.
    const ClientRun validated = runClient({"validate", QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/013000.txt"),
                                           "--structure", "013000"},
                                          install.dir());
    EXPECT_EQ(validated.exitCode, 1) << validated.err.toStdString();

    const ProgramRun running = runProgram(QStringLiteral("bash"), {script, "status"}, env);
    EXPECT_EQ(running.exitCode, 0);
    EXPECT_TRUE(running.out.contains(QStringLiteral("running"))) << running.out.toStdString();

    const ProgramRun stopped = runProgram(QStringLiteral("bash"), {script, "stop"}, env);
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
    EXPECT_FALSE(portOpen());
    const ProgramRun gone = runProgram(QStringLiteral("bash"), {script, "status"}, env);
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_TRUE(gone.out.contains(QStringLiteral("not running")));
    EXPECT_TRUE(QDir(state.path()).entryList({QStringLiteral("*.pid")}, QDir::Files).isEmpty());
}
