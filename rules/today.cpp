#include "rules/today.h"

#include <QDateTime>
#include <atomic>

namespace {
std::atomic<qint64> fixedJulianDay{0};  // 0: use the clock

// QDate::currentDate() converts the clock to local time on every call, which
// costs microseconds, and the date rules ask for today on every line. The
// local date changes only when the clock leaves the span of UTC time that
// the day covers, so each thread keeps its day together with that span.
struct CachedDay {
    QDate date;
    qint64 startMs = 0;  // first UTC millisecond of the local day
    qint64 endMs = 0;    // first UTC millisecond of the next local day
};

QDate clockDate()
{
    thread_local CachedDay day;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now < day.startMs || now >= day.endMs) {
        day.date = QDate::currentDate();
        day.startMs = day.date.startOfDay().toMSecsSinceEpoch();
        day.endMs = day.date.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return day.date;
}
}  // namespace

QDate today()
{
    const qint64 day = fixedJulianDay.load(std::memory_order_relaxed);
    return day ? QDate::fromJulianDay(day) : clockDate();
}

void setTodayForTesting(const QDate& date)
{
    fixedJulianDay.store(date.isValid() ? date.toJulianDay() : 0, std::memory_order_relaxed);
}
