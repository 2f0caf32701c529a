/*
 * Lets a test run work in a forked child that has its own user and mount namespaces, where it can
 * mount a small tmpfs or a read-only bind without root rights outside. The child becomes root
 * inside a new user namespace mapped to the caller's ids, and makes its mounts private. It then
 * runs the caller's setup and work and sends the work's text back through a pipe. The parent reads
 * until end of file, reaps the child, and turns its exit status into text, an error message or
 * nothing.
 */
#include "support/mount_namespace.h"

#include <QFile>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's exit status when it could not make its namespaces or mounts.
constexpr int kNoNamespace = 77;

// False unless the whole text is written in one call.
bool writeFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Enters a user namespace (root inside, this user outside) and a mount
// namespace whose mounts stay inside it.
bool enterNamespaces()
{
    // The ids are read before unshare, because inside the new user namespace they read as the
    // overflow ids until the maps are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // An unprivileged process must deny setgroups before the kernel accepts its gid_map.
    writeFile("/proc/self/setgroups", "deny");
    return writeFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
        && writeFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

bool mountTmpfs(const QString& dir, int sizeKb)
{
    // sizeKb 64 gives "size=64k".
    const QByteArray options = "size=" + QByteArray::number(sizeKb) + "k";
    return ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) == 0;
}

bool mountReadOnly(const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    // A bind mount ignores MS_RDONLY on creation, so read-only needs a second remount of the bind.
    return ::mount(target.constData(), target.constData(), nullptr, MS_BIND, nullptr) == 0
        && ::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

std::optional<QString> runInMountNamespace(const std::function<bool()>& setup,
                                           const std::function<QString()>& work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(ends[0]);
        // Status 77 tells the parent the namespaces or mounts could not be made, which it reports
        // as nothing.
        if (!enterNamespaces() || !setup())
            ::_exit(kNoNamespace);
        // _exit skips the copied process's atexit handlers and static destructors.
        const QByteArray text = work().toUtf8();
        const bool written = ::write(ends[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    QByteArray text;
    char buffer[4096];
    // Reading to end of file before waitpid keeps a child with more than a pipe's worth of text
    // from blocking.
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, int(got));
    }
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return QStringLiteral("the child process was lost");
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace)
        return std::nullopt;
    // A signal or another exit code is reported with the raw wait status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process ended with status %1").arg(status);
    return QString::fromUtf8(text);
}
