// Storage faults from outside the service: a database that may not be
// written, lacks a table, rolls the run back, fills its disk or is deleted
// during the run; a temporary folder that fills up; a data file swapped for
// a FIFO; standard error that nobody reads. The service never reports a run
// as finished without its rows, never leaves part of a run, tells why a run
// failed ("190"), and keeps answering.
//
// Full and read-only file systems are made without root rights in a user
// and mount namespace of the service's own ("unshare -rm").

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/identity_lines.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

// The reason that "190" reports for a validation; empty when it has none.
QJsonObject failureOf(int number)
{
    const QString reply = ask(QStringLiteral("190|%1").arg(number));
    if (!reply.startsWith(QLatin1String("00|190|")))
        return QJsonObject();
    return progressOf(reply);
}

// Waits until validation `number` is no longer registered.
bool gone(int number, int timeoutMs = 60000)
{
    return waitFor([&] { return ask(QStringLiteral("140|%1").arg(number)) == QLatin1String("98|140"); }, timeoutMs);
}

// Shell quoting for a path of the tests' own folders.
QString quoted(const QString& path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// How long a request takes to be answered, in milliseconds.
qint64 answerTime(const QString& request, QString* reply = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    const QString text = ask(request);
    if (reply)
        *reply = text;
    return clock.elapsed();
}

// Starts a validation of `path` while `holder` takes the database's write
// lock, and waits until its run has opened the database and waits for the
// lock; -1 when it did not get there.
int startBehindTheLock(ServiceUnderTest& service, OtherWriter& holder, const QString& path)
{
    if (!holder.begin())
        return -1;
    const int number = service.startValidation(definition("013000", path, identityColumns()));
    if (number <= 0
        || !waitFor([&] { return service.holdsOpen(holder.db().databaseName()); }))
        return -1;
    return number;
}

// Lines of the bank-account structure (demo definition 013000) that are
// stored as records, each with its own document number.
QByteArray accountLines(int lines)
{
    QByteArray content;
    for (int i = 0; i < lines; ++i)
        content += "01|" + QByteArray::number(45000000 + i) + "|604|011|011123456789012345|\n";
    return content;
}

class StorageFaults : public ::testing::Test {
protected:
    // A copy of the file at `path` (a path that SQLite would resolve
    // outside the service's namespace, such as one under /proc/<pid>/root),
    // taken while no run writes.
    QString copyOf(const QString& path)
    {
        const QString copy = files.filePath(QStringLiteral("copy-%1.db3").arg(++copies_));
        EXPECT_TRUE(QFile::copy(path, copy)) << path.toStdString();
        return copy;
    }
    QString dataFile(const QByteArray& content, const QString& name = QStringLiteral("data.txt"))
    {
        return writeDataFile(files.path(), name, content);
    }
    void requireNamespaces()
    {
        if (!mountNamespaceAvailable())
            GTEST_SKIP() << "no user and mount namespace with a tmpfs can be made here (unshare -rm)";
    }

    QTemporaryDir files;
    int copies_ = 0;
};

}  // namespace

// A database that lacks what the run writes into: nothing of the run is
// stored, the run is not reported as finished, and "190" says why.
TEST_F(StorageFaults, AMissingTableFailsTheRunWithItsReason)
{
    struct Case {
        const char* name;
        const char* sql;
        QJsonObject definition;
    } cases[] = {
        {"error table", "DROP TABLE resumen_error",
         definition(QStringLiteral("013000"), dataFile(manyLines(1000, true), "faulty.txt"), identityColumns())},
        {"result table", "DROP TABLE testructura_30",
         demoDefinition(QStringLiteral("013000"), dataFile(accountLines(1000), "accounts.txt"))},
        {"column of the result table", "ALTER TABLE testructura_30 DROP COLUMN num_cta",
         demoDefinition(QStringLiteral("013000"), dataFile(accountLines(1000), "accounts.txt"))},
    };
    for (const Case& c : cases) {
        TestInstall install;
        install.exec(QLatin1String(c.sql));
        ServiceUnderTest service;
        ASSERT_TRUE(service.start(install.dir())) << c.name;
        service.setEmployer(QStringLiteral("20100066603"), QString(), QString(), 1701);
        const int number = service.startValidation(c.definition);
        ASSERT_GT(number, 0) << c.name;
        ASSERT_TRUE(gone(number)) << c.name << ": " << ask(QStringLiteral("150|%1").arg(number)).toStdString();
        EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("tabla_faltante")) << c.name;
        EXPECT_FALSE(failureOf(number).value("detalle").toString().isEmpty()) << c.name;
        for (const char* table : {"resumen_error", "testructura_30"})
            EXPECT_LE(storedRowsOf(install.dbPath(), 1701, QLatin1String(table)), 0) << c.name << " " << table;
        EXPECT_EQ(ask(QStringLiteral("150|%1").arg(number)), QStringLiteral("98|150")) << c.name;
        service.stop();
        EXPECT_EQ(service.exitCode(), 0);
    }
}

