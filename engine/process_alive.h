#pragma once
// Whether a process still runs; one implementation per platform
// (process_alive_posix.cpp, process_alive_windows.cpp).

#include <QtGlobal>

// True when a process with id `pid` exists, including one that this
// process may not signal or open (another user's); false once it has ended.
bool processRunning(qint64 pid);
