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

#endif