// A database that rolls the run's transaction back by itself (here a
// trigger; in the field a full disk or an I/O error): the run ends there,
// and none of the rows written before or after stays.
TEST_F(StorageFaults, ATransactionTheDatabaseRolledBackEndsTheRunWithNoneOfItsRows)
{
    TestInstall install;
    ASSERT_TRUE(QSqlQuery(install.connection()).exec(
        QStringLiteral("CREATE TRIGGER roll_back_the_run BEFORE INSERT ON resumen_error "
                       "WHEN NEW.numero_linea = 500 BEGIN SELECT RAISE(ROLLBACK, 'rolled back'); END")));
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir()));
    service.setEmployer(QString(), QString(), QString(), 1702);
    const int number = service.startValidation(definition("013000", dataFile(manyLines(5000, true)), identityColumns()));
    ASSERT_GT(number, 0);
    ASSERT_TRUE(gone(number)) << ask(QStringLiteral("150|%1").arg(number)).toStdString();
    EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("error_de_base"));
    EXPECT_EQ(storedRowsOf(install.dbPath(), 1702), 0);
    EXPECT_TRUE(databaseIntact(install.dbPath()));
    service.stop();
}

// The database file deleted while the run waits for the write lock: the
// rows would go into a file that nobody can open any more, so the run is
// not committed to it.
TEST_F(StorageFaults, ADatabaseDeletedDuringTheRunIsNotReportedAsFinished)
{
    TestInstall install;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir()));
    OtherWriter holder(install);
    const int number = startBehindTheLock(service, holder, dataFile(manyLines(100, true)));
    ASSERT_GT(number, 0);
    ASSERT_TRUE(QFile::remove(install.dbPath()));
    ASSERT_TRUE(holder.commit());
    ASSERT_TRUE(gone(number)) << ask(QStringLiteral("150|%1").arg(number)).toStdString();
    EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("base_movida"));
    service.stop();
}

// The database's file, or its folder, may not be written.
TEST_F(StorageFaults, AReadOnlyDatabaseFailsTheRunWithItsReason)
{
    requireNamespaces();
    TestInstall install;
    const QString folder = QFileInfo(install.dbPath()).absolutePath();
    const struct {
        const char* name;
        QString readOnly;
    } cases[] = {{"file", install.dbPath()}, {"folder", folder}};
    for (const auto& c : cases) {
        ServiceUnderTest service;
        service.setMountSetup(QStringLiteral("mount --bind %1 %1 && mount -o remount,bind,ro %1").arg(quoted(c.readOnly)));
        ASSERT_TRUE(service.start(install.dir())) << c.name << service.log().toStdString();
        service.setEmployer(QString(), QString(), QString(), 1703);
        const int number = service.startValidation(definition("013000", dataFile(manyLines(1000, true)), identityColumns()));
        ASSERT_GT(number, 0) << c.name;
        ASSERT_TRUE(gone(number)) << c.name << ": " << ask(QStringLiteral("150|%1").arg(number)).toStdString();
        EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("base_solo_lectura")) << c.name;
        EXPECT_EQ(storedRowsOf(install.dbPath(), 1703), 0) << c.name;
        service.stop();
        EXPECT_EQ(service.exitCode(), 0) << c.name;
    }
}

