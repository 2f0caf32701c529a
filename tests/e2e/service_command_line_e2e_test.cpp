// The service and its start script as a person at a terminal meets them:
// --help and --version, a clear message without a display, and
// scripts/service.sh starting, reporting and stopping it in the background.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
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

// The locale of messages is `locale` alone: no LC_ALL or LC_MESSAGES
// overrides LANG.
void setMessageLocale(QProcessEnvironment& env, const QString& locale)
{
    env.insert(QStringLiteral("LANG"), locale);
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
}

// No display, and messages in the language of `locale` (English unless told).
QProcessEnvironment withoutDisplay(const QString& locale = QStringLiteral("C.UTF-8"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    setMessageLocale(env, locale);
    return env;
}

}  // namespace

// --help in the language of the locale of messages, as the client chooses it.
TEST(ServiceCommandLine, HelpAndVersionPrintWithoutADisplay)
{
    struct Case {
        QString program;
        QStringList arguments;
        const char* locale;
        const char* printed;
    } cases[] = {
        {QStringLiteral(OVANZA_SERVICE_BINARY), {"--help"}, "C.UTF-8", "Usage: ovanza-accelerator INSTALL_DIR\n"},
        {QStringLiteral(OVANZA_SERVICE_BINARY), {"--help"}, "es_PE.UTF-8",
         "Uso: ovanza-accelerator CARPETA_DE_INSTALACIÓN\n"},
        {QStringLiteral(OVANZA_SERVICE_BINARY), {"-h"}, "es_ES@euro", "Uso: ovanza-accelerator"},
        {QStringLiteral(OVANZA_SERVICE_BINARY), {"--version"}, "es_PE.UTF-8", "OvanzaAccelerator 1."},
        {QStringLiteral(OVANZA_CLIENT_BINARY), {"--version"}, "C.UTF-8", "ovanza-client 1."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.program, c.arguments, withoutDisplay(QLatin1String(c.locale)));
        EXPECT_EQ(run.exitCode, 0) << c.printed << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.printed))) << c.locale << ": " << run.out.toStdString();
    }
    // An LC_MESSAGES of another language wins over a Spanish LANG.
    QProcessEnvironment english = withoutDisplay(QStringLiteral("es_PE.UTF-8"));
    english.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("en_US.UTF-8"));
    EXPECT_TRUE(runProgram(QStringLiteral(OVANZA_SERVICE_BINARY), {"--help"}, english).out.startsWith(
        QStringLiteral("Usage: ")));
}

// ovanza-service asks before it runs the service on the user's display.
namespace {

// Whether display `number` is taken: its lock file names a process that
// still runs.
bool displayLockIsHeld(int number)
{
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
    if (!lock.open(QIODevice::ReadOnly))
        return QFile::exists(lock.fileName());  // there but unreadable: taken
    const qint64 pid = lock.readAll().trimmed().toLongLong();
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

TEST(ServiceCommandLine, SaysWhetherTheDisplayHasANotificationArea)
{
    // The tests' display has a tray host.
    const ProgramRun onTheTestsDisplay = runProgram(QStringLiteral(OVANZA_SERVICE_BINARY), {"--has-notification-area"},
                                                    QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(onTheTestsDisplay.exitCode, 0) << onTheTestsDisplay.err.toStdString();
    const ProgramRun headless =
        runProgram(QStringLiteral(OVANZA_SERVICE_BINARY), {"--has-notification-area"}, withoutDisplay());
    EXPECT_EQ(headless.exitCode, 1) << headless.err.toStdString();

    // A display of its own without a tray host. Another program may take a
    // free display number between the look and Xvfb's start: the next one is
    // tried then.
    // A number whose lock names a process that has ended is free: Xvfb
    // takes such a lock over.
    int number = 200;
    QProcess bare;
    for (int tries = 0; tries < 20; ++tries, ++number) {
        if (displayLockIsHeld(number))
            continue;
        bare.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), "-nolisten", "tcp"});
        ASSERT_TRUE(waitFor([&] {
            return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
                   || bare.state() == QProcess::NotRunning;
        }));
        if (bare.state() == QProcess::Running)
            break;
        bare.waitForFinished();
    }
    ASSERT_EQ(bare.state(), QProcess::Running) << "Xvfb ended: " << bare.readAllStandardError().toStdString();
    QProcessEnvironment env = withoutDisplay();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
    const ProgramRun trayless = runProgram(QStringLiteral(OVANZA_SERVICE_BINARY), {"--has-notification-area"}, env);
    EXPECT_EQ(trayless.exitCode, 1) << trayless.err.toStdString();
    // Ended with a signal it handles, so that it removes its socket and lock.
    bare.terminate();
    bare.waitForFinished();
}

