// status N, cancel N, env and stop: one request each.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

#include "cli/commands.h"
#include "words/listing.h"
#include "platform/platform.h"
#include "session/service_session.h"

namespace {

class ServiceCommands {
    Q_DECLARE_TR_FUNCTIONS(ServiceCommands)
};

// The words that status shares with the report of a validation, translated once.
class Report {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// The service waits up to 30 seconds for running validations to roll back
// before it ends anyway; "stop" waits a little longer than that.
constexpr int kStopWaitMs = 40000;

// The reply of a command on validation N, or a complaint and nothing.
bool askAbout(std::string_view code, const QString& number, ServiceReply* reply)
{
    *reply = askService(protocol::numberedRequest(code, number));
    if (!reply->reached) {
        complain(serviceNotRunningMessage());
        return false;
    }
    if (reply->status == protocol::text(protocol::kNotRegistered)) {
        complain(ServiceCommands::tr("validation %1 is not registered").arg(number));
        return false;
    }
    if (!reply->done()) {
        complain(unexpectedReplyText(reply->text));
        return false;
    }
    return true;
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
    if (!askAbout(protocol::kSummary, number, &reply))
        return kExitProblem;
    const RunSummary summary = ServiceSession::summaryOf(reply);
    std::printf("%s\n", qPrintable(summary.control.percent == 100
                                       ? ServiceCommands::tr("Validation %1: finished").arg(number)
                                       : ServiceCommands::tr("Validation %1: running").arg(number)));
    QList<QPair<QString, QString>> facts = {
        {ServiceCommands::tr("progress"), QStringLiteral("%1%").arg(summary.control.percent)},
        {Report::tr("lines read"), QString::number(summary.control.lines)},
        {Report::tr("errors found"), QString::number(summary.control.errors)},
    };
    for (const auto& entry : summary.entries)
        facts.append({Report::tr("summary"), QStringLiteral("%1 = \"%2\"").arg(entry.first, entry.second)});
    std::printf("%s", qPrintable(factLines(facts)));
    return kExitClean;
}

int runCancel(const ClientOptions& options)
{
    const QString number = options.arguments.first();
    ServiceReply reply;
    if (!askAbout(protocol::kCancel, number, &reply))
        return kExitProblem;
    std::printf("%s\n", qPrintable(ServiceCommands::tr("Cancel requested for validation %1.").arg(number)));
    return kExitClean;
}

int runEnv(const ClientOptions& options, QSettings& settings)
{
    // The values live in the client's settings: each validation binds them
    // to itself, so nothing is sent that would change another client's run.
    RememberedValues employer = options.given;
    employer.installDir.reset();
    if (employer.any()) {
        if (!remember(settings, employer)) {
            complain(settingsNotWrittenText(settings));
            return kExitProblem;
        }
        std::printf("%s\n", qPrintable(ServiceCommands::tr("Remembered for the following validations (in %1).")
                                           .arg(QDir::toNativeSeparators(settings.fileName()))));
    }
    std::printf("%s\n", qPrintable(ServiceCommands::tr("Employer values set: RUC %1, sector \"%2\", size \"%3\" "
                                                       "(each validation carries them itself; the service's own "
                                                       "values are left as they are)")
                                       .arg(options.ruc, options.sector, options.size)));
    if (options.processNumberGiven)
        std::printf("%s\n", qPrintable(ServiceCommands::tr("--process is not used: each validation draws a process "
                                                           "number of its own")));
    std::printf("%s", qPrintable(factLines({{ServiceCommands::tr("service"),
                                             serviceListening() ? ServiceCommands::tr("running on 127.0.0.1:%1")
                                                                      .arg(kServicePort)
                                                                : ServiceCommands::tr("not running")}})));
    return kExitClean;
}

int runStop(const ClientOptions&)
{
    // Found before it is asked to stop: afterwards its port no longer leads to it.
    const qint64 pid = listeningProcessId(kServicePort);
    const ServiceReply reply = askService(protocol::text(protocol::kStop));
    if (!reply.reached) {
        complain(serviceNotRunningMessage());
        return kExitProblem;
    }
    if (!reply.done()) {
        complain(unexpectedReplyText(reply.text));
        return kExitProblem;
    }
    // The service closes its port first, then lets running validations roll
    // back and ends. It has ended when its process has; when the process
    // cannot be found, when its port no longer accepts connections.
    const auto ended = [pid] { return pid > 0 ? processEnded(pid) : !serviceListening(); };
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    while (!ended()) {
        if (clock.elapsed() >= kStopWaitMs) {
            complain(pid > 0 ? ServiceCommands::tr("the service (process %1) was asked to stop but has not ended "
                                                   "after %2 seconds; see its log, or end the process")
                                   .arg(pid)
                                   .arg(kStopWaitMs / 1000)
                             : ServiceCommands::tr("the service was asked to stop but still accepts connections "
                                                   "after %1 seconds")
                                   .arg(kStopWaitMs / 1000));
            return kExitProblem;
        }
        if (!told && clock.elapsed() >= 1000) {
            std::printf("%s\n", qPrintable(ServiceCommands::tr("Waiting for the service to end (running validations "
                                                               "are rolled back first).")));
            std::fflush(stdout);
            told = true;
        }
        QThread::msleep(50);
    }
    std::printf("%s\n", qPrintable(ServiceCommands::tr("The service has stopped.")));
    return kExitClean;
}
