#pragma once
// A RunControl for tests of whole runs: it records every status the run
// publishes and how the run ends, and stops the run when the test says so
// (at once, or once a number of statuses was published). Safe from any
// thread, as the run asks it from several.

#include <QList>
#include <ostream>
#include <condition_variable>
#include <mutex>

#include "engine/run_control.h"

class RecordingRunControl : public RunControl {
public:
    enum class End { None, Finished, Discarded, Failed };

    // From now on the run must stop.
    void requestStop();
    // The run must stop once it has published `count` statuses.
    void stopAfterPublishing(int count);
    // Waits until the run has asked stopRequested() at least `count` times
    // in all; false after a generous time-out.
    bool waitUntilAsked(int count);
    // Waits until the run has published a status with `lines` lines read;
    // false after a generous time-out.
    bool waitUntilPublished(qint64 lines);
    // How often the run has asked stopRequested() so far.
    int questions() const;

    QList<ProcessStatus> published() const;
    End end() const;
    // The status given to finish(), the reason given to fail().
    ProcessStatus finalStatus() const;
    RunFailure failure() const;

    ProcessStatus start() override;
    bool stopRequested() override;
    bool publishUnlessStopped(const ProcessStatus& status) override;
    void finish(const ProcessStatus& status) override;
    void discard() override;
    void fail(const RunFailure& failure) override;

private:
    void setEnd(End end);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    int stopAfter_ = -1;  // -1: no limit
    int questions_ = 0;
    QList<ProcessStatus> published_;
    End end_ = End::None;
    ProcessStatus final_;
    RunFailure failure_;
};

void PrintTo(RecordingRunControl::End end, std::ostream* os);
