// A database that another connection keeps busy, in process: the run waits
// for the other writer's lock (before its first row) or for a reader (at
// its commit) for as long as it may go on, and then keeps every row; a stop
// while it waits ends it with nothing stored.

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <chrono>
#include <future>

#include "support/engine_run.h"

namespace {

using End = RecordingRunControl::End;

class BusyDatabase : public ::testing::Test {
protected:
    // Starts a run of `lines` faulty lines (one error row each) for
    // `processNumber` on a thread of its own.
    std::future<bool> startRun(int lines, int processNumber)
    {
        const QString path = run.dataFile(manyLines(lines, true));
        return std::async(std::launch::async, [this, path, processNumber] {
            return run.validate(definition("013000", path, identityColumns()), processNumber, control);
        });
    }

    // Waits until a run of `lines` lines has published its last block and
    // has then tried to commit a few times; false after a generous time-out.
    static bool commitWaits(RecordingRunControl& control, int lines)
    {
        return control.waitUntilPublished(lines) && control.waitUntilAsked(control.questions() + 5);
    }

    // Waits for the run to end; false after a generous time-out.
    static bool ended(std::future<bool>& running)
    {
        return running.wait_for(std::chrono::seconds(60)) == std::future_status::ready && running.get();
    }

    EngineRun run;
    RecordingRunControl control;
};

}  // namespace

// Another program writes to the client's database: the run waits for its
// lock (asking meanwhile whether it must stop, dozens of times over more
// than a second) without publishing anything, and then stores every row.
TEST_F(BusyDatabase, TheRunWaitsForAnotherWritersLockAndThenKeepsEveryRow)
{
    OtherWriter other(run.install);
    ASSERT_TRUE(other.begin());
    ASSERT_TRUE(QSqlQuery(other.db()).exec(QStringLiteral("INSERT INTO resumen_error (num_proceso) VALUES ('700')")));
    std::future<bool> running = startRun(10000, 701);
    ASSERT_TRUE(control.waitUntilAsked(40));
    EXPECT_TRUE(control.published().isEmpty());
    EXPECT_EQ(control.end(), End::None);
    ASSERT_TRUE(other.commit());

    ASSERT_TRUE(ended(running));
    ASSERT_EQ(control.end(), End::Finished);
    EXPECT_EQ(control.finalStatus().nerrores, 10000);
    EXPECT_EQ(control.finalStatus().nregistros, 10000);
    EXPECT_EQ(storedRowsOf(run.install.dbPath(), 701), 10000);
    EXPECT_EQ(storedRowsOf(run.install.dbPath(), 700), 1);
}

// A reader of the client keeps the commit from taking its lock: the run
// waits with every row still pending, then commits them all.
TEST_F(BusyDatabase, TheCommitWaitsForAReaderAndThenKeepsEveryRow)
{
    QSqlDatabase reader = run.install.connection(QStringLiteral("reader"));
    QSqlQuery read(reader);
    ASSERT_TRUE(read.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT count(*) FROM resumen_error")) && read.next());
    std::future<bool> running = startRun(100, 661);
    ASSERT_TRUE(commitWaits(control, 100));
    EXPECT_EQ(control.end(), End::None);
    EXPECT_LT(control.published().back().avance, 100);

    read.finish();
    ASSERT_TRUE(QSqlQuery(reader).exec(QStringLiteral("COMMIT")));
    ASSERT_TRUE(ended(running));
    ASSERT_EQ(control.end(), End::Finished);
    EXPECT_EQ(control.finalStatus().nerrores, 100);
    EXPECT_EQ(storedRowsOf(run.install.dbPath(), 661), 100);
}

// A stop while the run waits, for the other writer's lock or at its
// commit: the run ends as cancelled, not failed, and nothing of it stays.
TEST_F(BusyDatabase, AStopWhileTheRunWaitsEndsItWithNothingStored)
{
    for (const bool atCommit : {false, true}) {
        RecordingRunControl waiting;
        OtherWriter other(run.install);
        QSqlDatabase reader = run.install.connection(QStringLiteral("reader"));
        QSqlQuery read(reader);
        if (atCommit) {
            ASSERT_TRUE(read.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(read.exec(QStringLiteral("SELECT count(*) FROM resumen_error")) && read.next());
        } else {
            ASSERT_TRUE(other.begin());
        }
        const int processNumber = atCommit ? 652 : 651;
        const QString path = run.dataFile(manyLines(1000, true));
        std::future<bool> running = std::async(std::launch::async, [&] {
            return run.validate(definition("013000", path, identityColumns()), processNumber, waiting);
        });
        if (atCommit)
            ASSERT_TRUE(commitWaits(waiting, 1000));
        else
            ASSERT_TRUE(waiting.waitUntilAsked(10));
        EXPECT_EQ(waiting.end(), End::None);
        waiting.requestStop();
        ASSERT_EQ(running.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        ASSERT_TRUE(running.get());
        EXPECT_EQ(waiting.end(), End::Discarded) << (atCommit ? "at the commit" : "for the lock");
        EXPECT_FALSE(waiting.failure().failed());

        read.finish();
        if (atCommit)
            ASSERT_TRUE(QSqlQuery(reader).exec(QStringLiteral("COMMIT")));
        else
            ASSERT_TRUE(other.commit());
        EXPECT_EQ(storedRowsOf(run.install.dbPath(), processNumber), 0) << (atCommit ? "at the commit" : "for the lock");
        EXPECT_TRUE(databaseIntact(run.install.dbPath()));
    }
}
