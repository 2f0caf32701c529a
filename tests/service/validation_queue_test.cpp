// The queue of accepted validations: one run at a time in the order
// accepted, a bounded number of places, waiting validations dropped by a
// cancel or a stop.

#include <QStringList>
#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "service/validation_queue.h"

namespace {

// What the validations of a test did, in order: "run N", "end N", "drop N";
// and a gate that holds their runs while it is closed.
class Journal {
public:
    void note(const QString& event)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.append(event);
        changed_.notify_all();
    }
    QStringList events()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    // Waits until `event` has been noted; false after a generous time-out.
    bool waitFor(const QString& event)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return events_.contains(event); });
    }
    void setGateOpen(bool open)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        gateOpen_ = open;
        changed_.notify_all();
    }
    void waitAtGate()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return gateOpen_; });
    }

    // Touched by the runner thread only.
    int running = 0;
    int mostRunning = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList events_;
    bool gateOpen_ = true;
};

class Validation : public QueuedValidation {
public:
    Validation(Journal& journal, const QString& number) : journal_(journal), number_(number) {}
    ~Validation() override
    {
        if (!ran_)
            journal_.note(QStringLiteral("drop ") + number_);
    }
    void run() override
    {
        ran_ = true;
        journal_.mostRunning = qMax(journal_.mostRunning, ++journal_.running);
        journal_.note(QStringLiteral("run ") + number_);
        journal_.waitAtGate();
        --journal_.running;
        journal_.note(QStringLiteral("end ") + number_);
    }

private:
    Journal& journal_;
    QString number_;
    bool ran_ = false;
};

void accept(ValidationQueue& queue, Journal& journal, int number)
{
    ASSERT_TRUE(queue.reservePlace()) << number;
    queue.enqueue(QString::number(number), std::make_unique<Validation>(journal, QString::number(number)));
}

}  // namespace

TEST(ValidationQueue, RunsOneAtATimeInTheOrderAccepted)
{
    Journal journal;
    ValidationQueue queue(100);
    QStringList expected;
    for (int i = 1; i <= 20; ++i) {
        accept(queue, journal, i);
        expected << QStringLiteral("run %1").arg(i) << QStringLiteral("end %1").arg(i);
    }
    EXPECT_EQ(queue.waiting(), 20);
    queue.start();
    ASSERT_TRUE(journal.waitFor(QStringLiteral("end 20")));
    EXPECT_EQ(journal.events(), expected);
    EXPECT_EQ(journal.mostRunning, 1);
    EXPECT_EQ(queue.waiting(), 0);
    EXPECT_TRUE(queue.stop(30000));
}

TEST(ValidationQueue, PlacesCountWaitingAndRunningValidations)
{
    Journal journal;
    journal.setGateOpen(false);
    ValidationQueue queue(2);
    queue.start();
    accept(queue, journal, 1);
    ASSERT_TRUE(journal.waitFor(QStringLiteral("run 1")));
    accept(queue, journal, 2);
    EXPECT_FALSE(queue.reservePlace()) << "one running and one waiting fill two places";
    EXPECT_TRUE(queue.dropWaiting(QStringLiteral("2")));
    EXPECT_TRUE(queue.reservePlace()) << "a dropped validation frees its place";
    EXPECT_FALSE(queue.reservePlace());
    queue.releasePlace();
    journal.setGateOpen(true);
    ASSERT_TRUE(journal.waitFor(QStringLiteral("end 1")));
    EXPECT_TRUE(queue.stop(30000));
    // The place of a validation that ran is free once it has gone.
    queue.start();
    EXPECT_TRUE(queue.reservePlace());
    EXPECT_TRUE(queue.reservePlace());
    queue.releasePlace();
    queue.releasePlace();
}

// A cancel drops a waiting validation only; a stop drops every waiting one
// at once and takes no more until the queue starts again.
TEST(ValidationQueue, WaitingValidationsAreDroppedByACancelOrAStop)
{
    Journal journal;
    journal.setGateOpen(false);
    ValidationQueue queue(10);
    queue.start();
    for (int i = 1; i <= 3; ++i)
        accept(queue, journal, i);
    ASSERT_TRUE(journal.waitFor(QStringLiteral("run 1")));

    EXPECT_FALSE(queue.dropWaiting(QStringLiteral("1"))) << "it is running";
    EXPECT_TRUE(queue.dropWaiting(QStringLiteral("2")));
    EXPECT_FALSE(queue.dropWaiting(QStringLiteral("2"))) << "already dropped";
    EXPECT_FALSE(queue.dropWaiting(QStringLiteral("9")));

    EXPECT_FALSE(queue.stop(50)) << "validation 1 still runs";
    EXPECT_EQ(journal.events(), QStringList({"run 1", "drop 2", "drop 3"}));
    EXPECT_FALSE(queue.reservePlace()) << "a stopped queue takes no validation";

    journal.setGateOpen(true);
    EXPECT_TRUE(queue.stop(30000));
    EXPECT_EQ(journal.events(), QStringList({"run 1", "drop 2", "drop 3", "end 1"}));

    queue.start();
    accept(queue, journal, 4);
    EXPECT_TRUE(journal.waitFor(QStringLiteral("end 4")));
}
