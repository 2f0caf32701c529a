// status N, cancel N, env and stop: one request each.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <cstdio>

#include "commands.h"
#include "platform.h"
#include "service_link.h"

namespace {

// The service waits up to 30 seconds for running validations to roll back
// before it ends anyway; "stop" waits a little longer than that.
constexpr int kStopWaitMs = 40000;

// The reply of a command on validation N, or a complaint and nothing.
bool askAbout(const QString& code, const QString& number, ServiceReply* reply)
{
    *reply = askService(code + QLatin1Char('|') + number);
    // reached is false when no connection to the service could be made.
    if (!reply->reached) {
        complain(serviceNotRunningMessage());
        return false;
    }
    // The service's status "98" is reported to the person as an unregistered validation.
    if (reply->status == QLatin1String("98")) {
        complain(QStringLiteral("validation %1 is not registered").arg(number));
        return false;
    }
    // Any other reply that done() does not accept is shown with its raw text.
    if (!reply->done()) {
        complain(QStringLiteral("unexpected reply \"%1\"").arg(reply->text));
        return false;
    }
    return true;
}

// Tries a TCP connection to the service port on the local host, waiting up to one second. abort
// drops the connection at once instead of closing it gracefully.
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
    // Every complaint goes to stderr as one line, prefixed with the program name.
    std::fprintf(stderr, "ovanza-client: %s\n", qPrintable(message));
}

int runStatus(const ClientOptions& options)
{
    // The option parser must supply the validation number, because first() needs a non-empty list.
    const QString number = options.arguments.first();
    ServiceReply reply;
    if (!askAbout(QStringLiteral("150"), number, &reply))
        return kExitProblem;
    // If the reply data is not a JSON object, the result is an empty object. The values then print
    // as 0, and no summary lines appear.
    const QJsonObject summary = QJsonDocument::fromJson(reply.data.toLatin1()).object();
    const QJsonObject control = summary.value(QStringLiteral("control")).toObject();
    const int percent = control.value(QStringLiteral("avance")).toInt();
    // Only exactly 100 percent counts as finished.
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
    // Only the request is acknowledged here, so the message says that a cancel was requested, not
    // that it happened.
    std::printf("Cancel requested for validation %s.\n", qPrintable(number));
    return kExitClean;
}

int runEnv(const ClientOptions& options)
{
    // The fields are ruc, sector, an empty field, size and process number, joined with '|'. For
    // example, "1", "A", "B" and "7" give 110|1|A||B|7.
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
    // Missing addresses print as "-".
    std::printf("  ip address      %s\n", qPrintable(facts.value(QStringLiteral("ipAddress")).toString(QStringLiteral("-"))));
    std::printf("  mac address     %s\n", qPrintable(facts.value(QStringLiteral("macAddress")).toString(QStringLiteral("-"))));
    return kExitClean;
}

int runStop(const ClientOptions&)
{
    // Found before it is asked to stop: afterwards its port no longer leads to it.
    const qint64 pid = listeningProcessId(kServicePort);
    const ServiceReply reply = askService(QStringLiteral("170"));
    if (!reply.reached) {
        complain(serviceNotRunningMessage());
        return kExitProblem;
    }
    if (!reply.done()) {
        complain(QStringLiteral("unexpected reply \"%1\"").arg(reply.text));
        return kExitProblem;
    }
    // The service closes its port first, then lets running validations roll
    // back and ends. It has ended when its process has; when the process
    // cannot be found, when its port no longer accepts connections.
    const auto ended = [pid] { return pid > 0 ? processEnded(pid) : !portOpen(); };
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    // The loop polls every 50 ms until the service has ended or kStopWaitMs, 40 seconds, has
    // passed.
    while (!ended()) {
        if (clock.elapsed() >= kStopWaitMs) {
            // The message names the process so the person can end it by hand. Without a pid, it
            // can only say that the port still answers.
            complain(pid > 0 ? QStringLiteral("the service (process %1) was asked to stop but has not ended after %2 "
                                              "seconds; see its log, or end the process")
                                   .arg(pid)
                                   .arg(kStopWaitMs / 1000)
                             : QStringLiteral("the service was asked to stop but still accepts connections after %1 "
                                              "seconds")
                                   .arg(kStopWaitMs / 1000));
            return kExitProblem;
        }
        // The notice is printed once, after the first second. fflush shows it at once even when
        // stdout is a pipe.
        if (!told && clock.elapsed() >= 1000) {
            std::printf("Waiting for the service to end (running validations are rolled back first).\n");
            std::fflush(stdout);
            told = true;
        }
        QThread::msleep(50);
    }
    std::printf("The service has stopped.\n");
    return kExitClean;
}
