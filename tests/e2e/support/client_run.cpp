/*
 * Runs the client binary as a separate process and collects its exit code and output. runClient
 * keeps a ClientEnvironment alive for the whole run, so its two temporary folders exist until the
 * client ends. validationNumbersOf reads numbers back out of the captured text.
 */
#include "support/client_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

ClientEnvironment::ClientEnvironment(const QProcessEnvironment& extra)
    : environment_(QProcessEnvironment::systemEnvironment())
{
    environment_.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    // Removing these after LANG is set leaves LANG=C as the only locale setting, and only
    // --install names an installation folder.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "OVANZA_INSTALL_DIR"})
        environment_.remove(QLatin1String(variable));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), settings_.path());
    environment_.insert(QStringLiteral("OVANZA_STATE_DIR"), serviceScriptState_.path());
    environment_.insert(extra);
}

ClientRun runClient(const QStringList& arguments, const QString& installDir, const QProcessEnvironment& environment)
{
    QStringList all = arguments;
    if (!installDir.isEmpty())
        all << QStringLiteral("--install") << installDir;
    const ClientEnvironment env(environment);
    QProcess client;
    client.setProcessEnvironment(env.environment());
    client.start(QStringLiteral(OVANZA_CLIENT_BINARY), all);
    ClientRun run;
    // Events keep flowing meanwhile, so that a service started by the test
    // can write its log: a full pipe would stop it in the middle of a run.
    QDeadlineTimer deadline(120000);
    while (!client.waitForFinished(20) && client.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (client.state() != QProcess::NotRunning) {
        client.kill();
        client.waitForFinished();
    }
    // A crash, or a kill after the two-minute limit, reports -1 instead of whatever code the
    // killed process left.
    run.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    run.out = QString::fromLocal8Bit(client.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(client.readAllStandardError());
    return run;
}

QPair<QString, int> validationNumbersOf(const QString& out)
{
    // Only the first match counts; with none, the text is empty and the number is 0.
    static const QRegularExpression line(QStringLiteral("validation (\\d+), process number (\\d+)"));
    const QRegularExpressionMatch match = line.match(out);
    return {match.captured(1), match.captured(2).toInt()};
}
