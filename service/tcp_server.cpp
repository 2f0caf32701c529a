#include "service/tcp_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>

#include "facts/service_limits.h"
#include "service/commands.h"
#include "service/connection.h"
#include "service/platform.h"
#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

constexpr int kAcceptRetryMs = 100;
// Connections accepted at one go, so that the ones already open keep being
// served during a burst.
constexpr int kAcceptsPerTurn = 1024;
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
    resumeAccepting_.setSingleShot(true);
    connect(&resumeAccepting_, &QTimer::timeout, this, [this] {
        if (acceptable_ && !stopping_)
            acceptable_->setEnabled(true);
    });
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
    // Connections are accepted here, one at a time, so that accepting can
    // wait while every open connection is busy.
    QTcpServer::pauseAccepting();
    acceptable_ = new QSocketNotifier(socketDescriptor(), QSocketNotifier::Read, this);
    connect(acceptable_, &QSocketNotifier::activated, this, &TcpServer::acceptPending);
    acceptedValidations().start();
    return true;
}

void TcpServer::incomingConnection(qintptr socketDescriptor)
{
    // Not reached while acceptPending() accepts.
    addConnection(socketDescriptor);
}

void TcpServer::acceptPending()
{
    for (int accepted = 0; accepted < kAcceptsPerTurn && !stopping_; ++accepted) {
        if (connections_.size() >= maxConnections_ && !makeRoom())
            return;
        const qint64 descriptor = acceptConnection(socketDescriptor());
        if (descriptor == kWouldBlock)
            return;
        if (descriptor == kSocketFailed) {
            // Out of descriptors (or another resource): connections wait in
            // the listen queue until one is free.
            qWarning().noquote() << "TcpServer: accept failed";
            pauseAccepting(kAcceptRetryMs);
            return;
        }
        addConnection(qintptr(descriptor));
    }
}

void TcpServer::addConnection(qintptr descriptor)
{
    if (stopping_) {
        closeSocketDescriptor(descriptor);
        return;
    }
    auto* connection = new Connection(descriptor, this);
    if (!connection->ok()) {
        delete connection;
        return;
    }
    connections_.insert(connection);
    waiting_.append(connection);
    connect(connection, &Connection::requestRead, this,
            [this, connection](const QByteArray& request) { dispatch(connection, request); });
    connect(connection, &Connection::closed, this, [this, connection] { release(connection); });
    // Whatever has already arrived is read now.
    connection->readNow();
}

bool TcpServer::makeRoom()
{
    qint64 soonest = -1;  // ms until the first silent connection may give way
    const QList<Connection*> reading = waiting_;  // oldest first
    for (Connection* connection : reading) {
        if (!connection->silent())
            continue;
        connection->readNow();  // first what it may have sent meanwhile
        if (!connections_.contains(connection))
            return true;  // it has closed
        if (!connection->silent())
            continue;
        const qint64 wait = kSilentGivesWayMs - connection->age();
        if (wait <= 0) {
            release(connection);
            return true;
        }
        soonest = soonest < 0 ? wait : qMin(soonest, wait);
    }
    pauseAccepting(int(soonest));
    return false;
}

void TcpServer::pauseAccepting(int resumeAfterMs)
{
    if (acceptable_)
        acceptable_->setEnabled(false);
    if (resumeAfterMs >= 0)
        resumeAccepting_.start(resumeAfterMs);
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
    if (acceptable_ && !stopping_)
        acceptable_->setEnabled(true);  // room for a connection that waits
    if (quitOnRelease_.remove(connection))
        QCoreApplication::quit();
}

bool TcpServer::stopAndWait(int timeoutMs)
{
    stopping_ = true;
    resumeAccepting_.stop();
    delete acceptable_;
    acceptable_ = nullptr;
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
