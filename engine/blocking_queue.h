#pragma once
// A first-in first-out hand-over between threads, and a reorder step that
// gives numbered items back in their numbers' order.
//
// BlockingQueue<T> is unbounded: push() never waits. Whoever uses it bounds
// what is in flight (the validation pipeline has a fixed number of blocks).
// take() waits for an item. Two ways to end it:
//   close()  no more items come: take() gives the items still queued, then
//            nothing; push() after close() drops its item and returns false.
//   stop()   everyone leaves at once: every waiting and later take() gives
//            nothing, even with items queued (they stay unclaimed), and
//            push() drops its item and returns false.
// Both wake every waiter and are final; stopped() tells the two ends apart.
// Safe from any thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

template <typename T>
class BlockingQueue {
public:
    enum class Take { Item, TimedOut, Ended };

    // Appends `item` and wakes one waiter; false (and `item` dropped) once
    // the queue is closed or stopped.
    bool push(T item)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (closed_ || stopped_)
                return false;
            items_.push_back(std::move(item));
        }
        ready_.notify_one();
        return true;
    }

    // The oldest item, waiting for one; nothing once the queue is stopped,
    // or closed and empty.
    std::optional<T> take()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return readyToTake(); });
        return takeLocked();
    }

    // As take(), waiting at most `timeout`: Item with `item` set, Ended
    // when take() would give nothing, TimedOut when neither came in time.
    Take takeFor(std::chrono::milliseconds timeout, T& item)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!ready_.wait_for(lock, timeout, [&] { return readyToTake(); }))
            return Take::TimedOut;
        std::optional<T> taken = takeLocked();
        if (!taken)
            return Take::Ended;
        item = std::move(*taken);
        return Take::Item;
    }

    void close() { end(closed_); }
    void stop() { end(stopped_); }

    bool stopped() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopped_;
    }

private:
    bool readyToTake() const { return stopped_ || closed_ || !items_.empty(); }

    std::optional<T> takeLocked()
    {
        if (stopped_ || items_.empty())
            return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }

    void end(bool& flag)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            flag = true;
        }
        ready_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
    bool closed_ = false;
    bool stopped_ = false;
};

// Takes the items numbered 0, 1, 2, ... from a BlockingQueue in that order,
// whatever order they were pushed in; `sequenceOf(item)` gives an item's
// number. An item that arrives early waits here until its turn, so this
// holds at most as many items as are in flight. Used by one thread.
template <typename T, typename SequenceOf>
class InOrder {
public:
    InOrder(BlockingQueue<T>& queue, SequenceOf sequenceOf) : queue_(queue), sequenceOf_(std::move(sequenceOf)) {}

    // The item numbered one more than the last one given (0 first); nothing
    // once the queue ends (stopped, or closed before that number arrived).
    std::optional<T> take()
    {
        for (;;) {
            std::optional<T> item = takeEarly();
            if (item)
                return item;
            item = queue_.take();
            if (!item)
                return std::nullopt;
            keepEarly(std::move(*item));
        }
    }

    // The same, waiting at most `timeout` for each item of the queue.
    typename BlockingQueue<T>::Take takeFor(std::chrono::milliseconds timeout, T& item)
    {
        using Take = typename BlockingQueue<T>::Take;
        for (;;) {
            std::optional<T> early = takeEarly();
            if (early) {
                item = std::move(*early);
                return Take::Item;
            }
            T taken;
            const Take result = queue_.takeFor(timeout, taken);
            if (result != Take::Item)
                return result;
            keepEarly(std::move(taken));
        }
    }

private:
    // The next item in order when it has arrived already.
    std::optional<T> takeEarly()
    {
        const auto early = early_.find(next_);
        if (early == early_.end())
            return std::nullopt;
        std::optional<T> item(std::move(early->second));
        early_.erase(early);
        ++next_;
        return item;
    }
    void keepEarly(T item)
    {
        const long long sequence = sequenceOf_(item);
        early_.emplace(sequence, std::move(item));
    }

    BlockingQueue<T>& queue_;
    SequenceOf sequenceOf_;
    std::map<long long, T> early_;
    long long next_ = 0;
};
