// The pipeline's hand-over queue and its reorder step: first in first out,
// close() drains and stop() ends at once, every waiter wakes, timed waits
// end in time, and numbered items come back in their numbers' order.

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/blocking_queue.h"

namespace {

using namespace std::chrono_literals;

// A generous bound for anything that must happen "at once".
constexpr auto kPatience = 30s;

// Takes until the queue ends; the items in the order taken.
std::vector<int> drain(BlockingQueue<int>& queue)
{
    // An empty optional from take() means the queue has ended; any item still queued at that point
    // is never returned.
    std::vector<int> taken;
    while (const std::optional<int> item = queue.take())
        taken.push_back(*item);
    return taken;
}

// Runs `produce(p)` for p = 0 .. count - 1, each on a thread of its own.
class Producers {
public:
    // std::thread copies produce into each thread, so the caller's function object may go away
    // once the constructor returns.
    Producers(int count, const std::function<void(int)>& produce)
    {
        for (int p = 0; p < count; ++p)
            threads_.emplace_back(produce, p);
    }
    // Joins on the way out even when an ASSERT leaves the test early, because destroying a
    // joinable std::thread calls std::terminate.
    ~Producers() { join(); }
    void join()
    {
        for (std::thread& thread : threads_) {
            // A thread already joined by an explicit join() is skipped, so the destructor's later
            // call does nothing.
            if (thread.joinable())
                thread.join();
        }
    }

private:
    std::vector<std::thread> threads_;
};

}  // namespace

TEST(BlockingQueue, EachProducersItemsArriveOnceAndInTheirOrder)
{
    constexpr int kProducers = 4;
    constexpr int kItems = 5000;
    BlockingQueue<int> queue;
    // Each item holds its producer and its position: producer 2, item 7 pushes 2 * 5000 + 7 =
    // 10007.
    Producers producers(kProducers, [&queue](int p) {
        for (int i = 0; i < kItems; ++i)
            queue.push(p * kItems + i);
    });
    // The consumer takes while the producers still push, so takes and pushes interleave.
    std::future<std::vector<int>> consumer = std::async(std::launch::async, [&] { return drain(queue); });
    producers.join();
    // Closing only after every producer has joined means all 20000 items are queued before the
    // end, and close() still lets drain take them all.
    queue.close();
    ASSERT_EQ(consumer.wait_for(kPatience), std::future_status::ready);
    const std::vector<int> taken = consumer.get();

    ASSERT_EQ(taken.size(), size_t(kProducers * kItems));
    std::vector<int> lastOf(kProducers, -1);
    for (const int item : taken) {
        // Integer division recovers the producer: 10007 / 5000 = 2.
        const int producer = item / kItems;
        // Strictly rising values per producer show that its items keep their order and that none
        // comes twice.
        EXPECT_GT(item, lastOf[producer]) << "out of order after " << lastOf[producer];
        lastOf[producer] = item;
    }
    for (int p = 0; p < kProducers; ++p)
        EXPECT_EQ(lastOf[p], p * kItems + kItems - 1);
}

TEST(BlockingQueue, CloseAndStopEndTheQueueDifferently)
{
    struct Case {
        const char* name;
        bool stop;                  // stop() instead of close()
        std::vector<int> drained;   // what take() still gives afterwards
    } cases[] = {
        {"close: the queued items are still taken, then nothing", false, {1, 2, 3}},
        {"stop: nothing more is taken, queued items included", true, {}},
    };
    for (const Case& c : cases) {
        BlockingQueue<int> queue;
        for (int i : {1, 2, 3})
            EXPECT_TRUE(queue.push(i)) << c.name;
        c.stop ? queue.stop() : queue.close();
        EXPECT_FALSE(queue.push(4)) << c.name << ": a push after the end is dropped";
        EXPECT_EQ(drain(queue), c.drained) << c.name;
        EXPECT_EQ(queue.stopped(), c.stop) << c.name;
        int item = 0;
        // A zero wait on an ended queue reports Ended, not TimedOut, whether the end came from
        // close() or stop().
        EXPECT_EQ(queue.takeFor(0ms, item), BlockingQueue<int>::Take::Ended) << c.name;
    }
}