TEST(ServiceCommandLine, WithoutADisplayItSaysSoInsteadOfAborting)
{
    TestInstall install;
    struct Case {
        const char* display;  // nullptr: not set
        QStringList arguments;
        const char* locale;
        const char* message;
    } cases[] = {
        {nullptr, {install.dir()}, "C.UTF-8", "no display to show its notification-area icon on (DISPLAY is not set)"},
        {":4242", {install.dir()}, "C.UTF-8", "cannot reach the display \":4242\""},
        // Without its argument either, it says that too.
        {nullptr, {}, "C.UTF-8", "the installation directory is missing; start it as: ovanza-accelerator INSTALL_DIR"},
        // In Spanish for a person whose locale of messages is Spanish.
        {nullptr, {install.dir()}, "es_PE.UTF-8",
         "no hay pantalla donde mostrar su icono del área de notificación (DISPLAY no está definida); inícielo en "
         "una sesión de escritorio"},
        {nullptr, {}, "es_PE.UTF-8",
         "falta la carpeta de instalación; inícielo así: ovanza-accelerator CARPETA_DE_INSTALACIÓN (vea --help)"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = withoutDisplay(QLatin1String(c.locale));
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QLatin1String(c.display));
        const ProgramRun run = runProgram(QStringLiteral(OVANZA_SERVICE_BINARY), c.arguments, env);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("scripts/service.sh start")));
    }
}

// The start script with its own state folder.
class ServiceScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(waitFor([] { return !portOpen(); }));
        env.insert(QStringLiteral("OVANZA_STATE_DIR"), state.path());
        env.insert(QStringLiteral("OVANZA_SERVICE_BINARY"), QStringLiteral(OVANZA_SERVICE_BINARY));
        // The script speaks the language of the locale; these tests read English.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
    }
    void TearDown() override { script({"stop"}); }

    ProgramRun script(const QStringList& arguments)
    {
        return runProgram(QStringLiteral("bash"), QStringList{QStringLiteral(OVANZA_SOURCE_DIR "/scripts/service.sh")} + arguments,
                          env);
    }
    // The process ids the script recorded: service, supervisor, xvfb, trayer.
    QMap<QString, qint64> recordedProcesses() const
    {
        QMap<QString, qint64> pids;
        for (const char* name : {"service", "supervisor", "xvfb", "trayer"}) {
            QFile file(state.filePath(QLatin1String(name) + QStringLiteral(".pid")));
            if (file.open(QIODevice::ReadOnly))
                pids.insert(QLatin1String(name), file.readAll().trimmed().toLongLong());
        }
        return pids;
    }

    TestInstall install;
    QTemporaryDir state;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

// True while process `pid` runs: it exists and has not ended (a process that
// has ended but that no parent has collected yet is state Z).
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

QStringList running(const QMap<QString, qint64>& pids)
{
    QStringList names;
    for (auto it = pids.cbegin(); it != pids.cend(); ++it)
        if (processRuns(it.value()))
            names.append(it.key());
    return names;
}

