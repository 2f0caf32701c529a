/*
 * Turns the service's numbered commands into typed outcomes for one validation. Each
 * ServiceSession method builds a request with its validation number, sends it through askService
 * on a fresh connection, and reads the reply's status and JSON data. waitForEnd repeats poll and,
 * once the number is no longer registered, calls endWithoutRows to tell a failure from a
 * cancellation. cancel sends its request and then polls until the run is gone or finished. The
 * static summaryOf and carriedDateOf only type a reply they are given, without sending anything.
 */
#include "session/service_session.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

namespace {

QString keyText(std::string_view key)
{
    return protocol::text(key);
}

bool hasStatus(const ServiceReply& reply, std::string_view status)
{
    return reply.status == protocol::text(status);
}

// Sleeps up to `ms`, waking early once `stopWanted` says so.
void pause(int ms, const std::function<bool()>& stopWanted)
{
    QElapsedTimer clock;
    clock.start();
    // An empty stopWanted never ends the wait early. With ms = 25 the steps are 10, 10, then
    // min(10, 6) = 6, so the last step reaches or passes ms.
    while (clock.elapsed() < ms && !(stopWanted && stopWanted()))
        QThread::msleep(std::min<qint64>(10, ms - clock.elapsed() + 1));
}

}  // namespace

Progress progressOf(const QJsonObject& object)
{
    Progress progress;
    // A missing or non-numeric key reads as 0.
    progress.percent = object.value(keyText(protocol::key::kPercent)).toInt();
    progress.lines = object.value(keyText(protocol::key::kLines)).toInteger();
    progress.errors = object.value(keyText(protocol::key::kErrors)).toInteger();
    return progress;
}

QJsonObject replyObject(const ServiceReply& reply)
{
    // Data that is not a JSON object gives an empty object, so every field read from it comes out
    // 0 or empty.
    return QJsonDocument::fromJson(reply.data.toLatin1()).object();
}

StartOutcome startValidation(const QString& request)
{
    const ServiceReply reply = askService(request);
    StartOutcome outcome;
    outcome.replyText = reply.text;
    // Checked in order: unreached first, then "done", then the refusal status, and anything else
    // is Unexpected.
    if (!reply.reached)
        outcome.kind = StartOutcome::NotReached;
    else if (reply.done())
        outcome.kind = StartOutcome::Accepted, outcome.number = reply.data;
    else if (hasStatus(reply, protocol::kRefused))
        outcome.kind = StartOutcome::Refused, outcome.refusalCode = reply.data;
    else
        outcome.kind = StartOutcome::Unexpected;
    return outcome;
}

BoundStart startBoundValidation(EmployerFields employer, const QByteArray& definitionJson,
                                const std::function<int()>& drawNumber, int draws)
{
    BoundStart start;
    // With draws <= 0 no request is sent, and the result keeps kind NotReached and process number
    // 0.
    for (int draw = 0; draw < draws; ++draw) {
        start.processNumber = drawNumber();
        // 0 means no process number could be drawn; this is reported as Unexpected and nothing is
        // sent.
        if (start.processNumber == 0) {
            start.outcome.kind = StartOutcome::Unexpected;
            return start;
        }
        // employer is a by-value copy, so the caller's fields are not changed.
        employer.processNumber = start.processNumber;
        start.outcome = startValidation(QString::fromLatin1(boundValidationRequest(employer, definitionJson)));
        // Only a refusal with kProcessNumberHeld draws again; acceptance and every other outcome
        // stop the loop. After the last draw, the held refusal is returned as it is.
        if (!(start.outcome.kind == StartOutcome::Refused
              && start.outcome.refusalCode == protocol::text(protocol::kProcessNumberHeld)))
            break;
    }
    return start;
}

PollOutcome ServiceSession::poll() const
{
    const ServiceReply reply = askService(protocol::numberedRequest(protocol::kProgress, number_));
    PollOutcome outcome;
    // Leaves the default kind, NotReached.
    if (!reply.reached)
        return outcome;
    if (hasStatus(reply, protocol::kNotRegistered)) {
        outcome.kind = PollOutcome::Gone;
        return outcome;
    }
    outcome.progress = progressOf(replyObject(reply));
    // Only exactly 100 counts as Finished; a reply without progress reads as 0 percent, so it
    // counts as Running.
    outcome.kind = outcome.progress.percent == 100 ? PollOutcome::Finished : PollOutcome::Running;
    return outcome;
}

