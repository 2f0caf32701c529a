#pragma once
// The few points where the client differs between platforms: telling a
// terminal from a pipe, catching Ctrl-C so that a running validation can be
// cancelled before the client ends, finding the service's process so that
// "stop" can wait until it has ended, where scripts/service.sh keeps what
// it started, and what a system's error text means.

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

// The folder in which scripts/service.sh keeps the process ids and the
// installation of the service it started: $OVANZA_STATE_DIR, else
// ${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-<uid>, as the script forms it.
// Empty where the script does not run (Windows).
QString serviceScriptStateDir(const QProcessEnvironment& environment);

// Ends the sending side of the connected socket `descriptor` (a half-close:
// shutdown SHUT_WR, SD_SEND on Windows), so the peer reads the end of the
// request at once; the socket still receives. False when the system refused.
bool shutDownSending(qintptr descriptor);

// What went wrong, as a system's error text for a file says it.
enum class SystemError {
    Missing,        // no such file or folder
    NotAFolder,     // a part of the path is a file
    IsAFolder,      // a folder where a file was meant
    NoPermission,
    ReadOnlyDisk,
    DiskFull,       // or the user's quota is used up
    TooManyFiles,   // too many files open
    InputOutput,    // the device failed
    NameTooLong,
    Busy,           // another program holds it
    Other,
};

// The kind of error that `systemText`, the system's own text as Qt gives it
// for a file (QFileDevice::errorString), names; Other for any other text.
SystemError systemErrorOf(const QString& systemText);
