// Faults from outside the service: another program holding the database's
// write lock, a "110" racing the previous run, files that are no regular
// files or have no line end, validations waiting for their turn.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/identity_lines.h"
#include "support/service_harness.h"
#include "support/service_test.h"
#include "support/test_db.h"

namespace {

qint64 peakMemoryKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    return text.section(QStringLiteral("VmHWM:"), 1).trimmed().section(QLatin1Char(' '), 0, 0).toLongLong();
}

class Faults : public ServiceTest {
protected:
    int count(const QString& sql, int processNumber)
    {
        QSqlQuery query(install.connection(QStringLiteral("count")));
        query.prepare(sql);
        query.addBindValue(QString::number(processNumber));
        EXPECT_TRUE(query.exec() && query.next()) << query.lastError().text().toStdString();
        return query.value(0).toInt();
    }
    int errorRowCount(int processNumber)
    {
        return count(QStringLiteral("SELECT count(*) FROM resumen_error WHERE num_proceso = ?"), processNumber);
    }
};

}  // namespace

// Another program writes to the client's database longer than SQLite's
// usual busy wait: the run waits for it and then stores every row, never a
// part of them reported as a finished validation.
TEST_F(Faults, AWriteLockHeldByAnotherProgramLosesNoRow)
{
    service.setEmployer(QString(), QString(), QString(), 701);
    OtherWriter other(install);
    ASSERT_TRUE(other.begin());
    ASSERT_TRUE(QSqlQuery(other.db()).exec(QStringLiteral("INSERT INTO resumen_error (num_proceso) VALUES (700)")));

    const int number = service.startValidation(definition("013000", dataFile(manyLines(10000, true)), identityColumns()));
    ASSERT_GT(number, 0);
    // Longer than the five seconds that SQLite connections usually wait.
    const QDeadlineTimer held(6500);
    while (!held.hasExpired()) {
        const QJsonObject progress = progressOf(ask(QStringLiteral("140|%1").arg(number)));
        ASSERT_LT(progress.value("avance").toInt(), 100);
        QThread::msleep(200);
    }
    ASSERT_TRUE(other.commit());

    const QJsonObject summary = service.waitUntilFinished(number);
    EXPECT_EQ(summary.value("control").toObject(),
              QJsonObject({{"avance", 100}, {"nerrores", 10000}, {"nregistros", 10000}}));
    EXPECT_EQ(errorRowCount(701), 10000);
}

// A client that sets the employer for its next file the moment the "130"
// reply arrives does not change the process number of the run it started.
TEST_F(Faults, TheProcessNumberIsTakenBeforeTheReply)
{
    const QString path = dataFile(manyLines(50, true));
    for (int round = 0; round < 20; ++round) {
        const int processNumber = 710 + round;
        service.setEmployer(QString(), QString(), QString(), processNumber);
        const int number = service.startValidation(definition("013000", path, identityColumns()));
        ASSERT_GT(number, 0);
        service.setEmployer(QString(), QString(), QString(), 9000 + round);
        service.waitUntilFinished(number);
        EXPECT_EQ(errorRowCount(processNumber), 50) << "round " << round;
        EXPECT_EQ(errorRowCount(9000 + round), 0) << "round " << round;
    }
}

TEST_F(Faults, AFifoOrADirectoryIsRefusedAt906)
{
    const QString fifo = files.path() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString reply;
    EXPECT_EQ(service.startValidation(definition("013000", fifo, identityColumns()), &reply), -1);
    EXPECT_EQ(reply, QStringLiteral("94|130|906"));
    EXPECT_EQ(service.startValidation(definition("013000", files.path(), identityColumns()), &reply), -1);
    EXPECT_EQ(reply, QStringLiteral("94|130|906"));
    EXPECT_EQ(ask(QStringLiteral("140|1")), QStringLiteral("98|140"));
}

// A file without any line end is one line: the service keeps only its
// start in memory and gives the line one finding.
TEST_F(Faults, AHugeLineWithoutLineEndKeepsMemorySmall)
{
    service.setEmployer(QString(), QString(), QString(), 720);
    const QString path = files.path() + QStringLiteral("/endless.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(file.write(chunk), chunk.size());
    }
    const qint64 before = peakMemoryKb(service.pid());
    const int number = service.startValidation(definition("013000", path, identityColumns()));
    ASSERT_GT(number, 0);
    const QJsonObject summary = service.waitUntilFinished(number);
    EXPECT_EQ(summary.value("control").toObject(),
              QJsonObject({{"avance", 100}, {"nerrores", 1}, {"nregistros", 1}}));
    QSqlQuery query(install.connection());
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT numero_linea, numero_columna, error_codigo, length(error_descripcion_libre) > 0 "
        "FROM resumen_error WHERE num_proceso = '720'")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    EXPECT_EQ(query.value(1).toInt(), 0);
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("666"));
    EXPECT_TRUE(query.value(3).toBool());
    // Far less than the line's 200 MB.
    EXPECT_LT(peakMemoryKb(service.pid()) - before, 64 * 1024);
}

// A validation that waits for another one to finish holds neither its data
// file nor a key index open.
TEST_F(Faults, AValidationWaitingForItsTurnHoldsNoFile)
{
    // Another program holds the write lock: the first validation keeps the
    // write turn while it waits for the lock, and the second one waits.
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    service.setEmployer(QString(), QString(), QString(), 730);
    const int first = service.startValidation(definition("013000", dataFile(manyLines(1000, true)), identityColumns()));
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitFor([&] { return service.holdsOpen(install.dbPath()); }));
    const QString waitingPath = dataFile(manyLines(10, false), QStringLiteral("waiting.txt"));
    const int second = service.startValidation(definition("013000", waitingPath, identityColumns()));
    ASSERT_GT(second, 0);
    ASSERT_EQ(progressOf(ask(QStringLiteral("140|%1").arg(second))).value("nregistros").toInt(), 0);

    const QDir fds(QStringLiteral("/proc/%1/fd").arg(service.pid()));
    int indexFiles = 0;
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        EXPECT_NE(target, waitingPath);
        if (target.startsWith(service.tempDir()))
            ++indexFiles;
    }
    EXPECT_LE(indexFiles, 1);  // the first validation's index at most
    EXPECT_EQ(ask(QStringLiteral("120|%1").arg(first)), QStringLiteral("00|120"));
    ASSERT_TRUE(holder.commit());
    const QJsonObject summary = service.waitUntilFinished(second);
    EXPECT_EQ(summary.value("control").toObject().value("nregistros").toInt(), 10);
}
