#include "rules/today.h"

#include <atomic>

namespace {
std::atomic<qint64> fixedJulianDay{0};  // 0: use the clock
}

QDate today()
{
    const qint64 day = fixedJulianDay.load(std::memory_order_relaxed);
    return day ? QDate::fromJulianDay(day) : QDate::currentDate();
}

void setTodayForTesting(const QDate& date)
{
    fixedJulianDay.store(date.isValid() ? date.toJulianDay() : 0, std::memory_order_relaxed);
}
