#pragma once
// Runs the real service binary against a temporary installation directory
// and talks to it over TCP on 127.0.0.1:1978, one request per connection.
//
// The port is fixed, so end-to-end tests never run at the same time as each
// other (CTest RESOURCE_LOCK "port1978"). They need an X display with a tray
// host (the test script provides one through DISPLAY).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "support/definitions.h"

// Waits until `condition` holds, checking every 20 ms; false after `timeoutMs`.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);

struct Reply {
    bool connected = false;  // the connection was accepted
    QByteArray bytes;        // everything received until the service closed it
    QString text() const { return QString::fromLatin1(bytes); }
};

// Sends `request` on a fresh connection, ends the sending side, and reads
// until the service closes it.
Reply sendRequest(const QByteArray& request, int timeoutMs = 30000);
// What a client on a plain socket received.
struct RawReply {
    bool connected = false;
    QByteArray bytes;    // everything received until the service closed
    bool reset = false;  // the connection was reset instead of closed
    bool timedOut = false;
    QString text() const { return QString::fromLatin1(bytes); }
};

// Sends `pieces` on a plain socket with TCP_NODELAY, `pauseMs` apart so that
// each leaves as a segment of its own; then, when `endSending`, ends the
// sending side; and reads until the service closes the connection (at most
// `timeoutMs`).
RawReply sendPieces(const QList<QByteArray>& pieces, int pauseMs = 20, bool endSending = false,
                    int timeoutMs = 10000);
// Sends every request on a plain socket of its own, all of them before
// reading any reply, then reads every reply (at most `timeoutMs` in all).
QList<RawReply> sendAtOnce(const QList<QByteArray>& requests, int timeoutMs = 60000);
// The reply text of a request ("" when there was none).
QString ask(const QString& request);
// True while something accepts connections on 127.0.0.1:1978.
bool portOpen();

// The validation number of a "00|130|n" reply, or -1.
int validationNumberOf(const QString& reply);
// "130|" followed by the base64 text of the definition.
QByteArray validationRequest(const QJsonObject& definition);

class ServiceUnderTest {
public:
    ServiceUnderTest() = default;
    ~ServiceUnderTest();

    // Variables added to the service's environment at launch. Every service
    // gets a private TMPDIR (tempDir()) so that tests can see its index files.
    void setEnvironment(const QString& name, const QString& value) { extraEnvironment_.insert(name, value); }
    // Starts the service with both limits of open files set to `limit`, as
    // a shell's "ulimit -n" does.
    void setOpenFileLimit(int limit) { openFileLimit_ = limit; }
    // Starts the service in a user and mount namespace of its own, after
    // the shell commands `setup` have run there (as root of the namespace:
    // they may mount a small tmpfs or a read-only bind mount). The test sees
    // that namespace's files through insideView() while the service runs.
    void setMountSetup(const QString& setup) { mountSetup_ = setup; }
    // `path` as the running service sees it (through /proc/<pid>/root).
    QString insideView(const QString& path) const;
    // Gives the service a standard error that is a pipe which nobody reads
    // (a parent that captures the output and never looks at it); log() then
    // stays empty. readUnreadPipe() reads what waits in it.
    void setUnreadStandardError() { unreadPipe_ = true; }
    QByteArray readUnreadPipe();
    QString tempDir() const { return tempDir_.path(); }

    // Starts the service with `arguments` (normally the installation
    // directory) on `display` (empty: the inherited DISPLAY). Does not wait.
    void launch(const QStringList& arguments, const QString& display = QString());
    // Starts the service for `installDir` and waits until its port accepts
    // connections. False when it did not come up: it ended, or it said on
    // standard error that it will not serve (a line that begins with
    // "OvanzaAccelerator: ", written before an error box), which returns at
    // once instead of after the wait.
    bool start(const QString& installDir);
    // Sends "170" and waits for the process to end (kills it after the
    // wait); kills at once a service that start() did not see listen.
    void stop();
    // Whether the service's process holds the file at `path` open (a run
    // that has opened its database, for one).
    bool holdsOpen(const QString& path) const;
    // Whether the service has said on standard error that it will not serve.
    bool saidItWillNotServe();
    bool waitForExit(int timeoutMs = 30000);
    bool running() const;
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    // Everything the service logged so far.
    QString log();
    qint64 pid() const { return process_.processId(); }
    QProcess& process() { return process_; }

    // Starts a validation and returns its number, or -1 with the reply in `reply`.
    int startValidation(const QJsonObject& definition, QString* reply = nullptr);
    // Polls "140" until "avance" is 100; returns the "150" object.
    QJsonObject waitUntilFinished(int number, int timeoutMs = 120000);
    // "110" with the given employer values; returns the JSON object.
    QJsonObject setEmployer(const QString& ruc, const QString& sector, const QString& size,
                            int processNumber);

private:
    QProcess process_;
    QByteArray log_;
    QString mountSetup_;
    bool unreadPipe_ = false;
    int pipeRead_ = -1;
    int pipeWrite_ = -1;
    QTemporaryDir tempDir_;
    QProcessEnvironment extraEnvironment_;
    int openFileLimit_ = 0;
    bool listened_ = false;
};

// Whether a user and mount namespace with a tmpfs can be made here
// ("unshare -rm"); tests that need one skip without it.
bool mountNamespaceAvailable();

// A private X display without a tray host, for the start-up failure that
// has no notification area.
class BareDisplay {
public:
    BareDisplay();
    ~BareDisplay();
    QString name() const { return name_; }
    bool ok() const { return ok_; }

private:
    QProcess xvfb_;
    QString name_;
    bool ok_ = false;
};

// Finds a top-level window titled exactly `title` on `display` (empty: the
// inherited DISPLAY), waiting up to `timeoutMs`, and answers it with Return
// (the only button of an error box). False when no such window appeared.
bool closeMessageBox(const QString& title, const QString& display = QString(), int timeoutMs = 20000);
