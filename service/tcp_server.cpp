#include "service/tcp_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QTimer>

#include "facts/service_limits.h"
#include "service/commands.h"
#include "service/connection.h"
#include "service/platform.h"
#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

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

// The request text: up to its first zero byte, one byte one character.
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
    if (!listen(QHostAddress::LocalHost, kServicePort))
        return false;
    acceptedValidations().start();
    return true;
}

void TcpServer::incomingConnection(qintptr socketDescriptor)
{
    if (stopping_ || (connections_.size() >= maxConnections_ && !dropOldestWaiting())) {
        // Stopping, or every open connection is being answered: refuse this one.
        closeSocketDescriptor(socketDescriptor);
        return;
    }
    auto* connection = new Connection(socketDescriptor, this);
    if (!connection->ok()) {
        delete connection;
        return;
    }
    connections_.insert(connection);
    waiting_.append(connection);
    connect(connection, &Connection::requestRead, this,
            [this, connection](const QByteArray& request) { dispatch(connection, request); });
    connect(connection, &Connection::closed, this, [this, connection] { release(connection); });
}

void TcpServer::dispatch(Connection* connection, const QByteArray& request)
{
    waiting_.removeOne(connection);
    const QString text = requestText(request);
    const QPointer<Connection> target(connection);
    requestThreads_.start([this, target, text] {
        const Reply reply = dispatchRequest(text);
        QMetaObject::invokeMethod(this, [this, target, reply] { deliver(target, reply); }, Qt::QueuedConnection);
    });
}

void TcpServer::deliver(const QPointer<Connection>& connection, const Reply& reply)
{
    if (!connection || !connections_.contains(connection)) {
        // The client went away while its request was served.
        if (reply.quitAfterReply)
            QCoreApplication::quit();
        return;
    }
    if (reply.quitAfterReply)
        quitOnRelease_.insert(connection);
    // Closes once the reply is written (see Connection).
    connection->reply(reply.text.toLatin1());
}

void TcpServer::release(Connection* connection)
{
    if (!connections_.remove(connection))
        return;
    waiting_.removeOne(connection);
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
    if (quitOnRelease_.remove(connection))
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
    const QList<Connection*> open(connections_.cbegin(), connections_.cend());
    for (Connection* connection : open) {
        connection->disconnect(this);
        delete connection;
    }
    connections_.clear();
    waiting_.clear();
    quitOnRelease_.clear();
    // Waiting validations are dropped; the running one sees the shutdown at
    // its next block and rolls back.
    const QDeadlineTimer deadline(timeoutMs);
    const bool runsEnded = acceptedValidations().stop(int(deadline.remainingTime()));
    return requestThreads_.waitForDone(int(deadline.remainingTime())) && runsEnded;
}
