/*
 * Picks a process number for a run by drawing random numbers until a test accepts one.
 * chooseProcessNumber's test looks for rows that already carry the number.
 */
#include "rows/process_number.h"

#include <QRandomGenerator>

#include "facts/atomic_validation.h"
#include "rows/run_rows.h"

int drawProcessNumber(const std::function<bool(int)>& unused, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // bounded(n) gives 0 to n-1, so adding one yields 1 to kMaxProcessNumber.
        const int number = int(QRandomGenerator::system()->bounded(quint32(kMaxProcessNumber))) + 1;
        if (unused(number))
            return number;
    }
    return 0;
}

int chooseProcessNumber(const QString& dbPath, const QString& structureCode)
{
    return drawProcessNumber(
        [&](int number) { return processNumberUnused(dbPath, structureCode, number); });
}
