#include "platform.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int)
{
    interrupted = 1;
}

void setInterruptHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Blocking calls go on after the signal; the client looks at the flag
    // between its requests.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

bool stdoutIsTerminal()
{
    return isatty(fileno(stdout)) == 1;
}

void catchInterrupt()
{
    setInterruptHandler(onInterrupt);
}

void releaseInterrupt()
{
    setInterruptHandler(SIG_DFL);
}

bool interruptRequested()
{
    return interrupted != 0;
}