TEST(BlockingQueue, EveryWaiterWakesWhenTheQueueEnds)
{
    for (const bool stop : {false, true}) {
        constexpr int kWaiters = 6;
        BlockingQueue<int> queue;
        std::atomic<int> waiting{0};
        std::vector<std::future<std::optional<int>>> takers;
        for (int i = 0; i < kWaiters; ++i) {
            takers.push_back(std::async(std::launch::async, [&] {
                // The count rises just before take(), so it shows that a thread has started, not
                // that it is already waiting.
                ++waiting;
                return queue.take();
            }));
        }
        std::future<BlockingQueue<int>::Take> timedTaker = std::async(std::launch::async, [&] {
            int item = 0;
            ++waiting;
            // The time-out is twice kPatience, so only the queue's end can make this take return
            // within the wait below.
            return queue.takeFor(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience * 2), item);
        });
        // Every taker has started (most are inside their wait by now; the end
        // holds for those that come later as well).
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (waiting < kWaiters + 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(waiting.load(), kWaiters + 1);
        for (auto& taker : takers)
            EXPECT_EQ(taker.wait_for(50ms), std::future_status::timeout) << "a taker left an open queue";

        stop ? queue.stop() : queue.close();
        for (auto& taker : takers) {
            ASSERT_EQ(taker.wait_for(kPatience), std::future_status::ready) << (stop ? "stop" : "close");
            EXPECT_EQ(taker.get(), std::nullopt);
        }
        ASSERT_EQ(timedTaker.wait_for(kPatience), std::future_status::ready);
        EXPECT_EQ(timedTaker.get(), BlockingQueue<int>::Take::Ended);
    }
}

TEST(BlockingQueue, ATimedTakeWaitsItsTimeAndNoLongerThanAnItemTakes)
{
    BlockingQueue<int> queue;
    int item = 0;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(queue.takeFor(50ms, item), BlockingQueue<int>::Take::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 50ms);

    // An item pushed while it waits ends the wait long before its time-out.
    std::future<BlockingQueue<int>::Take> taker = std::async(std::launch::async, [&] {
        // The limit is twice kPatience, so a return within kPatience can only come from the push.
        return queue.takeFor(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience * 2), item);
    });
    // The push may land before the taker starts waiting; either way the take must return Item.
    queue.push(7);
    ASSERT_EQ(taker.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(taker.get(), BlockingQueue<int>::Take::Item);
    EXPECT_EQ(item, 7);
}

TEST(InOrder, GivesNumberedItemsBackInTheirOrderWhateverOrderTheyCameIn)
{
    constexpr int kItems = 2000;
    constexpr int kProducers = 4;
    // Each producer pushes every fourth number, in a shuffled order of its own.
    BlockingQueue<int> queue;
    Producers producers(kProducers, [&queue](int p) {
        std::vector<int> mine;
        for (int i = p; i < kItems; i += kProducers)
            mine.push_back(i);
        // Seeding with the producer's number gives each producer a different order that repeats
        // from run to run.
        std::shuffle(mine.begin(), mine.end(), std::mt19937(unsigned(p)));
        for (const int i : mine)
            queue.push(i);
    });
    // The second argument gives each item's number; here an item is its own number, so 0, 1, 2 ...
    // is the order expected.
    InOrder inOrder(queue, [](int item) { return item; });
    std::vector<int> taken;
    // Exactly kItems takes, made while the producers may still be pushing; InOrder must hold back
    // any number that comes before the ones ahead of it.
    for (int i = 0; i < kItems; ++i) {
        const std::optional<int> item = inOrder.take();
        ASSERT_TRUE(item.has_value()) << "after " << i;
        taken.push_back(*item);
    }
    producers.join();
    std::vector<int> expected(kItems);
    for (int i = 0; i < kItems; ++i)
        expected[size_t(i)] = i;
    EXPECT_EQ(taken, expected);

    queue.close();
    // With every number given out and the queue closed, the next take ends.
    EXPECT_EQ(inOrder.take(), std::nullopt);
}

TEST(InOrder, EndsWhenTheQueueEndsBeforeTheNextNumber)
{
    for (const bool stop : {false, true}) {
        BlockingQueue<int> queue;
        InOrder inOrder(queue, [](int item) { return item; });
        // 1 and 2 are queued, but neither may be given out before 0.
        queue.push(1);  // number 0 never comes
        queue.push(2);
        std::future<std::optional<int>> taker = std::async(std::launch::async, [&] { return inOrder.take(); });
        EXPECT_EQ(taker.wait_for(50ms), std::future_status::timeout) << "gave an item out of its turn";
        stop ? queue.stop() : queue.close();
        ASSERT_EQ(taker.wait_for(kPatience), std::future_status::ready);
        // Both close() and stop() end the take with nothing, even though 1 and 2 are still held.
        EXPECT_EQ(taker.get(), std::nullopt);
    }
}
