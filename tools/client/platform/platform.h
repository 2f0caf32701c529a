#pragma once
// The few points where the client differs between platforms: telling a
// terminal from a pipe, catching Ctrl-C so that a running validation can be
// cancelled before the client ends, and finding the service's process so
// that "stop" can wait until it has ended; the locale when no variable
// names one, and where scripts/service.sh keeps what it started.

#include <QProcessEnvironment>
#include <QString>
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

// The user's locale when none of LC_ALL, LC_* and LANG names one: empty on
// POSIX systems (the C locale), the system's locale name on Windows.
QString defaultLocaleName();

// The folder in which scripts/service.sh keeps the process ids and the
// installation of the service it started: $OVANZA_STATE_DIR, else
// ${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-<uid>, as the script forms it.
// Empty where the script does not run (Windows).
QString serviceScriptStateDir(const QProcessEnvironment& environment);

// Ends the sending side of the connected socket `descriptor` (a half-close:
// shutdown SHUT_WR, SD_SEND on Windows), so the peer reads the end of the
// request at once; the socket still receives. False when the system refused.
bool shutDownSending(qintptr descriptor);
