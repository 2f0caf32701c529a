/*
 * POSIX versions of the listener's system calls: the open-file limit is read and raised through
 * RLIMIT_NOFILE, and sockets are used as plain descriptors. recv, send and accept are retried
 * while a signal interrupts them. Their other failures are sorted by errno into kWouldBlock, when
 * a non-blocking descriptor has nothing to move now, or kSocketFailed.
 */
#include "service/platform.h"

#ifndef Q_OS_WIN

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Values an int cannot hold, RLIM_INFINITY included, come back as -1, the same answer as having no
// limit; a limit of 1048576 stays 1048576.
int asLimit(rlim_t value)
{
    if (value == RLIM_INFINITY || value > rlim_t(std::numeric_limits<int>::max()))
        return -1;
    return int(value);
}

}  // namespace

int raiseOpenFileLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    // When setrlimit refuses the raise, the old soft limit stays in force and is what is returned.
    if (limit.rlim_cur != limit.rlim_max) {
        struct rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return asLimit(limit.rlim_cur);
}

int openFileLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    return asLimit(limit.rlim_cur);
}

void closeSocketDescriptor(qintptr descriptor)
{
    ::close(int(descriptor));
}

bool setNonBlocking(qintptr descriptor)
{
    const int flags = ::fcntl(int(descriptor), F_GETFL);
    return flags != -1 && ::fcntl(int(descriptor), F_SETFL, flags | O_NONBLOCK) != -1;
}

qint64 receiveSome(qintptr descriptor, char* buffer, qint64 size)
{
    for (;;) {
        const ssize_t n = ::recv(int(descriptor), buffer, size_t(size), 0);
        if (n >= 0)
            return qint64(n);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : kSocketFailed;
    }
}

qint64 sendSome(qintptr descriptor, const char* data, qint64 size)
{
#ifdef MSG_NOSIGNAL
    // MSG_NOSIGNAL keeps send from raising SIGPIPE when the peer has closed; the EPIPE it gets
    // instead maps to kSocketFailed.
    const int flags = MSG_NOSIGNAL;
#else
    const int flags = 0;
#endif
    for (;;) {
        const ssize_t n = ::send(int(descriptor), data, size_t(size), flags);
        if (n >= 0)
            return qint64(n);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : kSocketFailed;
    }
}

void shutdownSending(qintptr descriptor)
{
    ::shutdown(int(descriptor), SHUT_WR);
}

qint64 acceptConnection(qintptr listener)
{
    for (;;) {
#ifdef SOCK_CLOEXEC
        // SOCK_CLOEXEC keeps the new connection's descriptor from being inherited by programs this
        // process executes.
        const int fd = ::accept4(int(listener), nullptr, nullptr, SOCK_CLOEXEC);
#else
        const int fd = ::accept(int(listener), nullptr, nullptr);
#endif
        if (fd >= 0)
            return fd;
        // A connection that the client reset before it was accepted is gone.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : kSocketFailed;
    }
}

#endif