// The database on a small file system that fills during the run: every run
// ends as failed with none of its rows, the file stays intact, and a run
// that fits is stored afterwards.
TEST_F(StorageFaults, AFullDiskEndsTheRunWithNoneOfItsRows)
{
    requireNamespaces();
    TestInstall install;
    const qint64 databaseKb = QFileInfo(install.dbPath()).size() / 1024;
    const QString mount = files.filePath(QStringLiteral("small-disk"));
    ASSERT_TRUE(QDir().mkpath(mount));
    ServiceUnderTest service;
    service.setMountSetup(QStringLiteral("mount -t tmpfs -o size=%1k tmpfs %2 && mkdir -p %2/assets/data && cp %3 %2/assets/data/")
                              .arg(databaseKb + 256)
                              .arg(quoted(mount), quoted(install.dbPath())));
    ASSERT_TRUE(service.start(mount)) << service.log().toStdString();
    const QString database = service.insideView(mount + QStringLiteral("/assets/data/ovanza.db3"));
    const QString big = dataFile(manyLines(20000, true), QStringLiteral("big.txt"));
    for (int round = 0; round < 3; ++round) {
        service.setEmployer(QString(), QString(), QString(), 1710 + round);
        const int number = service.startValidation(definition("013000", big, identityColumns()));
        ASSERT_GT(number, 0);
        ASSERT_TRUE(gone(number)) << "round " << round << ": " << ask(QStringLiteral("150|%1").arg(number)).toStdString();
        EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("disco_lleno")) << "round " << round;
        EXPECT_EQ(storedRowsOf(copyOf(database), 1710 + round), 0) << "round " << round;
    }
    EXPECT_TRUE(databaseIntact(copyOf(database)));
    service.setEmployer(QString(), QString(), QString(), 1719);
    const int fits = service.startValidation(definition("013000", dataFile(manyLines(100, true)), identityColumns()));
    ASSERT_GT(fits, 0);
    EXPECT_EQ(service.waitUntilFinished(fits).value("control").toObject().value("nerrores").toInt(), 100);
    EXPECT_EQ(storedRowsOf(copyOf(database), 1719), 100);
    // Only a failed validation has a reason.
    EXPECT_EQ(ask(QStringLiteral("190|%1").arg(fits)), QStringLiteral("98|190"));
    EXPECT_EQ(ask(QStringLiteral("190")), QStringLiteral("95|190"));
    service.stop();
    EXPECT_EQ(service.exitCode(), 0);
}

// The temporary folder fills while the key index grows (no key memory, so
// every key goes to the file): the run ends promptly as failed instead of
// retrying for ever with the database locked, and the service answers and
// stops as usual.
TEST_F(StorageFaults, AFullTemporaryFolderEndsTheRunPromptly)
{
    requireNamespaces();
    if (kThreadSanitizer)
        GTEST_SKIP() << "the thread sanitizer's runtime maps a file of its own in the service's temporary folder, "
                        "which fills the small tmpfs before the key index starts";
    TestInstall install;
    ServiceUnderTest service;
    service.setMountSetup(QStringLiteral("mount -t tmpfs -o size=512k tmpfs %1").arg(quoted(service.tempDir())));
    service.setEnvironment(QStringLiteral("OVANZA_KEY_MEMORY_BYTES"), QStringLiteral("0"));
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    service.setEmployer(QString(), QString(), QString(), 1720);
    // Far more keys than 512 KB hold.
    QString reply;
    const int number =
        service.startValidation(definition("013000", dataFile(manyLines(400000, false)), identityColumns()), &reply);
    ASSERT_GT(number, 0) << reply.toStdString();
    ASSERT_TRUE(gone(number)) << ask(QStringLiteral("150|%1").arg(number)).toStdString();
    EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("indice_de_claves"));
    EXPECT_EQ(storedRowsOf(install.dbPath(), 1720), 0);
    // The database is free again for other programs.
    OtherWriter other(install);
    EXPECT_TRUE(other.begin());
    EXPECT_TRUE(other.commit());

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ask(QStringLiteral("170")), QStringLiteral("00|170"));
    ASSERT_TRUE(service.waitForExit(60000));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(service.exitCode(), 0);
}

