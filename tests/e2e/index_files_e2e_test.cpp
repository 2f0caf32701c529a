// The temporary key-index files of a validation: in a folder of the
// service's own that only its user may enter, and removed by the next
// start of the service when a killed service left them behind, while
// nothing of another user and no link is touched.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// The entries of `dir` whose names start with `prefix` (links included,
// not followed).
QStringList entries(const QString& dir, const QString& prefix = QString())
{
    return QDir(dir).entryList({prefix + QLatin1Char('*')},
                               QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

int linesRead(int number)
{
    const QString reply = ask(QStringLiteral("140|%1").arg(number));
    return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1())
        .object()
        .value("nregistros")
        .toInt();
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(IndexFiles, RunningIndexIsPrivateAndAKilledServicesFolderGoesAtTheNextStart)
{
    TestInstall install;
    QTemporaryDir files;
    QByteArray content;
    for (int i = 0; i < 1000000; ++i)
        content += QByteArray::number(1000000 + i) + "|\n";
    const QString path = writeDataFile(files.path(), QStringLiteral("keys.txt"), content);
    const QJsonObject keyed =
        definition(QStringLiteral("013000"), path, QJsonArray{column(QStringLiteral("&15"), true, true)});

    ServiceUnderTest killed;
    ASSERT_TRUE(killed.start(install.dir())) << killed.log().toStdString();
    const int number = killed.startValidation(keyed);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(waitFor([&] { return linesRead(number) > 1000; }));
    // One folder, named after the process, that only its user may enter;
    // the index file inside it.
    const QStringList left = entries(killed.tempDir(), QStringLiteral("ovanza"));
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    const QString prefix = QStringLiteral("ovanza-keys-%1-").arg(killed.pid());
    ASSERT_TRUE(left.first().startsWith(prefix)) << left.first().toStdString();
    EXPECT_EQ(left.first().size(), prefix.size() + 16);
    const QString folder = killed.tempDir() + QLatin1Char('/') + left.first();
    struct stat facts;
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &facts), 0);
    EXPECT_TRUE(S_ISDIR(facts.st_mode));
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    EXPECT_EQ(facts.st_uid, ::geteuid());
    const QStringList indexes = entries(folder);
    ASSERT_EQ(indexes.size(), 1) << indexes.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(indexes.first().endsWith(QStringLiteral(".idx")));

    killed.process().kill();  // SIGKILL in the middle of the run
    ASSERT_TRUE(killed.process().waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(folder));

    // Beside it, under names of the same dead process: a link to another
    // folder, and (where this process may give one away) another user's
    // folder; and the folder of a process that still runs (this test).
    QTemporaryDir elsewhere;
    touch(elsewhere.filePath(QStringLiteral("keep")));
    const QString link = killed.tempDir() + QLatin1Char('/') + prefix + QStringLiteral("0000000000000001");
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    const QString foreign = killed.tempDir() + QLatin1Char('/') + prefix + QStringLiteral("0000000000000002");
    ASSERT_TRUE(QDir().mkdir(foreign));
    const bool foreignOwned = ::chown(QFile::encodeName(foreign).constData(), ::geteuid() + 4242, ::getegid()) == 0;
    const QString live = killed.tempDir()
                       + QStringLiteral("/ovanza-keys-%1-0123456789abcdef").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkdir(live));

    ServiceUnderTest restarted;
    restarted.setEnvironment(QStringLiteral("TMPDIR"), killed.tempDir());
    ASSERT_TRUE(restarted.start(install.dir())) << restarted.log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep"))));
    EXPECT_EQ(QFileInfo::exists(foreign), foreignOwned);  // an own folder of a dead process goes
    EXPECT_TRUE(QFileInfo::exists(live));
    restarted.stop();
    EXPECT_EQ(restarted.exitCode(), 0);
}
