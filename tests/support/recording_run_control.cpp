/*
 * Stands in for the service's run control and records what a validation asks of it and reports.
 * Every member works under one mutex, so checks on other threads may read it while a run goes on.
 * Each question and each publish wakes the condition variable, and tests wait on it with a
 * 60-second limit. A stop comes from requestStop(), or from stopAfterPublishing() once that many
 * statuses are published. The first finish, discard or fail records how the run ended.
 */
#include "support/recording_run_control.h"

#include <chrono>
#include <gtest/gtest.h>

void RecordingRunControl::requestStop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
}

void RecordingRunControl::stopAfterPublishing(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    stopAfter_ = count;
}

bool RecordingRunControl::waitUntilAsked(int count)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // False when 60 seconds pass before `count` questions were asked.
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return questions_ >= count; });
}

bool RecordingRunControl::waitUntilPublished(qint64 lines)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Looks only at the latest published status and its nregistros.
    return changed_.wait_for(lock, std::chrono::seconds(60),
                             [&] { return !published_.isEmpty() && published_.back().nregistros >= lines; });
}

int RecordingRunControl::questions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return questions_;
}

QList<ProcessStatus> RecordingRunControl::published() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return published_;
}

RecordingRunControl::End RecordingRunControl::end() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return end_;
}

ProcessStatus RecordingRunControl::finalStatus() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return final_;
}

RunFailure RecordingRunControl::failure() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

ProcessStatus RecordingRunControl::start()
{
    // Every run starts from a default status.
    return ProcessStatus();
}

bool RecordingRunControl::stopRequested()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Each question is counted and announced, so waitUntilAsked() wakes on it.
    ++questions_;
    changed_.notify_all();
    // With stopAfterPublishing(2), the answer turns true once two statuses are published; a
    // negative count leaves this limit off.
    return stop_ || (stopAfter_ >= 0 && published_.size() >= stopAfter_);
}

bool RecordingRunControl::publishUnlessStopped(const ProcessStatus& status)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Same test as stopRequested(), so once a stop holds, no later status is recorded.
    if (stop_ || (stopAfter_ >= 0 && published_.size() >= stopAfter_))
        return false;
    published_.append(status);
    changed_.notify_all();
    return true;
}

void RecordingRunControl::setEnd(End end)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A second end records a test failure and still overwrites the first.
    EXPECT_EQ(end_, End::None) << "the run ended twice";
    end_ = end;
}

void RecordingRunControl::finish(const ProcessStatus& status)
{
    // setEnd takes the mutex itself, so it must run before the lock below; std::mutex cannot be
    // locked twice by one thread.
    setEnd(End::Finished);
    std::lock_guard<std::mutex> lock(mutex_);
    final_ = status;
}

void RecordingRunControl::discard()
{
    setEnd(End::Discarded);
}

void RecordingRunControl::fail(const RunFailure& failure)
{
    setEnd(End::Failed);
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = failure;
}

// Lets gtest print an End as a word in failure messages.
void PrintTo(RecordingRunControl::End end, std::ostream* os)
{
    switch (end) {
    case RecordingRunControl::End::None:
        *os << "not ended";
        return;
    case RecordingRunControl::End::Finished:
        *os << "finished";
        return;
    case RecordingRunControl::End::Discarded:
        *os << "discarded";
        return;
    case RecordingRunControl::End::Failed:
        *os << "failed";
        return;
    }
}