// A data file that was a regular file at set-up and is a FIFO when the run
// opens it (it waited for another program's write lock): the run ends as
// failed instead of blocking in the open, and cancel and stop stay prompt.
TEST_F(StorageFaults, ADataFileSwappedForAFifoEndsTheRunAsFailed)
{
    TestInstall install;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir()));
    service.setEmployer(QString(), QString(), QString(), 1730);
    const QString path = dataFile(manyLines(10, true));
    OtherWriter holder(install);
    const int number = startBehindTheLock(service, holder, path);
    ASSERT_GT(number, 0);
    const QString fifo = files.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(::rename(QFile::encodeName(fifo).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(holder.commit());

    ASSERT_TRUE(gone(number, 15000)) << ask(QStringLiteral("150|%1").arg(number)).toStdString();
    EXPECT_EQ(failureOf(number).value("motivo").toString(), QStringLiteral("archivo_no_legible"));
    EXPECT_EQ(storedRowsOf(install.dbPath(), 1730), 0);
    QString reply;
    EXPECT_LT(answerTime(QStringLiteral("120|%1").arg(number), &reply), 2000);
    EXPECT_EQ(reply, QStringLiteral("98|120"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ask(QStringLiteral("170")), QStringLiteral("00|170"));
    ASSERT_TRUE(service.waitForExit(60000));
    EXPECT_LT(clock.elapsed(), 10000);
}

// A parent that captures the service's standard error and never reads it:
// a run that logs a line for every one of many repeated keys, and many
// small runs after it, all finish, and requests are answered meanwhile.
// What did not fit is counted in one line once the pipe is read.
TEST_F(StorageFaults, AnUnreadStandardErrorHoldsUpNothing)
{
    TestInstall install;
    ServiceUnderTest service;
    service.setUnreadStandardError();
    ASSERT_TRUE(service.start(install.dir()));
    service.setEmployer(QString(), QString(), QString(), 1740);
    QByteArray repeated;
    for (int i = 0; i < 200000; ++i)
        repeated += "01|12345678|604|01/01/2000|1|\n";
    const int number = service.startValidation(definition("013000", dataFile(repeated), identityColumns()));
    ASSERT_GT(number, 0);
    QString reply;
    EXPECT_LT(answerTime(QStringLiteral("110|20100066603|||0|1740"), &reply), 5000);
    EXPECT_TRUE(reply.startsWith(QLatin1String("00|110|")));
    const QJsonObject summary = service.waitUntilFinished(number, 120000);
    EXPECT_EQ(summary.value("control").toObject(),
              QJsonObject({{"avance", 100}, {"nerrores", 199999}, {"nregistros", 200000}}));

    const QString small = dataFile(manyLines(10, true), QStringLiteral("small.txt"));
    for (int run = 0; run < 60; ++run) {
        const int next = service.startValidation(definition("013000", small, identityColumns()));
        ASSERT_GT(next, 0) << "run " << run;
        ASSERT_EQ(service.waitUntilFinished(next, 30000).value("control").toObject().value("avance").toInt(), 100)
            << "run " << run;
    }
    EXPECT_LT(answerTime(QStringLiteral("110|20100066603|||0|1741"), &reply), 5000);

    QByteArray log;
    ASSERT_TRUE(waitFor([&] {
        log += service.readUnreadPipe();
        return log.contains(" lines dropped: standard error was not read in time\n");
    }));
    EXPECT_TRUE(log.contains("Llave ya existe\n"));
    service.stop();
    EXPECT_EQ(service.exitCode(), 0);
}

// A temporary folder without a free inode: no key-index folder can be made
// ("908"). Once room is made, the next validation makes its folder there,
// in the same service.
TEST_F(StorageFaults, AKeyIndexFolderThatCouldNotBeMadeIsTriedAgain)
{
    requireNamespaces();
    TestInstall install;
    ServiceUnderTest service;
    const QString temporary = service.tempDir();
    service.setMountSetup(QStringLiteral("mount -t tmpfs -o size=1m,nr_inodes=4 tmpfs %1 && touch %1/a %1/b %1/c")
                              .arg(quoted(temporary)));
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    const QJsonObject oneColumn = definition("013000", dataFile("22\n"), QJsonArray{column(QStringLiteral("1"))});
    QString reply;
    EXPECT_EQ(service.startValidation(oneColumn, &reply), -1);
    EXPECT_EQ(reply, QStringLiteral("94|130|908"));

    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(QFile::remove(service.insideView(temporary + QLatin1Char('/') + QLatin1String(name))));
    const int number = service.startValidation(oneColumn, &reply);
    ASSERT_GT(number, 0) << reply.toStdString();
    EXPECT_EQ(service.waitUntilFinished(number).value("control").toObject().value("nerrores").toInt(), 1);
    service.stop();
    EXPECT_EQ(service.exitCode(), 0);
}
