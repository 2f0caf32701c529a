#pragma once
// Validations accepted and waiting for their run, in the order they were
// accepted, and the one thread that runs them one after another. Runs write
// into one database file, which takes one writing transaction at a time, so
// a second runner would only wait for the first. A waiting validation holds
// no thread and no file, only its decoded request; the queue is bounded so
// that its memory is.

#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

class QThread;

// One accepted validation. Destroying it without run() drops it.
class QueuedValidation {
public:
    virtual ~QueuedValidation() = default;
    // Runs the whole validation on the calling thread.
    virtual void run() = 0;
};

class ValidationQueue {
public:
    // Up to `capacity` validations accepted and not yet ended (waiting or
    // running).
    explicit ValidationQueue(int capacity);
    // Stops (see stop()) and waits for the running validation.
    ~ValidationQueue();
    ValidationQueue(const ValidationQueue&) = delete;
    ValidationQueue& operator=(const ValidationQueue&) = delete;

    // Takes a place for a validation about to be set up; false when the
    // queue is full or stopped.
    bool reservePlace();
    // Gives back a place whose validation was not accepted.
    void releasePlace();
    // Queues a validation in the place taken for it; it runs after those
    // queued before it.
    void enqueue(const QString& number, std::unique_ptr<QueuedValidation> validation);
    // Drops validation `number` if it is still waiting; true when it was.
    bool dropWaiting(const QString& number);
    int waiting() const;

    // Starts the runner thread and takes validations again.
    void start();
    // Takes no more validations, drops every waiting one and waits up to
    // `timeoutMs` (-1: for ever) for the running one, whose caller asks it
    // to stop. True when the runner has ended.
    bool stop(int timeoutMs);

private:
    using Entry = std::pair<QString, std::unique_ptr<QueuedValidation>>;

    void runAll();

    const int capacity_;
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Entry> waiting_;
    int places_ = 0;          // validations accepted and not ended, and places reserved
    bool stopped_ = false;
    QThread* runner_ = nullptr;
};
