#include "engine/carried_state.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& stateLock()
{
    static QMutex lock;
    return lock;
}

CarriedState& state()
{
    static CarriedState value;
    return value;
}

}  // namespace

CarriedState carriedState()
{
    QMutexLocker locker(&stateLock());
    return state();
}

void setLastPeriodStartDate(const QString& date)
{
    QMutexLocker locker(&stateLock());
    state().lastPeriodStartDate = date;
}
