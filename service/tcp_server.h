#pragma once
// The listener: 127.0.0.1:1978, one request per connection.
//
// Connections are served on the thread that owns the server (the main
// thread), each by a Connection over its native socket: it reads the
// request whole (service/connection.h says when that is), and writes the
// reply back. Requests are dispatched on a small pool of request threads.
// Validations run on a thread of their own, one after another, in the order
// they were accepted (see service/commands.h). Only the main thread touches
// sockets.

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QThreadPool>
#include <QTimer>

#include "service/reply.h"

class Connection;
class QSocketNotifier;

class TcpServer : public QTcpServer {
    Q_OBJECT
public:
    // Pending connections the system may queue before they are accepted
    // (it may hold fewer). A burst of clients that overflows the queue can
    // see connections reset by the system itself before the service has
    // seen them, so the queue is as long as the system allows by default.
    static constexpr int kListenBacklog = 4096;
    // Threads that dispatch requests.
    static constexpr int kRequestThreads = 4;

    TcpServer();
    ~TcpServer() override;

    // Listens on the loopback address, port 1978, and starts the thread
    // that runs validations.
    bool start();
    // Stops accepting, closes every connection, drops the validations
    // waiting for their run, asks the running one to roll back and waits up
    // to `timeoutMs` for it and every request thread. True when all have
    // ended, so that nothing is destroyed while a thread still runs.
    bool stopAndWait(int timeoutMs);

    // Connections open at once. Derived from the limit of open files so that
    // threads and validations keep descriptors to spare. At the limit the
    // service first reads what the open connections have sent; then the
    // connection that has sent nothing for longest gives way, once it has
    // been silent for kSilentGivesWayMs; a connection that has sent a
    // request, whole or not yet, is never closed for another. When none can
    // give way, accepting pauses until a connection ends (the system's
    // listen queue holds the new ones meanwhile).
    int maxConnections() const { return maxConnections_; }
    static constexpr int kSilentGivesWayMs = 500;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void acceptPending();
    void addConnection(qintptr descriptor);
    // Closes a connection that may give way to a new one; false when none
    // may (now), and then accepting resumes when the first may.
    bool makeRoom();
    void pauseAccepting(int resumeAfterMs = -1);
    void dispatch(Connection* connection, const QByteArray& request);
    void deliver(const QPointer<Connection>& connection, const Reply& reply);
    void release(Connection* connection);

    QThreadPool requestThreads_;
    QSocketNotifier* acceptable_ = nullptr;  // the listening socket has connections waiting
    QTimer resumeAccepting_;
    QSet<Connection*> connections_;       // every open connection
    QList<Connection*> waiting_;          // connections reading their request, oldest first
    QSet<Connection*> quitOnRelease_;     // the application quits once these are closed
    int maxConnections_ = 0;
    bool stopping_ = false;
};
