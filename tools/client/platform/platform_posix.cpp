#include "platform/platform.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int)
{
    interrupted = 1;
}

#ifdef Q_OS_LINUX
// The inode of the socket that listens on 127.0.0.1:`port`, from the
// kernel's table of IPv4 TCP sockets (addresses in hexadecimal, the address
// as the host's byte order reads it), or an empty text.
QByteArray listeningSocketInode(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return QByteArray();
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const QByteArray loopback = "0100007F";
#else
    const QByteArray loopback = "7F000001";
#endif
    const QByteArray local = loopback + ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QByteArray listening = "0A";
    table.readLine();  // the column names
    for (QByteArray line = table.readLine(); !line.isEmpty(); line = table.readLine()) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields.at(1) == local && fields.at(3) == listening)
            return fields.at(9);
    }
    return QByteArray();
}

// True when one of the open files of process `pid` (a /proc entry) is `link`.
bool holdsFile(const char* pid, const QByteArray& link)
{
    const QByteArray folder = QByteArray("/proc/") + pid + "/fd";
    DIR* files = opendir(folder.constData());
    if (!files)
        return false;  // ended meanwhile, or another user's
    bool found = false;
    char target[64];
    while (const dirent* file = readdir(files)) {
        const QByteArray path = folder + '/' + file->d_name;
        const ssize_t size = readlink(path.constData(), target, sizeof target);
        if (size == link.size() && link == QByteArray::fromRawData(target, int(size))) {
            found = true;
            break;
        }
    }
    closedir(files);
    return found;
}
#endif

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

qint64 listeningProcessId(quint16 port)
{
#ifdef Q_OS_LINUX
    const QByteArray inode = listeningSocketInode(port);
    if (inode.isEmpty() || inode == "0")
        return 0;
    const QByteArray link = "socket:[" + inode + "]";
    DIR* processes = opendir("/proc");
    if (!processes)
        return 0;
    qint64 pid = 0;
    while (const dirent* entry = readdir(processes)) {
        bool isNumber = false;
        const qint64 candidate = QByteArray(entry->d_name).toLongLong(&isNumber);
        if (isNumber && holdsFile(entry->d_name, link)) {
            pid = candidate;
            break;
        }
    }
    closedir(processes);
    return pid;
#else
    Q_UNUSED(port);
    return 0;
#endif
}

bool processEnded(qint64 pid)
{
    if (pid <= 0)
        return true;
    // Signal 0 only tests: no such process means it has ended and been
    // collected; another user's process is still running.
    if (kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
#ifdef Q_OS_LINUX
    // The state follows the command name, which is in parentheses: Z (a
    // zombie) or X means ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < text.size() ? text.at(close + 2) : '?';
    return state == 'Z' || state == 'X';
#else
    return false;
#endif
}

QString serviceScriptStateDir(const QProcessEnvironment& environment)
{
    const QString chosen = environment.value(QStringLiteral("OVANZA_STATE_DIR"));
    if (!chosen.isEmpty())
        return chosen;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/tmp"));
    return QStringLiteral("%1/ovanza-service-%2").arg(runtime.isEmpty() ? QStringLiteral("/tmp") : runtime).arg(getuid());
}

bool shutDownSending(qintptr descriptor)
{
    return ::shutdown(int(descriptor), SHUT_WR) == 0;
}

SystemError systemErrorOf(const QString& systemText)
{
    // Qt words an error number with qt_error_string, which gives the same
    // text for the same number, in whatever language the system uses.
    static const struct {
        int number;
        SystemError error;
    } kErrors[] = {
        {ENOENT, SystemError::Missing},       {ENOTDIR, SystemError::NotAFolder},
        {EISDIR, SystemError::IsAFolder},     {EACCES, SystemError::NoPermission},
        {EPERM, SystemError::NoPermission},   {EROFS, SystemError::ReadOnlyDisk},
        {ENOSPC, SystemError::DiskFull},      {EDQUOT, SystemError::DiskFull},
        {EFBIG, SystemError::DiskFull},       {EMFILE, SystemError::TooManyFiles},
        {ENFILE, SystemError::TooManyFiles},  {EIO, SystemError::InputOutput},
        {ENAMETOOLONG, SystemError::NameTooLong}, {ETXTBSY, SystemError::Busy},
        {EBUSY, SystemError::Busy},
    };
    if (systemText.isEmpty())
        return SystemError::Other;
    for (const auto& entry : kErrors) {
        if (systemText.contains(qt_error_string(entry.number)))
            return entry.error;
    }
    return SystemError::Other;
}
