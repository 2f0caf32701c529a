#include "engine/index_files.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include "engine/private_folder.h"
#include "engine/process_alive.h"

const QString kIndexFolderPrefix = QStringLiteral("ovanza-keys-");

namespace {

QString randomHex()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The process id in an index folder name, or 0 when the name does not
// follow "<prefix><pid>-<random>".
qint64 ownerOf(const QString& name)
{
    if (!name.startsWith(kIndexFolderPrefix))
        return 0;
    const qsizetype start = kIndexFolderPrefix.size();
    const qsizetype dash = name.indexOf(QLatin1Char('-'), start);
    if (dash < 0 || dash + 1 == name.size())
        return 0;
    bool ok = false;
    const qint64 pid = QStringView(name).mid(start, dash - start).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

QString& createdFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

QString indexFolder()
{
    // Made on first use and kept; a folder that could not be made (a full
    // or unwritable temporary folder) is tried again on the next use, under
    // a fresh name, so that the service recovers once the cause is gone.
    static QMutex lock;
    QMutexLocker locker(&lock);
    if (createdFolder().isEmpty()) {
        const QString path = QDir::tempPath() + QLatin1Char('/') + kIndexFolderPrefix
                           + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + randomHex();
        if (createPrivateFolder(path))
            createdFolder() = path;
    }
    return createdFolder();
}

QString newIndexFilePath()
{
    const QString folder = indexFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + randomHex() + QStringLiteral(".idx");
}

void removeIndexFolder()
{
    if (!createdFolder().isEmpty())
        removeOwnFolder(createdFolder());
}

int removeStaleIndexFolders(const QString& dir)
{
    int removed = 0;
    const QStringList names = QDir(dir).entryList({kIndexFolderPrefix + QLatin1Char('*')},
                                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const qint64 owner = ownerOf(name);
        if (owner == 0 || processRunning(owner))
            continue;
        // removeOwnFolder checks, on the folder itself, that it is a folder
        // of this user and not a link.
        if (removeOwnFolder(dir + QLatin1Char('/') + name))
            ++removed;
    }
    return removed;
}
