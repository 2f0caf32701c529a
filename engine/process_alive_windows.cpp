/*
 * Decides whether a process id is live by opening the process for a limited query and reading its
 * exit code.
 */
#include "engine/process_alive.h"

#ifdef Q_OS_WIN

#include <windows.h>

bool processRunning(qint64 pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;  // exists, but not ours to open
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

#endif
