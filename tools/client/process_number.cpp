/*
 * Picks the per-run process number: processNumberFor mixes the time in seconds with the process
 * id, and chooseProcessNumber steps the number up past values the database already uses.
 */
#include "process_number.h"

#include <QCoreApplication>
#include <QDateTime>
#include <limits>

#include "run_rows.h"

namespace {

// 200000 s * 10000 pids stays below 2^31 - 1.
constexpr qint64 kSecondsWindow = 200000;
constexpr qint64 kPidWindow = 10000;
constexpr int kAttempts = 1000;

}  // namespace

int processNumberFor(qint64 seconds, qint64 pid)
{
    // Largest value is 199999 * 10000 + 9999 + 1 = 2000000000. With seconds 1234567 and pid 4321:
    // 34567 * 10000 + 4321 + 1 = 345674322.
    return int((seconds % kSecondsWindow) * kPidWindow + pid % kPidWindow) + 1;
}

int chooseProcessNumber(const QString& dbPath, const QString& structureCode)
{
    int number = processNumberFor(QDateTime::currentSecsSinceEpoch(), QCoreApplication::applicationPid());
    // Stops after kAttempts tries and then returns the last number tried.
    for (int attempt = 0; attempt < kAttempts && !processNumberUnused(dbPath, structureCode, number); ++attempt)
        number = number == std::numeric_limits<int>::max() ? 1 : number + 1;
    return number;
}
