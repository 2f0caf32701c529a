#pragma once
// How a run meets whoever keeps its status (the service's registry): it
// publishes its progress there and learns there that it must stop. The
// engine knows nothing more of the service.

#include "engine/progress.h"
#include "engine/run_failure.h"

class RunControl {
public:
    virtual ~RunControl() = default;

    // The status the run starts from, marked as running and published.
    virtual ProcessStatus start() = 0;
    // True when the run must stop and leave nothing behind (cancelled, or
    // the service stops). Safe from any thread.
    virtual bool stopRequested() = 0;
    // Publishes `status` unless the run must stop, in one step, so that a
    // cancelled run never publishes again; returns false when it must stop.
    virtual bool publishUnlessStopped(const ProcessStatus& status) = 0;
    // Publishes the final status of a committed run.
    virtual void finish(const ProcessStatus& status) = 0;
    // Forgets the validation: it was cancelled.
    virtual void discard() = 0;
    // Forgets the validation as discard() does: it failed and left nothing,
    // for the reason given.
    virtual void fail(const RunFailure& failure) = 0;
};
