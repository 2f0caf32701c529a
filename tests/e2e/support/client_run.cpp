#include "support/client_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

ClientRun runClient(const QStringList& arguments, const QString& installDir, const QProcessEnvironment& environment)
{
    QStringList all = arguments;
    if (!installDir.isEmpty())
        all << QStringLiteral("--install") << installDir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(environment);
    QProcess client;
    client.setProcessEnvironment(env);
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
    run.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    run.out = QString::fromLocal8Bit(client.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(client.readAllStandardError());
    return run;
}

QPair<QString, int> validationNumbersOf(const QString& out)
{
    static const QRegularExpression line(QStringLiteral("validation (\\d+), process number (\\d+)"));
    const QRegularExpressionMatch match = line.match(out);
    return {match.captured(1), match.captured(2).toInt()};
}
