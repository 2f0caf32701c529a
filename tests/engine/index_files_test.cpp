/*
 * Tests where the service keeps its index files and how it clears old ones. The folder must belong
 * to this process, be readable only by its owner, and stay the same on every call. File names must
 * fall inside it and never repeat. Stale-folder removal is tested with the id of a process known
 * to have ended, against look-alike names, a plain file, a link and another user's folder. A
 * global environment removes this process's own folder once all tests are done.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/index_files.h"

namespace {

// The tests' own index folder goes when they end, as the service's does.
class RemoveIndexFolder : public ::testing::Environment {
public:
    // Runs after every test has finished, so no test finds its folder already gone.
    void TearDown() override { removeIndexFolder(); }
};
// Registering from a namespace-scope initializer adds the environment before the tests start;
// gtest then owns and deletes it.
const auto* const kRemoveIndexFolder = ::testing::AddGlobalTestEnvironment(new RemoveIndexFolder);

// The id of a process that has ended.
qint64 endedProcessId()
{
    // Starts a trivial program and waits for it to finish, so its id belongs to no running process
    // at the moment it is returned.
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    // Returns 0 if the program cannot start; callers assert the id is above 0 before using it.
    if (!process.waitForStarted(10000))
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished(10000);
    return pid;
}

void touch(const QString& path)
{
    QFile file(path);
    // Opening for writing creates an empty file, closed again when the QFile goes out of scope; a
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(IndexFolder, IsPrivateToItsUserAndNamedAfterTheProcess)
{
    const QString folder = indexFolder();
    ASSERT_FALSE(folder.isEmpty());
    // A second call must return the same path, not create a new folder.
    EXPECT_EQ(indexFolder(), folder);  // one folder per process
    const QString head = QDir::tempPath() + QStringLiteral("/ovanza-keys-")
                       + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    ASSERT_TRUE(folder.startsWith(head)) << folder.toStdString();
    // The name continues with exactly 16 characters after the process id and its dash.
    EXPECT_EQ(folder.size() - head.size(), 16);  // 64 random bits in hex
    struct stat facts;
    // lstat rather than stat, so a link planted at this path would not pass as a folder.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &facts), 0);
    EXPECT_TRUE(S_ISDIR(facts.st_mode));
    // Only the owner's read, write and execute bits may be set.
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    EXPECT_EQ(facts.st_uid, ::geteuid());
}

TEST(IndexFolder, FileNamesAreInsideItAndNeverTheSameTwice)
{
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString path = newIndexFilePath();
        ASSERT_EQ(QFileInfo(path).absolutePath(), indexFolder()) << path.toStdString();
        ASSERT_TRUE(path.endsWith(QStringLiteral(".idx"))) << path.toStdString();
        seen.insert(path);
    }
    EXPECT_EQ(seen.size(), 1000);
    // Asking for 1000 names must leave the folder empty.
    EXPECT_TRUE(QDir(indexFolder()).isEmpty());  // naming creates nothing
}

TEST(StaleIndexFolders, OnlyOwnFoldersOfEndedProcessesAreRemoved)
{
    const qint64 ended = endedProcessId();
    ASSERT_GT(ended, 0);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;  // what a planted link points at
    touch(elsewhere.filePath(QStringLiteral("keep")));
    // Every folder gets a file inside it, so a removal must handle folders that are not empty.
    const auto folder = [&](const QString& name) {
        EXPECT_TRUE(QDir(dir.path()).mkdir(name)) << name.toStdString();
        touch(dir.filePath(name + QStringLiteral("/0123.idx")));
        return name;
    };
    struct Case {
        const char* name;
        QString entry;
        bool removed;
    } cases[] = {
        {"folder of an ended process", folder(QStringLiteral("ovanza-keys-%1-00ff").arg(ended)), true},
        {"second folder of the same ended process", folder(QStringLiteral("ovanza-keys-%1-abcd").arg(ended)), true},
        {"folder of this running process",
         folder(QStringLiteral("ovanza-keys-%1-abcd").arg(QCoreApplication::applicationPid())), false},
        {"folder of the first process, which always runs", folder(QStringLiteral("ovanza-keys-1-abcd")), false},
        {"name without a process id", folder(QStringLiteral("ovanza-keys-x%1-abcd").arg(ended)), false},
        {"name without a random part", folder(QStringLiteral("ovanza-keys-%1").arg(ended)), false},
        {"file with a folder's name", QStringLiteral("ovanza-keys-%1-0001").arg(ended), false},
        {"link with a folder's name", QStringLiteral("ovanza-keys-%1-0002").arg(ended), false},
    };
    // Cases 6 and 7 are not made by folder(): one becomes a plain file and the other a link to a
    // folder outside dir.
    touch(dir.filePath(cases[6].entry));
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath(cases[7].entry)));

    // Only the two folders of the ended process count; all other cases are left as they are.
    EXPECT_EQ(removeStaleIndexFolders(dir.path()), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.entry)) || QFileInfo(dir.filePath(c.entry)).isSymLink(), !c.removed)
            << c.name;
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep"))));  // never followed
    // A second pass finds nothing, so the first one removed the matching folders completely.
    EXPECT_EQ(removeStaleIndexFolders(dir.path()), 0);  // nothing left to remove
}

// A folder of another user is never touched, even when this process would
// have the rights to remove it.
TEST(StaleIndexFolders, AnotherUsersFolderStays)
{
    const qint64 ended = endedProcessId();
    ASSERT_GT(ended, 0);
    QTemporaryDir dir;
    const QString name = QStringLiteral("ovanza-keys-%1-00ff").arg(ended);
    ASSERT_TRUE(QDir(dir.path()).mkdir(name));
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    // Handing the folder to another user id works only for root; elsewhere the test is skipped,
    // not failed.
    if (::chown(path.constData(), ::geteuid() + 4242, ::getegid()) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here (not root, or no such user id in this namespace)";
    EXPECT_EQ(removeStaleIndexFolders(dir.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(name)));
}

TEST(StaleIndexFolders, MissingFolderRemovesNothing)
{
    QTemporaryDir dir;
    // A folder that does not exist gives a count of 0.
    EXPECT_EQ(removeStaleIndexFolders(dir.filePath(QStringLiteral("missing"))), 0);
}

}  // namespace
