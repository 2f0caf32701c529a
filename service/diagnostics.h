#pragma once
// Diagnostics that never hold up the work. Every debug line goes onto a
// bounded queue that a thread of its own writes to standard error; a
// validation or a request thread only appends to the queue. When whoever
// reads standard error does not keep up (or never reads it, as a parent
// that captures the output but leaves the pipe alone), the queue fills and
// further lines are dropped and counted; once the sink takes text again, one
// line says how many were dropped. The texts themselves are unchanged.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DiagnosticsQueue {
public:
    // `write` hands text to the sink and may block for as long as the sink
    // does; it is called on the queue's thread only. At most `capacityBytes`
    // of text wait at once.
    DiagnosticsQueue(std::function<void(const QByteArray&)> write, qsizetype capacityBytes);
    // Ends the thread after what is queued is written, waiting for it
    // without limit; a queue whose sink may block for ever is never
    // destroyed (see installDiagnostics()).
    ~DiagnosticsQueue();
    DiagnosticsQueue(const DiagnosticsQueue&) = delete;
    DiagnosticsQueue& operator=(const DiagnosticsQueue&) = delete;

    // Queues one line (its line end included). Never blocks on the sink:
    // when the line does not fit, it is dropped and counted.
    void post(const QByteArray& line);
    // Waits up to `timeoutMs` until every line posted so far, and the note
    // of any lines dropped so far, has been written. False when the sink
    // did not take it all in time.
    bool flush(int timeoutMs);
    // Lines dropped since the queue was made.
    qint64 droppedTotal();

    // The line that tells how many lines were dropped.
    static QByteArray droppedNote(qint64 lines);

private:
    void drain();

    std::function<void(const QByteArray&)> write_;
    const qsizetype capacity_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable written_;
    std::deque<QByteArray> lines_;
    qsizetype queuedBytes_ = 0;
    qint64 droppedSinceNote_ = 0;
    qint64 droppedTotal_ = 0;
    quint64 postedCount_ = 0;   // lines queued
    quint64 writtenCount_ = 0;  // of those, written to the sink
    bool writing_ = false;      // the thread is handing text to the sink
    bool ending_ = false;
    std::thread thread_;
};

// Sends every debug message of the process through one queue that writes
// to standard error (lines formatted as the framework formats them).
// Called once, early in main; the queue lives until the process ends.
void installDiagnostics();
// Waits up to `timeoutMs` for the queue to reach standard error; true when
// it did (or nothing was installed).
bool flushDiagnostics(int timeoutMs);
