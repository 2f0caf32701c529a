/*
 * Windows side of the platform layer: console Ctrl-C handling, finding the process that listens on
 * the service's loopback port, polling whether a process has ended, half-closing a socket and
 * sorting system error texts into SystemError kinds. catchInterrupt and releaseInterrupt add and
 * remove one console handler that sets a shared flag, which interruptRequested reads.
 * listeningProcessId and processEnded together let a caller find the service's process and wait
 * until it is gone. serviceScriptStateDir is empty here because the service script does not run on
 * Windows.
 */
#include "platform/platform.h"


// winsock2.h before windows.h, iphlpapi.h after both.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <io.h>
#include <vector>

namespace {

// Atomic because the console handler writes it from another thread while the main thread reads it.
std::atomic<bool> interrupted{false};

// Runs on a thread of its own that the console starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    // Other events such as closing the console return FALSE, so the next handler or the default
    // action still ends the process.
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
    // Removes the handler without clearing the flag, so an interrupt seen earlier is still
    // reported.
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

bool interruptRequested()
{
    return interrupted;
}

qint64 listeningProcessId(quint16 port)
{
    // The table of IPv4 listeners with the process that owns each; ports
    // and addresses in network byte order.
    ULONG size = 0;
    // First call with no buffer only learns the needed size in bytes.
    GetExtendedTcpTable(nullptr, &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0);
    std::vector<char> buffer(size);
    if (size == 0
        || GetExtendedTcpTable(buffer.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0) != NO_ERROR)
        return 0;
    const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.data());
    const unsigned char loopback[4] = {127, 0, 0, 1};
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_TCPROW_OWNER_PID& row = table->table[i];
        const auto* address = reinterpret_cast<const unsigned char*>(&row.dwLocalAddr);
        const auto* portBytes = reinterpret_cast<const unsigned char*>(&row.dwLocalPort);
        // Port bytes are in network order, high byte first: port 8080 (0x1F90) is stored as 0x1F,
        // 0x90, giving (0x1F << 8) | 0x90 = 8080.
        const quint16 rowPort = quint16((portBytes[0] << 8) | portBytes[1]);
        if (rowPort == port && std::equal(loopback, loopback + 4, address))
            return qint64(row.dwOwningPid);
    }
    return 0;
}

bool processEnded(qint64 pid)
{
    if (pid <= 0)
        return true;
    // SYNCHRONIZE is the only right the wait below needs.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    // Only a nonexistent pid counts as ended; a refusal such as access denied means the process is
    // taken to be still running.
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    // A zero timeout polls: the handle is signalled only once the process has exited.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

QString serviceScriptStateDir(const QProcessEnvironment&)
{
    return QString();
}

bool shutDownSending(qintptr descriptor)
{
    return ::shutdown(SOCKET(descriptor), SD_SEND) == 0;
}

SystemError systemErrorOf(const QString& systemText)
{
    // Qt words a Windows error code with qt_error_string (FormatMessage).
    static const struct {
        DWORD code;
        SystemError error;
    } kErrors[] = {
        {ERROR_FILE_NOT_FOUND, SystemError::Missing},   {ERROR_PATH_NOT_FOUND, SystemError::Missing},
        {ERROR_DIRECTORY, SystemError::NotAFolder},     {ERROR_ACCESS_DENIED, SystemError::NoPermission},
        {ERROR_WRITE_PROTECT, SystemError::ReadOnlyDisk}, {ERROR_DISK_FULL, SystemError::DiskFull},
        {ERROR_HANDLE_DISK_FULL, SystemError::DiskFull}, {ERROR_TOO_MANY_OPEN_FILES, SystemError::TooManyFiles},
        {ERROR_CRC, SystemError::InputOutput},          {ERROR_FILENAME_EXCED_RANGE, SystemError::NameTooLong},
        {ERROR_SHARING_VIOLATION, SystemError::Busy},   {ERROR_LOCK_VIOLATION, SystemError::Busy},
    };
    if (systemText.isEmpty())
        return SystemError::Other;
    for (const auto& entry : kErrors) {
        // contains rather than equality, since the system text may be part of a longer message.
        if (systemText.contains(qt_error_string(int(entry.code))))
            return entry.error;
    }
    return SystemError::Other;
}
