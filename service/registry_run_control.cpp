/*
 * RunControl carried out on the shared registry: each method holds the registry lock for its whole
 * step, so a stop request and a publish never interleave. finish leaves the last status in place;
 * discard and fail remove the entry. All three release the process number the validation holds.
 */
#include "service/registry_run_control.h"

#include <QMutexLocker>

#include "service/process_registry.h"

bool RegistryRunControl::mustStop() const
{
    return registry_.cancelRequested(number_) || registry_.shuttingDown();
}

ProcessStatus RegistryRunControl::start()
{
    QMutexLocker locker(&registry_.lock());
    ProcessStatus status;
    // An existing entry keeps its fields; otherwise a default status is stored. Either way control
    // is set.
    if (registry_.contains(number_))
        status = registry_.entry(number_);
    status.control = true;
    registry_.store(number_, status);
    return status;
}

bool RegistryRunControl::stopRequested()
{
    QMutexLocker locker(&registry_.lock());
    return mustStop();
}

bool RegistryRunControl::publishUnlessStopped(const ProcessStatus& status)
{
    QMutexLocker locker(&registry_.lock());
    // Checked under the same lock as the store, so no status is published once a cancel or
    // shutdown has been seen.
    if (mustStop())
        return false;
    registry_.store(number_, status);
    return true;
}

void RegistryRunControl::finish(const ProcessStatus& status)
{
    QMutexLocker locker(&registry_.lock());
    registry_.store(number_, status);
    registry_.releaseProcessNumber(number_);
}

void RegistryRunControl::discard()
{
    QMutexLocker locker(&registry_.lock());
    registry_.remove(number_);
    registry_.releaseProcessNumber(number_);
}

void RegistryRunControl::fail(const RunFailure& failure)
{
    QMutexLocker locker(&registry_.lock());
    registry_.remove(number_);
    registry_.releaseProcessNumber(number_);
    registry_.keepFailure(number_, failure);
}