RunOutcome ServiceSession::endWithoutRows(const Progress& last) const
{
    RunOutcome outcome;
    outcome.last = last;
    const ServiceReply reply = askService(protocol::numberedRequest(protocol::kFailure, number_));
    // A service that does not know "190" answers "96": the run was cancelled then.
    if (!reply.done()) {
        outcome.kind = RunOutcome::Cancelled;
        return outcome;
    }
    const QJsonObject failure = replyObject(reply);
    outcome.kind = RunOutcome::Failed;
    outcome.reason = failure.value(keyText(protocol::key::kReason)).toString();
    outcome.detail = failure.value(keyText(protocol::key::kDetail)).toString();
    return outcome;
}

RunOutcome ServiceSession::waitForEnd(int pollMs, const std::function<void(const Progress&)>& onProgress,
                                      const std::function<bool()>& stopWanted) const
{
    Progress last;
    // stopWanted is checked before each poll, so no request is sent once it has turned true.
    for (;;) {
        if (stopWanted && stopWanted())
            return RunOutcome{RunOutcome::Interrupted, last, {}, {}};
        const PollOutcome polled = poll();
        switch (polled.kind) {
        case PollOutcome::NotReached:
            return RunOutcome{RunOutcome::ServiceStopped, last, {}, {}};
        case PollOutcome::Gone:
            return endWithoutRows(last);
        case PollOutcome::Finished:
        case PollOutcome::Running:
            last = polled.progress;
            if (onProgress)
                onProgress(last);
            break;
        }
        // Checked after the switch, so that onProgress has already seen the final 100 percent.
        if (polled.kind == PollOutcome::Finished)
            return RunOutcome{RunOutcome::Finished, last, {}, {}};
        // An early wake-up on stopWanted leads to Interrupted at the top of the loop.
        pause(pollMs, stopWanted);
    }
}

CancelOutcome ServiceSession::cancel(int waitMs) const
{
    // Only whether the cancel reached the service matters; its status is not read.
    if (!askService(protocol::numberedRequest(protocol::kCancel, number_)).reached)
        return CancelOutcome{CancelOutcome::ServiceStopped};
    QElapsedTimer clock;
    clock.start();
    // With waitMs <= 0 no poll is made and the result is StillRunning.
    while (clock.elapsed() < waitMs) {
        const PollOutcome polled = poll();
        // A service that no longer answers after the cancel is also counted as RolledBack.
        if (polled.kind == PollOutcome::NotReached || polled.kind == PollOutcome::Gone)
            return CancelOutcome{CancelOutcome::RolledBack};
        if (polled.kind == PollOutcome::Finished)
            return CancelOutcome{CancelOutcome::FinishedFirst};  // it ended before it saw the request
        QThread::msleep(50);
    }
    return CancelOutcome{CancelOutcome::StillRunning};
}

RunSummary ServiceSession::summary() const
{
    return summaryOf(askService(protocol::numberedRequest(protocol::kSummary, number_)));
}

RunSummary ServiceSession::summaryOf(const ServiceReply& reply)
{
    RunSummary summary;
    summary.replyText = reply.text;
    summary.reached = reply.reached;
    // gone is set from the status even when the reply is not "done"; read stays false then.
    summary.gone = hasStatus(reply, protocol::kNotRegistered);
    if (!reply.done())
        return summary;
    const QJsonObject object = replyObject(reply);
    summary.read = true;
    summary.control = progressOf(object.value(keyText(protocol::key::kControl)).toObject());
    for (const QJsonValue& value : object.value(keyText(protocol::key::kSummaryEntries)).toArray()) {
        const QJsonObject entry = value.toObject();
        // A non-object entry or a missing field becomes an empty string.
        summary.entries.append({entry.value(keyText(protocol::key::kAttribute)).toString(),
                                entry.value(keyText(protocol::key::kValue)).toString()});
    }
    return summary;
}

CarriedDate ServiceSession::carriedDate(int processNumber) const
{
    return carriedDateOf(askService(protocol::carriedDateRequest(number_, processNumber)));
}

CarriedDate ServiceSession::carriedDateOf(const ServiceReply& reply)
{
    CarriedDate carried;
    // A reply that is not "done", unreached included, gives a default-constructed CarriedDate.
    if (!reply.done())
        return carried;
    const QJsonObject object = replyObject(reply);
    carried.date = object.value(keyText(protocol::key::kCarriedDateValue)).toString();
    carried.fromValidation = object.value(keyText(protocol::key::kCarriedFrom)).toString();
    // A timestamp that does not match kCarriedAtFormat gives an invalid QDateTime.
    carried.carriedAt = QDateTime::fromString(object.value(keyText(protocol::key::kCarriedAt)).toString(),
                                              keyText(protocol::kCarriedAtFormat));
    // An empty origin gives NoneCarried even when a date is present.
    carried.kind = carried.fromValidation.isEmpty() ? CarriedDate::NoneCarried : CarriedDate::Carried;
    return carried;
}

void ServiceSession::forget() const
{
    // The reply is not read.
    askService(protocol::numberedRequest(protocol::kForget, number_));
}
