/*
 * Serves one client over a native non-blocking socket as a state machine. Reading collects bytes
 * through take() and emits requestRead; Answering waits for reply(); Writing sends pending_
 * through a write notifier; Lingering drops what the client still sends after the sending side is
 * shut. One single-shot timer serves every state: each transition restarts or stops it, and
 * onTimeout() reads state_ to learn what expired. closeNow() goes through abort() and then emits
 * closed().
 */
#include "service/connection.h"

#include <QSocketNotifier>

#include "service/platform.h"
#include "service/protocol.h"

Connection::Connection(qintptr descriptor, QObject* parent, const ConnectionTimes& times)
    : QObject(parent), descriptor_(descriptor), times_(times)
{
    started_.start();
    requestDeadline_.setRemainingTime(times_.requestMs);
    // When the socket cannot be made non-blocking it is closed here and ok() turns false; no
    // notifier or timer is set up, so later calls return early.
    if (!setNonBlocking(descriptor_)) {
        closeSocketDescriptor(descriptor_);
        state_ = State::Closed;
        return;
    }
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Connection::onTimeout);
    readable_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &Connection::onReadable);
    // The first wait is the shorter of the idle and request times, 3000 ms with the defaults; if
    // nothing arrives, onTimeout() closes because request_ is empty.
    timer_.start(qMin(times_.idleMs, times_.requestMs));
}

Connection::~Connection()
{
    // abort() has already closed the descriptor and scheduled the notifiers for deletion.
    if (state_ == State::Closed)
        return;
    state_ = State::Closed;
    delete readable_;
    delete writable_;
    closeSocketDescriptor(descriptor_);
}

void Connection::reply(const QByteArray& bytes)
{
    if (state_ == State::Closed)
        return;
    state_ = State::Writing;
    pending_ = bytes;
    // Empty bytes skip the write loop, and endSending() then closes without a reply.
    timer_.start(times_.writeWaitMs);
    writePending();
}

void Connection::abort()
{
    if (state_ == State::Closed)
        return;
    state_ = State::Closed;
    timer_.stop();
    // The notifiers may be the ones whose signal is being handled.
    for (QSocketNotifier* notifier : {readable_, writable_}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    readable_ = writable_ = nullptr;
    closeSocketDescriptor(descriptor_);
}

void Connection::closeNow()
{
    if (state_ == State::Closed)
        return;
    abort();
    emit closed();
}

bool Connection::readAvailable()
{
    char buffer[16384];
    // Once kMaxDroppedBytes are dropped, reading stops and the rest stays unread.
    while (dropped_ < kMaxDroppedBytes) {
        const qint64 n = receiveSome(descriptor_, buffer, sizeof buffer);
        if (n == kWouldBlock)
            return true;
        if (n == 0) {
            peerEnded_ = true;
            readable_->setEnabled(false);  // the end of the stream stays readable
            return true;
        }
        if (n < 0) {
            closeNow();
            return false;
        }
        take(buffer, n);
    }
    return true;
}

void Connection::take(const char* bytes, qint64 size)
{
    qint64 kept = 0;
    if (state_ == State::Reading) {
        // Bytes past kMaxRequestBytes, and every byte outside Reading, are dropped. With 100 bytes
        // of room and 300 received, 100 are kept and 200 dropped.
        kept = qMin(size, qint64(kMaxRequestBytes) - request_.size());
        request_.append(bytes, kept);
    }
    if (size > kept) {
        // The drop deadline starts only at the first dropped byte.
        if (dropped_ == 0)
            dropDeadline_.setRemainingTime(times_.dropMs);
        dropped_ += size - kept;
    }
}

void Connection::onReadable()
{
    if (!readAvailable())
        return;
    const bool droppedEnough = dropped_ >= kMaxDroppedBytes;
    switch (state_) {
    case State::Reading:
        // Once bytes were dropped, the form is not checked. Hand-over then waits for the drop
        // deadline or limit, so the excess is drained before the reply.
        if (peerEnded_ || droppedEnough || (dropped_ > 0 && dropDeadline_.hasExpired())
            || (dropped_ == 0 && isWholeRequest(request_))) {
            handOver();
        } else if (!request_.isEmpty()) {
            // While nothing has arrived, the idle timer started earlier keeps running.
            waitForMore();
        }
        break;
    case State::Answering:
    case State::Writing:
        if (droppedEnough && readable_)
            readable_->setEnabled(false);  // a close may now reset the connection
        break;
    case State::Lingering:
        if (peerEnded_ || droppedEnough)
            closeNow();
        break;
    case State::Closed:
        break;
    }
}

void Connection::waitForMore()
{
    // quietWait_ is true only when the request deadline does not cut the quiet time. With 40 ms
    // left, the wait is 40 ms and the timeout closes instead of handing over.
    qint64 wait = qMin<qint64>(times_.quietMs, requestDeadline_.remainingTime());
    quietWait_ = wait == times_.quietMs;
    if (dropped_ > 0)
        wait = qMin<qint64>(wait, dropDeadline_.remainingTime());
    timer_.start(int(wait));
}

void Connection::handOver()
{
    // No deadline holds while the reply is prepared.
    state_ = State::Answering;
    timer_.stop();
    emit requestRead(request_);
}

void Connection::onTimeout()
{
    switch (state_) {
    case State::Reading:
        // The kept part of a request cut at its length is whole, and so is
        // one after which nothing more came for the quiet time. A request
        // still trickling in at its deadline, or nothing at all, is not.
        if (!request_.isEmpty() && (dropped_ > 0 || quietWait_))
            handOver();
        else
            closeNow();
        break;
    case State::Writing:    // the client does not take its reply
    case State::Lingering:  // nor does it close
        closeNow();
        break;
    case State::Answering:
    case State::Closed:
        break;
    }
}

void Connection::onWritable()
{
    writePending();
}

void Connection::writePending()
{
    while (!pending_.isEmpty()) {
        const qint64 n = sendSome(descriptor_, pending_.constData(), pending_.size());
        // A zero return is treated as a full buffer. The write notifier is created once, then
        // re-enabled to resume.
        if (n == kWouldBlock || n == 0) {
            if (!writable_) {
                writable_ = new QSocketNotifier(descriptor_, QSocketNotifier::Write, this);
                connect(writable_, &QSocketNotifier::activated, this, &Connection::onWritable);
            }
            writable_->setEnabled(true);
            return;
        }
        if (n < 0) {
            closeNow();
            return;
        }
        pending_.remove(0, n);
    }
    if (writable_)
        writable_->setEnabled(false);
    endSending();
}

void Connection::endSending()
{
    // A client that has already ended its side has nothing left to drain, so the connection closes
    // at once.
    if (peerEnded_) {
        closeNow();
        return;
    }
    // Reading resumes here so that client bytes are dropped until it closes or lingerMs passes.
    shutdownSending(descriptor_);
    state_ = State::Lingering;
    if (readable_)
        readable_->setEnabled(true);
    timer_.start(times_.lingerMs);
}
