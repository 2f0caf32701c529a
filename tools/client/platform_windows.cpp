#include "platform.h"

#include <atomic>
#include <cstdio>
#include <io.h>
#include <windows.h>

namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of its own that the console starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        interrupted = true;
        return TRUE;
    }
    return FALSE;
}

}  // namespace

bool stdoutIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

void catchInterrupt()
{
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void releaseInterrupt()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

bool interruptRequested()
{
    return interrupted;
}
