/*
 * One process-wide date held behind a mutex; reads return the last value set, empty before any
 * set.
 */
#include "structures/last_period_start.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex lock;
QString value;
}

QString lastPeriodStartDate()
{
    QMutexLocker locker(&lock);
    return value;
}

void setLastPeriodStartDate(const QString& date)
{
    QMutexLocker locker(&lock);
    value = date;
}
