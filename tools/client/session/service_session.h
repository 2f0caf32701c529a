#pragma once
// One validation as the client lives it with the service: starting it with
// its employer values bound to it ("135"), polling its progress ("140")
// until it ends, cancelling it ("120") and waiting for its rollback, asking
// why it failed ("190"), its summary ("150"), the carried date it checked
// with ("195"), and forgetting it ("160").
// Every request goes on a fresh connection, half-closed once sent. The
// results are typed: the caller decides what to say.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "facts/atomic_validation.h"
#include "facts/protocol.h"
#include "session/service_reply.h"
#include "words/carried_date.h"

// A validation's progress as "140" reports it.
struct Progress {
    int percent = 0;    // "avance"
    qint64 lines = 0;   // "nregistros"
    qint64 errors = 0;  // "nerrores"

    bool operator==(const Progress& other) const
    {
        return percent == other.percent && lines == other.lines && errors == other.errors;
    }
};

// Reads "avance", "nregistros" and "nerrores" from a reply's object.
Progress progressOf(const QJsonObject& object);
// The data of a reply as a JSON object (empty when it is none).
QJsonObject replyObject(const ServiceReply& reply);

// How a request to start a validation was answered.
struct StartOutcome {
    enum Kind { Accepted, Refused, NotReached, Unexpected };
    Kind kind = NotReached;
    QString number;       // Accepted: the validation number
    QString refusalCode;  // Refused: "900".."911", empty when the queue is full
    QString replyText;    // the whole reply, for Unexpected
};

// Sends a start request ("130" or "135") and types its reply.
StartOutcome startValidation(const QString& request);

// A validation started with "135": `employer` with a process number that
// `drawNumber` gives (0: none could be found), drawn again while the service
// answers that a waiting or running validation holds it ("910"), at most
// `draws` times.
struct BoundStart {
    StartOutcome outcome;
    int processNumber = 0;
};
BoundStart startBoundValidation(EmployerFields employer, const QByteArray& definitionJson,
                                const std::function<int()>& drawNumber, int draws = 20);

// How a poll of a validation came out.
struct PollOutcome {
    enum Kind { Running, Finished, Gone, NotReached };
    Kind kind = NotReached;
    Progress progress;
};

// Why a validation ended.
struct RunOutcome {
    enum Kind { Finished, Failed, Cancelled, ServiceStopped, Interrupted };
    Kind kind = Finished;
    Progress last;   // the last progress seen
    QString reason;  // Failed: "motivo" of "190"
    QString detail;  // Failed: "detalle"
};

// What a cancel request led to.
struct CancelOutcome {
    enum Kind { RolledBack, FinishedFirst, ServiceStopped, StillRunning };
    Kind kind = RolledBack;
};

// The summary of a finished validation ("150").
struct RunSummary {
    bool reached = false;  // the service answered
    bool read = false;
    bool gone = false;  // the number is no longer registered
    Progress control;
    QList<QPair<QString, QString>> entries;  // "resumen": attribute and value
    QString replyText;  // the whole reply when it was not read
};

class ServiceSession {
public:
    explicit ServiceSession(QString number) : number_(std::move(number)) {}
    const QString& number() const { return number_; }

    // One "140".
    PollOutcome poll() const;
    // Polls every `pollMs` until the validation has finished, is gone (then
    // asks "190" why: Failed, or else Cancelled), the service stops
    // answering, or `stopWanted` returns true (Interrupted; nothing sent).
    // `onProgress` sees every progress of the validation.
    RunOutcome waitForEnd(int pollMs, const std::function<void(const Progress&)>& onProgress,
                          const std::function<bool()>& stopWanted) const;
    // Sends "120" and polls until the run has rolled back or finished
    // anyway, at most `waitMs`.
    CancelOutcome cancel(int waitMs) const;
    // "150".
    RunSummary summary() const;
    // A "150" reply, typed.
    static RunSummary summaryOf(const ServiceReply& reply);
    // "195" with the process number the validation was started with: the
    // date its run compared 013100 affiliation dates with and where it came
    // from (`fromFile` left empty). NotTold when the service does not
    // answer it (one that does not know "195" answers "96").
    CarriedDate carriedDate(int processNumber) const;
    // A "195" reply, typed.
    static CarriedDate carriedDateOf(const ServiceReply& reply);
    // "160": the service forgets the validation.
    void forget() const;
    // "190", for a validation no longer registered: why it ended (Failed),
    // or Cancelled when the service keeps no reason.
    RunOutcome endWithoutRows(const Progress& last = Progress()) const;

private:
    QString number_;
};
