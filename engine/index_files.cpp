#include "engine/index_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include "engine/process_alive.h"

const QString kIndexFilePrefix = QStringLiteral("ovanza-idx-");

namespace {

const QString kSuffix = QStringLiteral(".idx");

// The process id in an index file name, or 0 when the name does not follow
// "<prefix><pid>-<random>.idx".
qint64 ownerOf(const QString& fileName)
{
    if (!fileName.startsWith(kIndexFilePrefix) || !fileName.endsWith(kSuffix))
        return 0;
    const qsizetype start = kIndexFilePrefix.size();
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'), start);
    if (dash < 0)
        return 0;
    bool ok = false;
    const qint64 pid = QStringView(fileName).mid(start, dash - start).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

}  // namespace

QString newIndexFilePath(const QString& dir)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    return dir + QLatin1Char('/') + kIndexFilePrefix + QString::number(QCoreApplication::applicationPid())
         + QLatin1Char('-') + QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0')) + kSuffix;
}

int removeStaleIndexFiles(const QString& dir)
{
    int removed = 0;
    const QStringList names = QDir(dir).entryList({kIndexFilePrefix + QLatin1Char('*') + kSuffix},
                                                  QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const qint64 owner = ownerOf(name);
        if (owner == 0 || processRunning(owner))
            continue;
        if (QFile::remove(dir + QLatin1Char('/') + name))
            ++removed;
    }
    return removed;
}
