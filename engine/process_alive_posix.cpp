#include "engine/process_alive.h"

#ifndef Q_OS_WIN

#include <cerrno>
#include <limits>
#include <signal.h>
#include <sys/types.h>

bool processRunning(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;  // no process id (0 and negative values name groups)
    // Signal 0 only tests: ESRCH means no such process, EPERM a process of
    // another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

#endif
