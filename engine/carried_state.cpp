/*
 * Holds the carried state and its origin in one function-local static behind one mutex. Readers
 * get a copy, and the setter writes date and origin together, so a snapshot never mixes two runs.
 */
#include "engine/carried_state.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& stateLock()
{
    static QMutex lock;
    return lock;
}

CarriedSnapshot& state()
{
    static CarriedSnapshot value;
    return value;
}

}  // namespace

CarriedState carriedState()
{
    return carriedSnapshot().state;
}

CarriedSnapshot carriedSnapshot()
{
    QMutexLocker locker(&stateLock());
    return state();
}

void setLastPeriodStartDate(const QString& date, const CarriedOrigin& origin)
{
    QMutexLocker locker(&stateLock());
    state().state.lastPeriodStartDate = date;
    state().origin = origin;
}
