#include "service/tcp_server.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "facts/service_limits.h"
#include "service/platform.h"
#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

constexpr int kWriteWaitMs = 20000;
constexpr int kAcceptRetryMs = 100;
// Connections open at once, whatever the limit of open files.
constexpr int kMinConnections = 64;
constexpr int kMaxConnectionsCap = 1024;

// Half the descriptors for connections; the rest stays for threads (each
// holds a wake-up descriptor), data files, key indexes and databases.
int connectionsFor(int openFileLimit)
{
    if (openFileLimit < 0)
        return kMaxConnectionsCap;
    return qBound(kMinConnections, openFileLimit / 2, kMaxConnectionsCap);
}

// The request text of the first piece read: up to its first zero byte, one
// byte one character.
QString requestText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.constData(), int(qstrnlen(bytes.constData(), bytes.size())));
}

}  // namespace

TcpServer::TcpServer()
{
    qDebug().noquote() << "Constructor TcpServer";
    requestThreads_.setMaxThreadCount(kRequestThreads);
    requestThreads_.setExpiryTimeout(-1);  // kept: a new thread costs descriptors
    connect(this, &QTcpServer::acceptError, this, &TcpServer::onAcceptError);
}

TcpServer::~TcpServer()
{
    stopAndWait(60000);
    qDebug().noquote() << "Destructor TcpServer";
}

bool TcpServer::start()
{
    maxConnections_ = connectionsFor(openFileLimit());
    setListenBacklogSize(kListenBacklog);
    return listen(QHostAddress::LocalHost, kServicePort);
}

void TcpServer::incomingConnection(qintptr socketDescriptor)
{
    if (stopping_) {
        closeSocketDescriptor(socketDescriptor);
        return;
    }
    auto* socket = new QTcpSocket();
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        closeSocketDescriptor(socketDescriptor);
        delete socket;
        return;
    }
    if (sockets_.size() >= maxConnections_ && !dropOldestWaiting()) {
        // Every open connection is being answered: refuse this one.
        socket->abort();
        delete socket;
        return;
    }
    // Bytes beyond one request are never read: the buffer holds no more.
    socket->setReadBufferSize(kMaxRequestBytes);
    sockets_.insert(socket);
    waiting_.append(socket);
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { release(socket); });
    connect(socket, &QIODevice::readyRead, this, [this, socket] { readRequest(socket); });
    QTimer::singleShot(kIdleTimeoutMs, socket, [server = QPointer<TcpServer>(this), socket] {
        if (server && server->waiting_.contains(socket))
            server->release(socket);
    });
}

void TcpServer::readRequest(QTcpSocket* socket)
{
    if (!waiting_.removeOne(socket))
        return;  // the request has been read already
    const QString request = requestText(socket->read(kMaxRequestBytes));
    const QPointer<QTcpSocket> target(socket);
    requestThreads_.start([this, target, request] {
        Reply reply = dispatchRequest(request);
        const std::function<void()> followUp = std::move(reply.followUp);
        reply.followUp = nullptr;
        QMetaObject::invokeMethod(this, [this, target, reply] { deliver(target, reply); }, Qt::QueuedConnection);
        if (followUp) {
            // A validation keeps this thread for its whole run; the pool
            // may start another one meanwhile for short requests.
            requestThreads_.releaseThread();
            followUp();
            requestThreads_.reserveThread();
        }
    });
}

void TcpServer::deliver(const QPointer<QTcpSocket>& socket, const Reply& reply)
{
    if (!socket || !sockets_.contains(socket)) {
        // The client went away while its request was served.
        if (reply.quitAfterReply)
            QCoreApplication::quit();
        return;
    }
    if (reply.quitAfterReply)
        quitOnRelease_.insert(socket);
    if (!reply.text.isEmpty() && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(reply.text.toLatin1());
    // Closes once the reply is written; a client that does not take it
    // within the time-out is cut off.
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        release(socket);
    else
        QTimer::singleShot(kWriteWaitMs, socket, [server = QPointer<TcpServer>(this), socket = socket.data()] {
            if (server)
                server->release(socket);
        });
}

void TcpServer::release(QTcpSocket* socket)
{
    if (!sockets_.remove(socket))
        return;
    waiting_.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (quitOnRelease_.remove(socket))
        QCoreApplication::quit();
}

bool TcpServer::dropOldestWaiting()
{
    if (waiting_.isEmpty())
        return false;
    release(waiting_.first());
    return true;
}

void TcpServer::onAcceptError()
{
    // Out of descriptors (or another resource): the framework has paused
    // accepting. Free a descriptor held by a silent client and try again
    // shortly; connections meanwhile wait in the listen queue.
    qWarning().noquote() << "TcpServer: accept failed," << errorString();
    dropOldestWaiting();
    QTimer::singleShot(kAcceptRetryMs, this, [this] {
        if (!stopping_)
            resumeAccepting();
    });
}

bool TcpServer::stopAndWait(int timeoutMs)
{
    stopping_ = true;
    close();
    ProcessRegistry::instance().requestShutdown();
    const QList<QTcpSocket*> open(sockets_.cbegin(), sockets_.cend());
    for (QTcpSocket* socket : open) {
        socket->disconnect(this);
        delete socket;
    }
    sockets_.clear();
    waiting_.clear();
    quitOnRelease_.clear();
    // Running validations see the shutdown at their next line and roll back.
    return requestThreads_.waitForDone(timeoutMs);
}
