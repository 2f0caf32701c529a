#include "service/validation_queue.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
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
    QMutexLocker locker(&mutex_);
    if (stopped_ || places_ >= capacity_)
        return false;
    ++places_;
    return true;
}

void ValidationQueue::releasePlace()
{
    QMutexLocker locker(&mutex_);
    --places_;
}

void ValidationQueue::enqueue(const QString& number, std::unique_ptr<QueuedValidation> validation)
{
    {
        QMutexLocker locker(&mutex_);
        if (!stopped_) {
            waiting_.emplace_back(number, std::move(validation));
            queued_.wakeOne();
            return;
        }
        --places_;
    }
    validation.reset();  // stopped meanwhile: dropped, outside the lock
}

bool ValidationQueue::dropWaiting(const QString& number)
{
    std::unique_ptr<QueuedValidation> dropped;
    {
        QMutexLocker locker(&mutex_);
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
    QMutexLocker locker(&mutex_);
    return int(waiting_.size());
}

void ValidationQueue::start()
{
    QMutexLocker locker(&mutex_);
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
        QMutexLocker locker(&mutex_);
        stopped_ = true;
        dropped.swap(waiting_);
        places_ -= int(dropped.size());
        queued_.wakeAll();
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
            QMutexLocker locker(&mutex_);
            while (!stopped_ && waiting_.empty())
                queued_.wait(&mutex_);
            if (stopped_)
                return;
            next = std::move(waiting_.front().second);
            waiting_.pop_front();
        }
        next->run();
        next.reset();
        releasePlace();
    }
}
