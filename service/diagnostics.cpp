#include "service/diagnostics.h"

#include <QtGlobal>
#include <chrono>
#include <cstdio>

namespace {

// Enough for bursts of thousands of lines; a reader that never comes costs
// no more than this.
constexpr qsizetype kQueueBytes = 1024 * 1024;

DiagnosticsQueue* installedQueue = nullptr;

void writeToStandardError(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

void queueMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    line += '\n';
    if (type == QtFatalMsg) {
        // The process aborts right after: what is queued goes first, as far
        // as the sink takes it.
        installedQueue->flush(2000);
        writeToStandardError(line);
        return;
    }
    installedQueue->post(line);
}

}  // namespace

DiagnosticsQueue::DiagnosticsQueue(std::function<void(const QByteArray&)> write, qsizetype capacityBytes)
    : write_(std::move(write)), capacity_(capacityBytes), thread_([this] { drain(); })
{
}

DiagnosticsQueue::~DiagnosticsQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    posted_.notify_one();
    thread_.join();
}

QByteArray DiagnosticsQueue::droppedNote(qint64 lines)
{
    return QByteArrayLiteral("Diagnostics: ") + QByteArray::number(lines)
         + QByteArrayLiteral(" lines dropped: standard error was not read in time\n");
}

void DiagnosticsQueue::post(const QByteArray& line)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queuedBytes_ + line.size() > capacity_) {
            ++droppedSinceNote_;
            ++droppedTotal_;
        } else {
            lines_.push_back(line);
            queuedBytes_ += line.size();
            ++postedCount_;
        }
    }
    posted_.notify_one();
}

bool DiagnosticsQueue::flush(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const quint64 target = postedCount_;
    return written_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return writtenCount_ >= target && droppedSinceNote_ == 0 && !writing_;
    });
}

qint64 DiagnosticsQueue::droppedTotal()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedTotal_;
}

void DiagnosticsQueue::drain()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        posted_.wait(lock, [&] { return ending_ || !lines_.empty() || droppedSinceNote_ > 0; });
        if (lines_.empty() && droppedSinceNote_ == 0)
            return;  // ending, and everything is written
        // Everything queued goes out in one piece. Lines are dropped only
        // while the queue is full, so those dropped so far came after all
        // of these: their note follows them.
        QByteArray text;
        text.reserve(queuedBytes_);
        for (const QByteArray& line : lines_)
            text += line;
        const quint64 lines = quint64(lines_.size());
        lines_.clear();
        queuedBytes_ = 0;
        const qint64 dropped = droppedSinceNote_;
        droppedSinceNote_ = 0;
        writing_ = true;
        lock.unlock();
        if (!text.isEmpty())
            write_(text);
        if (dropped > 0)
            write_(droppedNote(dropped));
        lock.lock();
        writtenCount_ += lines;
        writing_ = false;
        written_.notify_all();
    }
}

void installDiagnostics()
{
    if (installedQueue)
        return;
    // Never destroyed: at exit its thread may still wait on a sink that
    // nobody reads, and the process must end all the same.
    installedQueue = new DiagnosticsQueue(writeToStandardError, kQueueBytes);
    qInstallMessageHandler(queueMessage);
}

bool flushDiagnostics(int timeoutMs)
{
    return !installedQueue || installedQueue->flush(timeoutMs);
}
