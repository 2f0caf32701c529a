/*
 * Keeps accepted validations in a first-in, first-out deque under one mutex and runs them one at a
 * time on a single runner thread. A caller first reserves a place, then either enqueues the
 * validation in it or releases it. places_ counts places that are reserved, waiting or running, so
 * capacity_ bounds all three together. runAll waits on the condition variable, pops the oldest
 * entry and runs it outside the lock. stop sets stopped_, empties the deque and waits for the
 * runner.
 */
#include "service/validation_queue.h"

#include <QDeadlineTimer>
#include <QThread>

ValidationQueue::ValidationQueue(int capacity)
    : capacity_(capacity)
{
}

ValidationQueue::~ValidationQueue()
{
    stop(-1);
}

bool ValidationQueue::reservePlace()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_ || places_ >= capacity_)
        return false;
    ++places_;
    return true;
}

void ValidationQueue::releasePlace()
{
    std::lock_guard<std::mutex> lock(mutex_);
    --places_;
}

void ValidationQueue::enqueue(const QString& number, std::unique_ptr<QueuedValidation> validation)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stopped_) {
            waiting_.emplace_back(number, std::move(validation));
            queued_.notify_one();
            return;
        }
        // Stopped between reservePlace and enqueue, so the validation will never run and its
        // reserved place is given back here.
        --places_;
    }
    validation.reset();  // stopped meanwhile: dropped, outside the lock
}

bool ValidationQueue::dropWaiting(const QString& number)
{
    std::unique_ptr<QueuedValidation> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->first == number) {
                dropped = std::move(it->second);
                waiting_.erase(it);
                --places_;
                break;
            }
        }
    }
    return dropped != nullptr;  // destroyed on return, outside the lock
}

int ValidationQueue::waiting() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return int(waiting_.size());
}

void ValidationQueue::start()
{
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = false;
    if (runner_)
        return;
    runner_ = QThread::create([this] { runAll(); });
    runner_->start();
}

bool ValidationQueue::stop(int timeoutMs)
{
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        dropped.swap(waiting_);
        // Only the waiting entries are subtracted; the running one keeps its place until runAll
        // releases it.
        places_ -= int(dropped.size());
        queued_.notify_all();
    }
    dropped.clear();  // outside the lock: dropping a validation forgets it
    if (!runner_)
        return true;
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    if (!runner_->wait(deadline))
        return false;
    delete runner_;
    runner_ = nullptr;
    return true;
}

void ValidationQueue::runAll()
{
    for (;;) {
        std::unique_ptr<QueuedValidation> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            queued_.wait(lock, [this] { return stopped_ || !waiting_.empty(); });
            // Stopping wins over a non-empty queue, so no waiting validation starts after stop.
            if (stopped_)
                return;
            next = std::move(waiting_.front().second);
            waiting_.pop_front();
        }
        next->run();
        next.reset();
        // The place is freed only after the validation is destroyed, so the capacity also counts
        // the one running.
        releasePlace();
    }
}
