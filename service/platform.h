#pragma once
// The few operating-system calls the listener needs; one implementation per
// platform (platform_posix.cpp, platform_windows.cpp).
//
// Connections are served on their native descriptors rather than through a
// socket object: a client may end its sending side right after its request
// and still wait for the reply, and the framework's socket closes the whole
// connection as soon as it reads the end of the stream.

#include <QtGlobal>

// Raises this process's soft limit of open files to its hard limit, so that
// connections and validations do not run out of descriptors early. Returns
// the soft limit now in force, or -1 where the platform has none.
int raiseOpenFileLimit();

// The soft limit of open files, or -1 where the platform has none.
int openFileLimit();

// Closes a native socket descriptor that no socket object took over.
void closeSocketDescriptor(qintptr descriptor);

// Puts a connected socket into non-blocking mode. False when it cannot be.
bool setNonBlocking(qintptr descriptor);

// What receiveSome() and sendSome() return besides a count of bytes.
constexpr qint64 kWouldBlock = -1;    // nothing can be moved now; try when notified
constexpr qint64 kSocketFailed = -2;  // the connection is broken (reset, or another error)

// Reads at most `size` bytes: the count read, 0 when the peer has ended its
// sending side, kWouldBlock or kSocketFailed.
qint64 receiveSome(qintptr descriptor, char* buffer, qint64 size);
// Writes at most `size` bytes: the count written, kWouldBlock or
// kSocketFailed. A peer that has gone raises no signal.
qint64 sendSome(qintptr descriptor, const char* data, qint64 size);
// Ends the sending side: the peer reads the end of the stream once it has
// read everything sent before. Reading goes on.
void shutdownSending(qintptr descriptor);
// Accepts one connection waiting on the listening socket `listener`: the
// new connection's descriptor, kWouldBlock when none waits, or
// kSocketFailed (out of descriptors, usually).
qint64 acceptConnection(qintptr listener);
