#pragma once
// The listener: 127.0.0.1:1978, one RequestThread per accepted connection.

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// Serves one connection on a thread of its own: reads one request, writes
// the reply, closes, then does the reply's follow-up work: a validation
// ("130") runs to its end on this thread.
class RequestThread : public QThread {
    Q_OBJECT
public:
    RequestThread(qintptr socketDescriptor, QObject* parent);

signals:
    void error(QTcpSocket::SocketError socketError);

protected:
    void run() override;

private:
    qintptr socketDescriptor_;
};

class TcpServer : public QTcpServer {
    Q_OBJECT
public:
    static constexpr quint16 kPort = 1978;

    TcpServer();
    ~TcpServer() override;

    // Listens on the loopback address, port 1978.
    bool start();
    // Stops accepting, asks running validations to roll back and waits up
    // to `timeoutMs` for every request thread. True when all have ended, so
    // that no thread object is destroyed while its thread runs.
    bool stopAndWait(int timeoutMs);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QList<QPointer<RequestThread>> threads_;
};
