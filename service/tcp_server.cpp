#include "service/tcp_server.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>
#include <QWaitCondition>

#include "service/platform.h"
#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

constexpr int kMaxRequestBytes = 6144;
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

// Holds a follow-up thread until its connection is closed: then the work
// runs, or is dropped when the service stops first.
class FollowUpGate {
public:
    void open(bool run)
    {
        QMutexLocker locker(&mutex_);
        state_ = run ? State::Run : State::Drop;
        opened_.wakeAll();
    }
    // Blocks until open() and returns whether the work is to run.
    bool waitUntilOpen()
    {
        QMutexLocker locker(&mutex_);
        while (state_ == State::Closed)
            opened_.wait(&mutex_);
        return state_ == State::Run;
    }

private:
    enum class State { Closed, Run, Drop };
    QMutex mutex_;
    QWaitCondition opened_;
    State state_ = State::Closed;
};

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
    return listen(QHostAddress::LocalHost, kPort);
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
        const Reply reply = dispatchRequest(request);
        QMetaObject::invokeMethod(this, [this, target, reply] { deliver(target, reply); }, Qt::QueuedConnection);
    });
}

void TcpServer::deliver(const QPointer<QTcpSocket>& socket, const Reply& reply)
{
    const bool open = socket && sockets_.contains(socket);
    // The thread for the work after the reply is started before the reply
    // goes out, so that the work begins the moment the connection closes.
    std::shared_ptr<FollowUpGate> gate;
    if (reply.afterClose) {
        gate = startFollowUp(reply.afterClose);
        if (!gate) {
            // Out of threads: the reply would promise work that cannot be
            // done, so the connection closes without one.
            if (open)
                release(socket);
            return;
        }
    }
    if (!open) {
        // The client went away while its request was served; the work that
        // follows the reply is still done (a validation has its number).
        if (gate)
            gate->open(true);
        return;
    }
    if (gate)
        gates_.insert(socket, gate);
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
    if (const std::shared_ptr<FollowUpGate> gate = gates_.take(socket))
        gate->open(true);
}

bool TcpServer::dropOldestWaiting()
{
    if (waiting_.isEmpty())
        return false;
    release(waiting_.first());
    return true;
}

std::shared_ptr<FollowUpGate> TcpServer::startFollowUp(const std::function<void()>& work)
{
    if (stopping_)
        return nullptr;  // dropping the work lets it clean up after itself
    auto gate = std::make_shared<FollowUpGate>();
    auto pending = std::make_shared<std::function<void()>>(work);
    QThread* thread = QThread::create([gate, pending] {
        if (gate->waitUntilOpen())
            (*pending)();
        *pending = nullptr;  // a dropped validation cleans up here, on this thread
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    if (!thread->isRunning() && !thread->isFinished()) {
        qWarning().noquote() << "TcpServer: no thread for the work after a reply";
        delete thread;
        return nullptr;
    }
    followUps_.removeAll(nullptr);
    followUps_.append(thread);
    return gate;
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
    // Work still waiting for its reply to go out is dropped (a validation
    // then forgets itself); the sockets close.
    for (const std::shared_ptr<FollowUpGate>& gate : std::as_const(gates_))
        gate->open(false);
    gates_.clear();
    const QList<QTcpSocket*> open(sockets_.cbegin(), sockets_.cend());
    for (QTcpSocket* socket : open) {
        socket->disconnect(this);
        delete socket;
    }
    sockets_.clear();
    waiting_.clear();
    QDeadlineTimer deadline(timeoutMs);
    bool allEnded = requestThreads_.waitForDone(int(qMax<qint64>(0, deadline.remainingTime())));
    for (const QPointer<QThread>& thread : followUps_) {
        if (thread && !thread->wait(deadline))
            allEnded = false;
    }
    return allEnded;
}
