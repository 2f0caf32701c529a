// The diagnostics queue against a sink that stops taking text, as a pipe
// that nobody reads does: posting never waits, what does not fit is dropped
// and counted, and once the sink takes text again one note says how many
// lines were dropped.

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

#include "service/diagnostics.h"

namespace {

// A sink that blocks every write until it is opened, and keeps what it got.
class GatedSink {
public:
    void write(const QByteArray& text)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++writesStarted_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        received_ += text;
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits until a write is under way (and blocked).
    bool waitForWrite()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return writesStarted_ > 0; });
    }
    QByteArray received()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int writesStarted_ = 0;
    QByteArray received_;
};

QByteArray line(int number)
{
    return QByteArrayLiteral("Llave ya existe ") + QByteArray::number(number) + '\n';
}

TEST(DiagnosticsQueue, ABlockedSinkDropsAndCountsWhatDoesNotFitThenSaysSo)
{
    GatedSink sink;
    DiagnosticsQueue queue([&](const QByteArray& text) { sink.write(text); }, 1000);
    queue.post(line(0));
    ASSERT_TRUE(sink.waitForWrite());  // line 0 is held up in the sink
    int kept = 0;
    for (int i = 1; i <= 1000; ++i) {  // none of these waits
        queue.post(line(i));
        if (queue.droppedTotal() == 0)
            kept = i;
    }
    ASSERT_GT(kept, 10);
    EXPECT_EQ(queue.droppedTotal(), 1000 - kept);
    EXPECT_FALSE(queue.flush(50));  // the sink takes nothing

    sink.open();
    ASSERT_TRUE(queue.flush(30000));
    QByteArray expected;
    for (int i = 0; i <= kept; ++i)
        expected += line(i);
    expected += DiagnosticsQueue::droppedNote(1000 - kept);
    EXPECT_EQ(sink.received(), expected);

    queue.post(line(2000));  // the sink takes text again: nothing more is dropped
    ASSERT_TRUE(queue.flush(30000));
    EXPECT_TRUE(sink.received().endsWith(line(2000)));
    EXPECT_EQ(queue.droppedTotal(), 1000 - kept);
}

TEST(DiagnosticsQueue, ALineLargerThanTheQueueIsDroppedAndNoted)
{
    GatedSink sink;
    sink.open();
    DiagnosticsQueue queue([&](const QByteArray& text) { sink.write(text); }, 100);
    queue.post(QByteArray(200, 'x') + '\n');
    ASSERT_TRUE(queue.flush(30000));
    EXPECT_EQ(sink.received(), DiagnosticsQueue::droppedNote(1));
}

}  // namespace
