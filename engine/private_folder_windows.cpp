#include "engine/private_folder.h"

#ifdef Q_OS_WIN

#include <QDir>
#include <QFileInfo>

// The temporary folder on Windows lies in the user's own profile, which
// other users cannot enter; a folder made there is private already.

bool createPrivateFolder(const QString& path)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    return QDir().mkdir(path) && isOwnFolder(path);
}

bool isOwnFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() && !info.isJunction();
}

bool removeOwnFolder(const QString& path)
{
    if (!isOwnFolder(path))
        return false;
    QDir folder(path);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
    return QDir().rmdir(path);
}

#endif
