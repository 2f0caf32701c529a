// The temporary key-index file of a validation: private to its owner while
// the run lasts, and removed by the next start of the service when a killed
// service left it behind.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

QStringList indexFiles(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.idx")}, QDir::Files);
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

TEST(IndexFiles, RunningIndexIsPrivateAndAKilledServicesIndexGoesAtTheNextStart)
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
    const QStringList left = indexFiles(killed.tempDir());
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    const QString index = killed.tempDir() + QLatin1Char('/') + left.first();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(index) & others, QFileDevice::Permissions()) << left.first().toStdString();
    EXPECT_TRUE(QFile::permissions(index).testFlag(QFileDevice::ReadOwner));

    killed.process().kill();  // SIGKILL in the middle of the run
    ASSERT_TRUE(killed.process().waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(index));

    // Beside it: a file of another program, and an index of a process that
    // still runs (this test).
    const QString foreign = killed.tempDir() + QStringLiteral("/notes.idx");
    const QString live = killed.tempDir()
                       + QStringLiteral("/ovanza-idx-%1-0123456789abcdef.idx").arg(QCoreApplication::applicationPid());
    touch(foreign);
    touch(live);

    ServiceUnderTest restarted;
    restarted.setEnvironment(QStringLiteral("TMPDIR"), killed.tempDir());
    ASSERT_TRUE(restarted.start(install.dir())) << restarted.log().toStdString();
    EXPECT_FALSE(QFile::exists(index));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(live));
    restarted.stop();
    EXPECT_EQ(restarted.exitCode(), 0);
}
