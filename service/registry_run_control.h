#pragma once
// A validation run's link to the process registry: its entry is where the
// run publishes its progress, and where "120" and shutdown tell it to stop.

#include <QString>

#include "engine/run_control.h"

class ProcessRegistry;

class RegistryRunControl : public RunControl {
public:
    RegistryRunControl(ProcessRegistry& registry, const QString& validationNumber)
        : registry_(registry), number_(validationNumber)
    {
    }

    ProcessStatus start() override;
    bool stopRequested() override;
    bool publishUnlessStopped(const ProcessStatus& status) override;
    void finish(const ProcessStatus& status) override;
    void discard() override;
    void fail(const RunFailure& failure) override;

private:
    bool mustStop() const;  // requires the registry lock

    ProcessRegistry& registry_;
    QString number_;
};
