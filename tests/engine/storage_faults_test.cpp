// A database on a read-only or full file system and a key index whose
// folder fills up, in process: each run ends as failed with its reason and
// keeps none of its rows. The file systems are made in a user and mount
// namespace of a child process (support/mount_namespace.h); the test is
// skipped where that namespace cannot be made.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "engine/index_files.h"
#include "support/engine_run.h"
#include "support/mount_namespace.h"

namespace {

const char kNoNamespace[] = "no user and mount namespace with a tmpfs can be made here";

// How a run ended, as one text: "failed <reason>", "finished", ...
QString outcomeOf(const RecordingRunControl& control)
{
    switch (control.end()) {
    case RecordingRunControl::End::Finished:
        return QStringLiteral("finished");
    case RecordingRunControl::End::Discarded:
        return QStringLiteral("discarded");
    case RecordingRunControl::End::Failed:
        return QStringLiteral("failed ") + control.failure().reason;
    case RecordingRunControl::End::None:
        break;
    }
    return QStringLiteral("not ended");
}

}  // namespace

// The database's file, or its folder, may not be written.
TEST(FailedRunOfTheStorage, AReadOnlyDatabaseFailsTheRun)
{
    for (const bool folder : {false, true}) {
        EngineRun run;
        run.catalogue();
        const QString path = run.dataFile(manyLines(1000, true));
        const QString readOnly = folder ? QFileInfo(run.install.dbPath()).absolutePath() : run.install.dbPath();
        const std::optional<QString> outcome = runInMountNamespace([&] { return mountReadOnly(readOnly); }, [&] {
            RecordingRunControl control;
            run.validate(definition("013000", path, identityColumns()), 1703, control);
            return outcomeOf(control);
        });
        if (!outcome)
            GTEST_SKIP() << kNoNamespace;
        EXPECT_EQ(outcome->toStdString(), "failed base_solo_lectura") << (folder ? "folder" : "file");
        EXPECT_EQ(storedRowsOf(run.install.dbPath(), 1703), 0);
    }
}

// The database on a small file system that fills during the run: the run
// fails with none of its rows, and the file stays intact.
TEST(FailedRunOfTheStorage, AFullDiskFailsTheRunWithNoneOfItsRows)
{
    EngineRun run;
    run.catalogue();
    const QString path = run.dataFile(manyLines(20000, true));
    const QString disk = run.files.filePath(QStringLiteral("small-disk"));
    const QString database = disk + QStringLiteral("/ovanza.db3");
    const qint64 databaseKb = QFileInfo(run.install.dbPath()).size() / 1024;
    const std::optional<QString> outcome = runInMountNamespace(
        [&] { return QDir().mkpath(disk) && mountTmpfs(disk, int(databaseKb) + 256)
                     && QFile::copy(run.install.dbPath(), database); },
        [&] {
            RecordingRunControl control;
            run.validate(definition("013000", path, identityColumns()), employerWithProcess(1710), control,
                         singleThreadSettings(),
                         database);
            return QStringLiteral("%1, %2 rows, %3")
                .arg(outcomeOf(control))
                .arg(storedRowsOf(database, 1710))
                .arg(databaseIntact(database) ? "intact" : "damaged");
        });
    if (!outcome)
        GTEST_SKIP() << kNoNamespace;
    EXPECT_EQ(outcome->toStdString(), "failed disco_lleno, 0 rows, intact");
}

// The key index's folder fills while the index grows (no key memory, so
// every key goes to the file): the run fails instead of reporting keys it
// could not store as repeated.
TEST(FailedRunOfTheStorage, AKeyIndexThatCannotBeWrittenFailsTheRun)
{
    EngineRun run;
    run.catalogue();
    const QString folder = indexFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Far more keys than 512 KB and the index's cache hold.
    const QString path = run.dataFile(manyLines(400000, false));
    const std::optional<QString> outcome = runInMountNamespace([&] { return mountTmpfs(folder, 512); }, [&] {
        RecordingRunControl control;
        RunSettings settings = singleThreadSettings();
        settings.keyMemoryBytes = 0;
        run.validate(definition("013000", path, identityColumns()), 1720, control, settings);
        return outcomeOf(control);
    });
    if (!outcome)
        GTEST_SKIP() << kNoNamespace;
    EXPECT_EQ(outcome->toStdString(), "failed indice_de_claves");
    EXPECT_EQ(storedRowsOf(run.install.dbPath(), 1720), 0);
}