TEST_F(ServiceScript, StartsInTheBackgroundReportsAndStops)
{
    const QString log = state.filePath(QStringLiteral("service.log"));

    const ProgramRun started = script({"start", install.dir()});
    ASSERT_EQ(started.exitCode, 0) << started.out.toStdString() << started.err.toStdString();
    // Listening when the script says so, not some time later.
    EXPECT_TRUE(portOpen());
    EXPECT_TRUE(started.out.contains(QStringLiteral("is listening on 127.0.0.1:1978"))) << started.out.toStdString();
    EXPECT_TRUE(started.out.contains(QStringLiteral("its log: ") + log));
    EXPECT_TRUE(QFile(log).size() > 0) << "the service's debug lines go to its log";
    EXPECT_FALSE(started.out.contains(QStringLiteral("Abriendo DB")));

    // It serves a validation after the script has ended, and the client
    // finds its installation without being told.
    QProcessEnvironment clientEnvironment;
    clientEnvironment.insert(QStringLiteral("OVANZA_STATE_DIR"), state.path());
    const QStringList validate = {"validate", QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/013000.txt"),
                                  "--structure", "013000"};
    const ClientRun validated = runClient(validate, QString(), clientEnvironment);
    EXPECT_EQ(validated.exitCode, 1) << validated.err.toStdString();

    const ProgramRun status = script({"status"});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.out.contains(QStringLiteral("running"))) << status.out.toStdString();

    const QMap<QString, qint64> pids = recordedProcesses();
    EXPECT_EQ(pids.keys(), QStringList({"service", "supervisor", "trayer", "xvfb"}));
    const ProgramRun stopped = script({"stop"});
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
    EXPECT_FALSE(portOpen());
    // Nothing the script started is left, the display server included.
    EXPECT_EQ(running(pids), QStringList());
    const ProgramRun gone = script({"status"});
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_TRUE(gone.out.contains(QStringLiteral("not running")));
    EXPECT_TRUE(QDir(state.path()).entryList({QStringLiteral("*.pid")}, QDir::Files).isEmpty());
    // A stopped service names no installation any more, and the client says
    // that the service is what is missing.
    const ClientRun afterwards = runClient(validate, QString(), clientEnvironment);
    EXPECT_EQ(afterwards.exitCode, 2);
    EXPECT_TRUE(afterwards.err.contains(QStringLiteral("the validation service is not running")))
        << afterwards.err.toStdString();
    EXPECT_FALSE(afterwards.err.contains(QStringLiteral("no database"))) << afterwards.err.toStdString();
}

