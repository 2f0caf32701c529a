#include "service/tcp_server.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>

#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

constexpr int kMaxRequestBytes = 6144;
constexpr int kReadWaitMs = 20000;
constexpr int kWriteWaitMs = 20000;
constexpr int kDisconnectWaitMs = 5000;

// Waits for the request's first bytes, in short slices so that a silent
// client does not hold up the service's shutdown.
void waitForRequest(QTcpSocket& socket)
{
    QDeadlineTimer deadline(kReadWaitMs);
    while (!deadline.hasExpired() && !ProcessRegistry::instance().shuttingDown()) {
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(100))
            return;
        if (socket.state() != QAbstractSocket::ConnectedState)
            return;
    }
}

}  // namespace

RequestThread::RequestThread(qintptr socketDescriptor, QObject* parent)
    : QThread(parent), socketDescriptor_(socketDescriptor)
{
}

void RequestThread::run()
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(socketDescriptor_)) {
        emit error(socket.error());
        return;
    }
    waitForRequest(socket);
    const QByteArray bytes = socket.read(kMaxRequestBytes);
    // The request ends at its first zero byte; one byte is one character.
    const QString request = QString::fromLatin1(bytes.constData(), int(qstrnlen(bytes.constData(), bytes.size())));

    const Reply reply = dispatchRequest(request);
    if (!reply.text.isEmpty()) {
        socket.write(reply.text.toLatin1());
        socket.waitForBytesWritten(kWriteWaitMs);
    }
    socket.disconnectFromHost();
    if (socket.state() == QAbstractSocket::ConnectedState)
        socket.waitForDisconnected(kDisconnectWaitMs);
    if (reply.afterClose)
        reply.afterClose();
}

TcpServer::TcpServer()
{
    qDebug().noquote() << "Constructor TcpServer";
}

TcpServer::~TcpServer()
{
    stopAndWait(60000);
    qDebug().noquote() << "Destructor TcpServer";
}

bool TcpServer::start()
{
    return listen(QHostAddress::LocalHost, kPort);
}

bool TcpServer::stopAndWait(int timeoutMs)
{
    close();
    ProcessRegistry::instance().requestShutdown();
    QDeadlineTimer deadline(timeoutMs);
    bool allEnded = true;
    for (const QPointer<RequestThread>& thread : threads_) {
        if (thread && !thread->wait(deadline))
            allEnded = false;
    }
    return allEnded;
}

void TcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto* thread = new RequestThread(socketDescriptor, this);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    threads_.removeAll(nullptr);
    threads_.append(thread);
    thread->start(QThread::InheritPriority);
}
