/*
 * Sets up and measures a service under benchmark. A demo installation is built with the sqlite3
 * tool, the service binary runs as a child process for the lifetime of a Service object, and /proc
 * status fields give per-process figures. A Service is usable only once its constructor returns,
 * which happens when the port answers; its destructor asks the service to stop and kills the child
 * if that takes too long. Errors end the whole benchmark with status 2.
 */
#include "bench_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "facts/installation.h"
#include "facts/protocol.h"
#include "facts/service_limits.h"
#include "session/service_reply.h"

void fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    std::exit(2);
}

void note(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
}

QString makeDemoInstall(const QString& installDir, const QString& demoDir)
{
    const QString databasePath = databasePathIn(installDir);
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    // schema.sql runs before catalogue.sql, and -bail stops a script at its first error, so a
    // partial load shows up as a non-zero exit code.
    for (const char* script : {"schema.sql", "catalogue.sql"}) {
        QProcess sqlite;
        sqlite.setStandardInputFile(demoDir + QLatin1Char('/') + QLatin1String(script));
        sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), databasePath});
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0)
            fail(QStringLiteral("sqlite3 cannot load %1: %2")
                     .arg(QLatin1String(script), QString::fromLocal8Bit(sqlite.readAllStandardError())));
    }
    return databasePath;
}

// A field of /proc/<pid>/status ("VmHWM", "Cpus_allowed_list"), without its unit.
QByteArray processStatus(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0);
    return QByteArray();
}

Service::Service(const QString& binary, const QString& installDir, const QString& workDir, bool pinTwoCores,
                 const QString& logPath)
{
    // A listener already on the port would answer in place of the child, so the port must be free
    // first.
    if (serviceListening())
        fail(QStringLiteral("something already listens on 127.0.0.1:%1; run the benchmark in a private network "
                            "namespace (bench/README.md)").arg(kServicePort));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), workDir);  // the key index files, on the same disk
    // Start-up of the service checks for a display only when the platform is xcb or unset.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(logPath, QIODevice::Append);
    process_.setStandardErrorFile(logPath, QIODevice::Append);
    if (pinTwoCores)
        process_.start(QStringLiteral("taskset"), {QStringLiteral("-c"), QStringLiteral("0,1"), binary, installDir});
    else
        process_.start(binary, {installDir});
    if (!process_.waitForStarted(10000))
        fail(QStringLiteral("cannot start %1").arg(binary));
    QElapsedTimer waited;
    waited.start();
    // Polled every 50 ms for up to 30 s; a child that exits early fails at once instead of waiting
    // out the time.
    while (!serviceListening()) {
        if (process_.state() == QProcess::NotRunning || waited.elapsed() > 30000)
            fail(QStringLiteral("the service did not open its port (is there a display with a tray host? log: %1)")
                     .arg(logPath));
        QThread::msleep(50);
    }
}

Service::~Service()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    askService(protocol::text(protocol::kStop), 5000);
    // Shutdown in main waits up to 30 s for running work, so 60 s leaves room before the kill.
    if (!process_.waitForFinished(60000)) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}
