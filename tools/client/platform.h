#pragma once
// The few points where the client differs between platforms: telling a
// terminal from a pipe, catching Ctrl-C so that a running validation can be
// cancelled before the client ends, and finding the service's process so
// that "stop" can wait until it has ended.

#include <QtGlobal>

// True when standard output is a terminal (a console on Windows).
bool stdoutIsTerminal();

// From now on Ctrl-C (SIGINT; on Windows the console's Ctrl-C and
// Ctrl-Break) no longer ends the process but sets the flag that
// `interruptRequested` reports.
void catchInterrupt();
// Gives Ctrl-C its default effect back; the flag keeps its value.
void releaseInterrupt();
// True once Ctrl-C has been pressed while it was caught.
bool interruptRequested();

// The id of the process that listens on 127.0.0.1:`port`, or 0 when none
// does or the system does not tell (another user's process, for one).
qint64 listeningProcessId(quint16 port);
// True once process `pid` has ended; a process that has ended but that its
// parent has not collected yet counts as ended.
bool processEnded(qint64 pid);
