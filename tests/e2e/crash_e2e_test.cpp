// Crashes and shutdown in the middle of a run: the client's database stays
// intact and holds all of the run's rows or none.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "support/identity_lines.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

bool integrityOk(const QString& dbPath)
{
    const QString name = QStringLiteral("integrity");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        QSqlQuery query(db);
        ok = db.open() && query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
          && query.value(0).toString() == QLatin1String("ok");
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Counts the rows stored under one process number. It returns -1 when the open, the query or the
// first row fails, so an unreadable database is told apart from a run that left zero rows.
int rowsOfProcess(const QString& dbPath, int processNumber)
{
    const QString name = QStringLiteral("count");
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT count(*) FROM resumen_error WHERE num_proceso = '%1'").arg(processNumber))
            && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

}  // namespace

TEST(ValidationCrash, KilledServiceLeavesAnIntactDatabaseWithoutTheRunsRows)
{
    TestInstall install;
    QTemporaryDir files;
    constexpr int kLines = 400000;
    const QString path = writeDataFile(files.path(), QStringLiteral("big.txt"), manyLines(kLines, true));
    // Each kill point raises this before its run, so the points use 701, 702 and 703. The database
    // is shared and keeps earlier runs' rows, so only the current run's rows are counted.
    int processNumber = 700;
    // Pairs a name, used in failure messages, with a condition that the loop below polls until it
    // holds.
    struct KillPoint {
        const char* name;
        std::function<bool(ServiceUnderTest&, int number, qint64 sizeBefore)> reached;
    } points[] = {
        {"early in the run",
         [](ServiceUnderTest&, int number, qint64) {
             // Asks the service for this run's progress with "140|number" and waits until
             // nregistros reaches 1000.
             return progressOf(ask(QStringLiteral("140|%1").arg(number))).value("nregistros").toInt() >= 1000;
         }},
        {"in the middle of the run",
         [](ServiceUnderTest&, int number, qint64) {
             // kLines / 2 is 200000 of the 400000 lines.
             return progressOf(ask(QStringLiteral("140|%1").arg(number))).value("nregistros").toInt() >= kLines / 2;
         }},
        // The run's pages reach the database file (a spill, or the commit
        // writing them): the moment a journal must protect the file.
        {"while the run writes into the database file",
         [&](ServiceUnderTest&, int, qint64 sizeBefore) { return QFileInfo(install.dbPath()).size() > sizeBefore; }},
    };
    // Every point starts a fresh service on the same installation, so each kill hits a database
    // that earlier kills may already have touched.
    for (const KillPoint& point : points) {
        ServiceUnderTest service;
        ASSERT_TRUE(service.start(install.dir()));
        service.setEmployer(QString(), QString(), QString(), ++processNumber);
        // Taken before startValidation, so the third point fires only once this run makes the file
        // grow.
        const qint64 sizeBefore = QFileInfo(install.dbPath()).size();
        const int number = service.startValidation(definition("013000", path, identityColumns()));
        ASSERT_GT(number, 0);
        QElapsedTimer clock;
        clock.start();
        // Gives up after 120000 ms. The kill and the checks still run then, and the checks must
        // pass at whatever moment the kill lands.
        while (!point.reached(service, number, sizeBefore) && clock.elapsed() < 120000)
            ;  // poll as fast as possible: the commit is short
        service.process().kill();  // SIGKILL
        // Waits up to 10 s so the checks open the file only after the process has ended.
        service.process().waitForFinished(10000);
        EXPECT_TRUE(integrityOk(install.dbPath())) << point.name;
        // A result of -1 fails the check below, as it is neither 0 nor kLines.
        const int rows = rowsOfProcess(install.dbPath(), processNumber);
        // Killed before its commit ended, a run leaves none of its rows;
        // once committed, all of them.
        EXPECT_TRUE(rows == 0 || rows == kLines) << rows << " rows, killed " << point.name;
    }
}

// The 3,000,000-line file keeps the run busy long enough for the stop request to arrive mid-run.
TEST(ValidationShutdown, StopDuringARunEndsCleanlyWithoutTheRunsRows)
{
    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir()));
    service.setEmployer(QString(), QString(), QString(), 801);
    const QString path = writeDataFile(files.path(), QStringLiteral("big.txt"), manyLines(3000000, true));
    const int number = service.startValidation(definition("013000", path, identityColumns()));
    // Waiting for more than 1000 read lines proves the run has begun before the stop is sent.
    ASSERT_TRUE(waitFor([&] {
        return progressOf(ask(QStringLiteral("140|%1").arg(number))).value("nregistros").toInt() > 1000;
    }));
    // Request "170" asks the service to stop and must be acknowledged with "00|170".
    EXPECT_EQ(ask(QStringLiteral("170")), QStringLiteral("00|170"));
    ASSERT_TRUE(service.waitForExit(60000));
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0);
    // The expected text is matched exactly as the service writes it to its log.
    EXPECT_TRUE(service.log().contains(QStringLiteral("Validator::run, rollback transacction : true")));
    EXPECT_TRUE(integrityOk(install.dbPath()));
    EXPECT_EQ(rowsOfProcess(install.dbPath(), 801), 0);
}
