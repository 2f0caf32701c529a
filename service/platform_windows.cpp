/*
 * Winsock versions of the listener's system calls. There is no open-file limit to read or raise,
 * so both limit calls return -1. Receives and sends move at most 2^30 bytes per call, and errors
 * are sorted by WSAGetLastError into kWouldBlock or kSocketFailed.
 */
#include "service/platform.h"

#ifdef Q_OS_WIN

#include <winsock2.h>

// Sockets are not counted against a per-process limit of open files here.
int raiseOpenFileLimit()
{
    return -1;
}

int openFileLimit()
{
    return -1;
}

void closeSocketDescriptor(qintptr descriptor)
{
    ::closesocket(SOCKET(descriptor));
}

bool setNonBlocking(qintptr descriptor)
{
    u_long on = 1;
    return ::ioctlsocket(SOCKET(descriptor), FIONBIO, &on) == 0;
}

namespace {

qint64 failureKind()
{
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? kWouldBlock : kSocketFailed;
}

// Sizes above what one call takes are moved in several calls.
int chunk(qint64 size)
{
    // recv and send take an int length; a size of 3 GiB, for example, is cut to 1073741824 bytes.
    return int(qMin<qint64>(size, 1 << 30));
}

}  // namespace

qint64 receiveSome(qintptr descriptor, char* buffer, qint64 size)
{
    const int n = ::recv(SOCKET(descriptor), buffer, chunk(size), 0);
    return n == SOCKET_ERROR ? failureKind() : qint64(n);
}

qint64 sendSome(qintptr descriptor, const char* data, qint64 size)
{
    const int n = ::send(SOCKET(descriptor), data, chunk(size), 0);
    return n == SOCKET_ERROR ? failureKind() : qint64(n);
}

void shutdownSending(qintptr descriptor)
{
    ::shutdown(SOCKET(descriptor), SD_SEND);
}

qint64 acceptConnection(qintptr listener)
{
    for (;;) {
        const SOCKET socket = ::accept(SOCKET(listener), nullptr, nullptr);
        if (socket != INVALID_SOCKET)
            return qint64(socket);
        // WSAECONNRESET is skipped, and the loop tries the next waiting connection.
        if (::WSAGetLastError() != WSAECONNRESET)
            return failureKind();
    }
}

#endif
