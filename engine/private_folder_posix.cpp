#include "engine/private_folder.h"

#ifndef Q_OS_WIN

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder at `path` opened without following a link, when it is a
// folder of this user; -1 otherwise.
int openOwnFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat facts;
    if (::fstat(fd, &facts) != 0 || !S_ISDIR(facts.st_mode) || facts.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool createPrivateFolder(const QString& path)
{
    // mkdir fails on anything that exists, a link included; the mode is
    // checked on the result, as the umask may take bits away but never add.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return isOwnFolder(path);
}

bool isOwnFolder(const QString& path)
{
    const int fd = openOwnFolder(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool removeOwnFolder(const QString& path)
{
    const int fd = openOwnFolder(path);
    if (fd < 0)
        return false;
    // The entries are removed through the opened folder, so that a folder
    // swapped in under the same name meanwhile is not the one emptied.
    const int listFd = ::dup(fd);
    DIR* listing = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (!listing) {
        if (listFd >= 0)
            ::close(listFd);
        ::close(fd);
        return false;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        ::unlinkat(fd, name, 0);  // files only: a folder inside stays, and so does this one
    }
    ::closedir(listing);
    ::close(fd);
    return ::rmdir(QFile::encodeName(path).constData()) == 0;
}

#endif