// The script speaks the language of the locale of messages, as the client
// decides it, in every message: usage errors, the start, status and stop.
TEST_F(ServiceScript, SpeaksTheLanguageOfTheLocaleOfMessages)
{
    QTemporaryDir empty;
    struct Case {
        const char* locale;
        QStringList arguments;
        int exitCode;
        const char* said;  // on standard output or standard error
    } cases[] = {
        {"es_PE.UTF-8", {"status"}, 3, "service: no está en ejecución\n"},
        {"es", {"stop"}, 0, "service: no está en ejecución\n"},
        {"es_ES@euro", {"--help"}, 0, "uso: bash scripts/service.sh start [CARPETA_DE_INSTALACIÓN | --demo]"},
        {"es_PE.UTF-8", {"log"}, 1, "service: aún no hay registro ("},
        {"es_PE.UTF-8", {"start", "a", "b"}, 1, "service: start lleva una sola carpeta de instalación, no 2\n"},
        {"es_PE.UTF-8", {"restart"}, 1, "service: orden desconocida \"restart\"\nuso: "},
        {"es_PE.UTF-8", {"start", empty.path()}, 1, "service: no hay base de datos en "},
        // Another language, or a locale that only begins like Spanish.
        {"C.UTF-8", {"status"}, 3, "service: not running\n"},
        {"eu_ES.UTF-8", {"restart"}, 1, "service: unknown command \"restart\"\nusage: "},
        {"est", {"status"}, 3, "service: not running\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.arguments.join(' ').toStdString());
        env.insert(QStringLiteral("LANG"), QLatin1String(c.locale));
        const ProgramRun run = script(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(c.said))) << run.out.toStdString() << run.err.toStdString();
    }
    // A state folder that cannot be made is said, not a shell's error.
    env.insert(QStringLiteral("LANG"), QStringLiteral("es_PE.UTF-8"));
    env.insert(QStringLiteral("OVANZA_STATE_DIR"), QStringLiteral("/proc/ovanza-state"));
    const ProgramRun unwritable = script({"start", install.dir()});
    env.insert(QStringLiteral("OVANZA_STATE_DIR"), state.path());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.err, QStringLiteral("service: no se puede escribir el registro /proc/ovanza-state/service.log: "
                                             "compruebe que puede escribir en /proc/ovanza-state (OVANZA_STATE_DIR "
                                             "indica otra carpeta)\n"));
    EXPECT_FALSE(portOpen());

    // LC_MESSAGES comes before LANG, LC_ALL before both.
    env.insert(QStringLiteral("LANG"), QStringLiteral("es_PE.UTF-8"));
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(script({"status"}).out, QStringLiteral("service: not running\n"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_PE.UTF-8"));
    EXPECT_EQ(script({"status"}).out, QStringLiteral("service: no está en ejecución\n"));

    // Started, reported and stopped in Spanish.
    const ProgramRun started = script({"start", install.dir()});
    ASSERT_EQ(started.exitCode, 0) << started.out.toStdString() << started.err.toStdString();
    EXPECT_TRUE(started.out.contains(QStringLiteral("service: OvanzaAccelerator escucha en 127.0.0.1:1978 (pid ")))
        << started.out.toStdString();
    EXPECT_TRUE(started.out.contains(QStringLiteral(", en una pantalla virtual privada)\n")));
    EXPECT_TRUE(started.out.contains(QStringLiteral("service: deténgalo con: bash scripts/service.sh stop\n")));
    const ProgramRun status = script({"status"});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.out.startsWith(QStringLiteral("service: en ejecución (pid "))) << status.out.toStdString();
    const ProgramRun stopped = script({"stop"});
    EXPECT_EQ(stopped.exitCode, 0);
    EXPECT_TRUE(stopped.out.startsWith(QStringLiteral("service: detenido; su registro queda en ")))
        << stopped.out.toStdString();
}

// ovanza-client stop returns once the service has ended, and the display
// server and tray host go with it; start works right after, and stop
// returns at once when nothing runs.
TEST_F(ServiceScript, ClientStopThenStartThenStopTwice)
{
    ASSERT_EQ(script({"start", install.dir()}).exitCode, 0);
    const QMap<QString, qint64> first = recordedProcesses();
    ASSERT_TRUE(first.contains(QStringLiteral("service")));

    const ClientRun stopped = runClient({"stop"});
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
    // A service slower than a second to end (a loaded machine) is announced
    // as awaited first.
    QString stopLines = stopped.out;
    stopLines.remove(QStringLiteral("Waiting for the service to end (running validations are rolled back first).\n"));
    EXPECT_EQ(stopLines, QStringLiteral("The service has stopped.\n")) << stopped.out.toStdString();
    EXPECT_FALSE(processRuns(first.value(QStringLiteral("service"))));
    EXPECT_TRUE(waitFor([&] { return running(first).isEmpty(); })) << running(first).join(' ').toStdString();
    EXPECT_EQ(script({"status"}).exitCode, 3);

    const ProgramRun again = script({"start", install.dir()});
    ASSERT_EQ(again.exitCode, 0) << again.out.toStdString() << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("is listening on 127.0.0.1:1978"))) << again.out.toStdString();
    const QMap<QString, qint64> second = recordedProcesses();
    EXPECT_EQ(script({"stop"}).exitCode, 0);
    EXPECT_EQ(running(second), QStringList());

    // Within a second on a quiet machine; the bound leaves room for a busy one.
    QElapsedTimer clock;
    clock.start();
    const ProgramRun idle = script({"stop"});
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(idle.exitCode, 0);
    EXPECT_EQ(idle.out, QStringLiteral("service: not running\n"));
}
