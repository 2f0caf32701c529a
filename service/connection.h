#pragma once
// One client connection, served on the thread that created it over its
// native socket (see service/platform.h for why not through a socket
// object). It reads one request whole, hands it over, writes the reply and
// closes gracefully.
//
// Reading ends when the request is whole by its form (isWholeRequest), when
// the client ends its sending side, or when nothing more has arrived for
// quietMs. A request that ends in a number is never whole by its form: its
// last digit may still be on its way. Only the first kMaxRequestBytes are
// kept; what follows them is read and dropped (bounded by kMaxDroppedBytes
// and dropMs) before the request is handed over, so that closing never
// meets unread bytes, which would reset the connection. A connection that
// sends nothing within idleMs, or whose request has not arrived whole
// within requestMs of its start, is closed without a reply.
//
// Closing: the reply is written (the client has writeWaitMs to take it),
// the sending side is ended, and whatever the client still sends is dropped
// until it closes its side too, or for lingerMs at most.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "facts/service_limits.h"

class QSocketNotifier;

// The times a connection waits for, in milliseconds.
struct ConnectionTimes {
    // How long a connection may stay silent before it is closed.
    int idleMs = 3000;
    // How long after its last byte a request that is not whole by its form
    // is taken as it is. It covers a client's request sent in two writes:
    // on the loopback a second small write waits, under Nagle's algorithm,
    // for the acknowledgement of the first, which the receiver may delay by
    // 40 ms or more (bench/README.md has the measurement).
    int quietMs = 100;
    // How long a request may take to arrive, from the connection's start,
    // however it trickles in.
    int requestMs = 10000;
    // How long bytes beyond the request are read and dropped, from the first of them.
    int dropMs = 2000;
    // How long the client has to take its reply.
    int writeWaitMs = 20000;
    // How long the client has to close its side after the reply.
    int lingerMs = 2000;
};

class Connection : public QObject {
    Q_OBJECT
public:
    // Bytes beyond the request that are read and dropped at most.
    static constexpr qint64 kMaxDroppedBytes = 1 << 20;

    // Takes over `descriptor`, a connected TCP socket, and starts reading.
    // Check ok() before using it.
    explicit Connection(qintptr descriptor, QObject* parent = nullptr, const ConnectionTimes& times = ConnectionTimes());
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False when the socket could not be set up; it is closed then.
    bool ok() const { return state_ != State::Closed; }
    // True until the request has been handed over.
    bool readingRequest() const { return state_ == State::Reading; }
    // True while reading and nothing at all has arrived.
    bool silent() const { return state_ == State::Reading && request_.isEmpty() && dropped_ == 0 && !peerEnded_; }
    // How long ago the connection started, in milliseconds.
    qint64 age() const { return started_.elapsed(); }
    // Reads at once what has arrived, as a readable socket would be read
    // (the request may be handed over, or the connection close).
    void readNow() { onReadable(); }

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
    // Waits for more of the request: the quiet time, bounded by the
    // request's deadline and the time left for dropping.
    void waitForMore();
    void writePending();
    void endSending();
    void closeNow();

    qintptr descriptor_;
    State state_ = State::Reading;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    ConnectionTimes times_;
    QElapsedTimer started_;
    QDeadlineTimer requestDeadline_;  // from the start, for the whole request
    QTimer timer_;                  // what it waits for depends on the state
    QByteArray request_;
    qint64 dropped_ = 0;            // bytes read and dropped
    QDeadlineTimer dropDeadline_;   // from the first dropped byte of the request
    bool peerEnded_ = false;        // the client has ended its sending side
    bool quietWait_ = false;        // the timer waits for the quiet time, not the deadline
    QByteArray pending_;            // reply bytes still to write
};
