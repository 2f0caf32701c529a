// status N, cancel N, env and stop: one request each.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <cstdio>

#include "commands.h"
#include "service_link.h"

namespace {

constexpr int kStopWaitMs = 30000;

// The reply of a command on validation N, or a complaint and nothing.
bool askAbout(const QString& code, const QString& number, ServiceReply* reply)
{
    *reply = askService(code + QLatin1Char('|') + number);
    if (!reply->reached) {
        complain(serviceNotRunningMessage());
        return false;
    }
    if (reply->status == QLatin1String("98")) {
        complain(QStringLiteral("validation %1 is not registered").arg(number));
        return false;
    }
    if (!reply->done()) {
        complain(QStringLiteral("unexpected reply \"%1\"").arg(reply->text));
        return false;
    }
    return true;
}

bool portOpen()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), kServicePort);
    const bool open = socket.waitForConnected(1000);
    socket.abort();
    return open;
}

}  // namespace

void complain(const QString& message)
{
    std::fprintf(stderr, "ovanza-client: %s\n", qPrintable(message));
}

int runStatus(const ClientOptions& options)
{
    const QString number = options.arguments.first();
    ServiceReply reply;
    if (!askAbout(QStringLiteral("150"), number, &reply))
        return kExitProblem;
    const QJsonObject summary = QJsonDocument::fromJson(reply.data.toLatin1()).object();
    const QJsonObject control = summary.value(QStringLiteral("control")).toObject();
    const int percent = control.value(QStringLiteral("avance")).toInt();
    std::printf("Validation %s: %s\n", qPrintable(number), percent == 100 ? "finished" : "running");
    std::printf("  progress        %d%%\n", percent);
    std::printf("  lines read      %lld\n", control.value(QStringLiteral("nregistros")).toInteger());
    std::printf("  errors found    %lld\n", control.value(QStringLiteral("nerrores")).toInteger());
    for (const QJsonValue& value : summary.value(QStringLiteral("resumen")).toArray()) {
        const QJsonObject entry = value.toObject();
        std::printf("  summary         %s = \"%s\"\n", qPrintable(entry.value(QStringLiteral("atrib")).toString()),
                    qPrintable(entry.value(QStringLiteral("valor")).toString()));
    }
    return kExitClean;
}

int runCancel(const ClientOptions& options)
{
    const QString number = options.arguments.first();
    ServiceReply reply;
    if (!askAbout(QStringLiteral("120"), number, &reply))
        return kExitProblem;
    std::printf("Cancel requested for validation %s.\n", qPrintable(number));
    return kExitClean;
}

int runEnv(const ClientOptions& options)
{
    const ServiceReply reply = askService(QStringLiteral("110|%1|%2||%3|%4")
                                              .arg(options.ruc, options.sector, options.size, options.processNumber));
    if (!reply.reached) {
        complain(serviceNotRunningMessage());
        return kExitProblem;
    }
    if (!reply.done()) {
        complain(QStringLiteral("unexpected reply \"%1\"").arg(reply.text));
        return kExitProblem;
    }
    const QJsonObject facts = QJsonDocument::fromJson(reply.data.toLatin1()).object();
    std::printf("Employer values set: RUC %s, sector \"%s\", size \"%s\", process number %s\n",
                qPrintable(options.ruc), qPrintable(options.sector), qPrintable(options.size),
                qPrintable(options.processNumber));
    std::printf("  version         %s\n", qPrintable(facts.value(QStringLiteral("version")).toString()));
    std::printf("  ip address      %s\n", qPrintable(facts.value(QStringLiteral("ipAddress")).toString(QStringLiteral("-"))));
    std::printf("  mac address     %s\n", qPrintable(facts.value(QStringLiteral("macAddress")).toString(QStringLiteral("-"))));
    return kExitClean;
}

int runStop(const ClientOptions&)
{
    const ServiceReply reply = askService(QStringLiteral("170"));
    if (!reply.reached) {
        complain(serviceNotRunningMessage());
        return kExitProblem;
    }
    if (!reply.done()) {
        complain(QStringLiteral("unexpected reply \"%1\"").arg(reply.text));
        return kExitProblem;
    }
    // The service ends shortly after its reply; wait until its port is closed.
    QElapsedTimer clock;
    clock.start();
    while (portOpen() && clock.elapsed() < kStopWaitMs)
        QThread::msleep(100);
    std::printf(portOpen() ? "The service was asked to stop.\n" : "The service has stopped.\n");
    return kExitClean;
}
