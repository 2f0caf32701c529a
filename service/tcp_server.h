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

#include "service/reply.h"

class Connection;

class TcpServer : public QTcpServer {
    Q_OBJECT
public:
    // Pending connections the system may queue before they are accepted.
    static constexpr int kListenBacklog = 1024;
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

    // Connections open at once; beyond this the oldest silent one is closed
    // (or, when none is silent, the new one). Derived from the limit of
    // open files so that threads and validations keep descriptors to spare.
    int maxConnections() const { return maxConnections_; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void dispatch(Connection* connection, const QByteArray& request);
    void deliver(const QPointer<Connection>& connection, const Reply& reply);
    void release(Connection* connection);
    bool dropOldestWaiting();
    void onAcceptError();

    QThreadPool requestThreads_;
    QSet<Connection*> connections_;       // every open connection
    QList<Connection*> waiting_;          // connections reading their request, oldest first
    QSet<Connection*> quitOnRelease_;     // the application quits once these are closed
    int maxConnections_ = 0;
    bool stopping_ = false;
};
