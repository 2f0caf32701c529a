#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "engine/index_files.h"

namespace {

// The id of a process that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted(10000))
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished(10000);
    return pid;
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(IndexFileName, CarriesPrefixAndProcessIdAndIsNeverTheSameTwice)
{
    QTemporaryDir dir;
    const QString head = dir.path() + QStringLiteral("/ovanza-idx-") + QString::number(QCoreApplication::applicationPid())
                       + QLatin1Char('-');
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString path = newIndexFilePath(dir.path());
        ASSERT_TRUE(path.startsWith(head)) << path.toStdString();
        ASSERT_TRUE(path.endsWith(QStringLiteral(".idx"))) << path.toStdString();
        // 16 hex digits of randomness between the process id and ".idx".
        const QString random = path.mid(head.size(), path.size() - head.size() - 4);
        ASSERT_EQ(random.size(), 16) << path.toStdString();
        bool hex = false;
        random.toULongLong(&hex, 16);
        ASSERT_TRUE(hex) << path.toStdString();
        seen.insert(random);
    }
    EXPECT_EQ(seen.size(), 1000);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());  // naming creates nothing
}

TEST(IndexFileName, DefaultsToTheTemporaryFolder)
{
    EXPECT_EQ(QFileInfo(newIndexFilePath()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
}

TEST(StaleIndexFiles, OnlyFilesOfEndedProcessesAreRemoved)
{
    const qint64 ended = endedProcessId();
    ASSERT_GT(ended, 0);
    const QString self = QString::number(QCoreApplication::applicationPid());
    struct Case {
        const char* name;
        QString fileName;
        bool removed;
    } cases[] = {
        {"index of an ended process", newIndexFilePath(QString()).mid(1).replace(self, QString::number(ended)), true},
        {"second index of the same ended process", QStringLiteral("ovanza-idx-%1-00ff.idx").arg(ended), true},
        {"index of this running process", newIndexFilePath(QString()).mid(1), false},
        {"index of the first process, which always runs", QStringLiteral("ovanza-idx-1-abcd.idx"), false},
        {"foreign file with the same ending", QStringLiteral("%1.idx").arg(ended), false},
        {"prefix without a process id", QStringLiteral("ovanza-idx-x%1-abcd.idx").arg(ended), false},
        {"prefix and process id but another ending", QStringLiteral("ovanza-idx-%1-abcd.db").arg(ended), false},
        {"process id zero", QStringLiteral("ovanza-idx-0-abcd.idx"), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases)
        touch(dir.filePath(c.fileName));
    int expected = 0;
    for (const Case& c : cases)
        expected += c.removed ? 1 : 0;

    EXPECT_EQ(removeStaleIndexFiles(dir.path()), expected);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.fileName)), !c.removed) << c.name;
    EXPECT_EQ(removeStaleIndexFiles(dir.path()), 0);  // nothing left to remove
}

TEST(StaleIndexFiles, MissingFolderRemovesNothing)
{
    QTemporaryDir dir;
    EXPECT_EQ(removeStaleIndexFiles(dir.filePath(QStringLiteral("missing"))), 0);
}

}  // namespace
