#pragma once
// The process number of one client run: sent with "110", it is the number
// that the run's rows carry, so the client finds its own rows by it.

#include <QString>

// A positive 32-bit number made of the time of day in seconds (modulo
// about 2.3 days) and the process id; from `seconds` and `pid`.
int processNumberFor(qint64 seconds, qint64 pid);

// processNumberFor(now, this process), moved on while the database at
// `dbPath` already holds rows with the number (for `structureCode`'s
// result table or resumen_error).
int chooseProcessNumber(const QString& dbPath, const QString& structureCode);
