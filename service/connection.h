#pragma once
// One client connection, served on the thread that created it over its
// native socket (see service/platform.h for why not through a socket
// object). It reads one request whole, hands it over, writes the reply and
// closes gracefully.
//
// Reading ends when the request is whole by its form (isWholeRequest), when
// the client ends its sending side, or when nothing more has arrived for
// kQuietMs. Only the first kMaxRequestBytes are kept; what follows them is
// read and dropped (bounded by kMaxDroppedBytes and kDropMs) before the
// request is handed over, so that closing never meets unread bytes, which
// would reset the connection. A connection that sends nothing within
// kIdleTimeoutMs is closed without a reply.
//
// Closing: the reply is written (the client has kWriteWaitMs to take it),
// the sending side is ended, and whatever the client still sends is dropped
// until it closes its side too, or for kLingerMs at most.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include "facts/service_limits.h"

class QSocketNotifier;

class Connection : public QObject {
    Q_OBJECT
public:
    // How long a connection may stay silent before it is closed.
    static constexpr int kIdleTimeoutMs = 3000;
    // How long after its last byte a request that is not whole by its form
    // is taken as it is.
    static constexpr int kQuietMs = 250;
    // Bytes beyond the request, and the time from the first of them, that
    // are read and dropped at most.
    static constexpr qint64 kMaxDroppedBytes = 1 << 20;
    static constexpr int kDropMs = 2000;
    static constexpr int kWriteWaitMs = 20000;
    static constexpr int kLingerMs = 2000;

    // Takes over `descriptor`, a connected TCP socket, and starts reading.
    // Check ok() before using it.
    explicit Connection(qintptr descriptor, QObject* parent = nullptr);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False when the socket could not be set up; it is closed then.
    bool ok() const { return state_ != State::Closed; }
    // True until the request has been handed over.
    bool readingRequest() const { return state_ == State::Reading; }

    // Writes `bytes` and closes as described above; empty bytes close
    // without a reply. Does nothing once the connection is closed.
    void reply(const QByteArray& bytes);
    // Closes at once, without a reply.
    void abort();

signals:
    // The request, whole, as received: at most kMaxRequestBytes bytes.
    void requestRead(const QByteArray& request);
    // The connection is closed; the object may be deleted.
    void closed();

private:
    enum class State { Reading, Answering, Writing, Lingering, Closed };

    void onReadable();
    void onWritable();
    void onTimeout();
    // Reads what is there. False when the connection broke and is closed.
    bool readAvailable();
    // Keeps up to kMaxRequestBytes of the request; counts and drops the rest.
    void take(const char* bytes, qint64 size);
    void handOver();
    void writePending();
    void endSending();
    void closeNow();

    qintptr descriptor_;
    State state_ = State::Reading;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    QTimer timer_;                  // what it waits for depends on the state
    QByteArray request_;
    qint64 dropped_ = 0;            // bytes read and dropped
    QDeadlineTimer dropDeadline_;   // from the first dropped byte of the request
    bool peerEnded_ = false;        // the client has ended its sending side
    QByteArray pending_;            // reply bytes still to write
};
