#pragma once
// The listener: 127.0.0.1:1978, one request per connection.
//
// Connections are read on the thread that owns the server (the main
// thread): the request is what arrives in one piece, at most 6144 bytes. A
// connection that sends nothing within a few seconds is closed without a
// reply. Complete requests are dispatched on a small pool of request
// threads; the reply is written back on the main thread. A validation runs
// on the request thread that set it up, begun as its reply is handed over;
// the pool grows by one thread while it runs, so short requests never wait
// for it (validations themselves are capped, see kMaxValidations). Only
// the main thread touches sockets.

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QThreadPool>

#include "service/reply.h"

class QTcpSocket;

class TcpServer : public QTcpServer {
    Q_OBJECT
public:
    // Pending connections the system may queue before they are accepted.
    static constexpr int kListenBacklog = 1024;
    // How long a connection may stay silent before it is closed.
    static constexpr int kIdleTimeoutMs = 3000;
    // Threads that dispatch requests, not counting those that run a
    // validation.
    static constexpr int kRequestThreads = 4;

    TcpServer();
    ~TcpServer() override;

    // Listens on the loopback address, port 1978.
    bool start();
    // Stops accepting, closes every connection, asks running validations to
    // roll back and waits up to `timeoutMs` for every request thread. True when all
    // have ended, so that nothing is destroyed while a thread still runs.
    bool stopAndWait(int timeoutMs);

    // Connections open at once; beyond this the oldest silent one is closed
    // (or, when none is silent, the new one). Derived from the limit of
    // open files so that threads and validations keep descriptors to spare.
    int maxConnections() const { return maxConnections_; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void readRequest(QTcpSocket* socket);
    void deliver(const QPointer<QTcpSocket>& socket, const Reply& reply);
    void release(QTcpSocket* socket);
    bool dropOldestWaiting();
    void onAcceptError();

    QThreadPool requestThreads_;
    QSet<QTcpSocket*> sockets_;      // every open connection
    QList<QTcpSocket*> waiting_;     // connections waiting for their request, oldest first
    QSet<QTcpSocket*> quitOnRelease_;  // the application quits once these are closed
    int maxConnections_ = 0;
    bool stopping_ = false;
};
