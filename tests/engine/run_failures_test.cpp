// Runs that the database, the data file or the key index fail, in process:
// each ends as failed with its reason, keeps none of its rows, leaves the
// database intact and unlocked, and is never reported as finished.

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <future>
#include <sys/stat.h>

#include "engine/definition.h"
#include "engine/progress.h"
#include "engine/validator.h"
#include "support/engine_run.h"

namespace {

using End = RecordingRunControl::End;

// Bank-account lines (demo definition 013000) that are stored as records.
QByteArray accountLines(int lines)
{
    QByteArray content;
    for (int i = 0; i < lines; ++i)
        content += "01|" + QByteArray::number(45000000 + i) + "|604|011|011123456789012345|\n";
    return content;
}

// Expects the run that `control` saw to have failed for `reason` with a
// detail, nothing of process `processNumber` to be stored in `install`, and
// the database to be free again.
void expectFailedWithNothingStored(const RecordingRunControl& control, const char* reason, TestInstall& install,
                                   int processNumber, const char* name = "")
{
    EXPECT_EQ(control.end(), End::Failed) << name;
    EXPECT_EQ(control.failure().reason, QLatin1String(reason)) << name;
    EXPECT_FALSE(control.failure().detail.isEmpty()) << name;
    for (const char* table : {"resumen_error", "testructura_30"})
        EXPECT_LE(storedRowsOf(install.dbPath(), processNumber, QLatin1String(table)), 0) << name << " " << table;
    OtherWriter other(install);
    EXPECT_TRUE(other.begin()) << name << ": the database is still locked";
}

class FailedRun : public ::testing::Test {
protected:
    EngineRun run;
};

}  // namespace

// What the run writes into is missing: it fails before its first line.
// (Each case has an installation of its own, so no fixture.)
TEST(FailedRunOfTheSchema, AMissingTableOrColumnFailsTheRunBeforeItsFirstLine)
{
    struct Case {
        const char* name;
        const char* sql;
        bool records;  // lines that are stored as records, else lines in error
    } cases[] = {
        {"error table", "DROP TABLE resumen_error", false},
        {"result table", "DROP TABLE testructura_30", true},
        {"column of the result table", "ALTER TABLE testructura_30 DROP COLUMN num_cta", true},
        {"column of the error table", "ALTER TABLE resumen_error DROP COLUMN pais_emisor_doc", true},
    };
    int processNumber = 1700;
    for (const Case& c : cases) {
        EngineRun fresh;
        fresh.install.exec(QLatin1String(c.sql));
        const QString path = fresh.dataFile(c.records ? accountLines(1000) : manyLines(1000, true));
        const QJsonObject definitionObject = c.records ? demoDefinition(QStringLiteral("013000"), path)
                                                       : definition("013000", path, identityColumns());
        RecordingRunControl control;
        ASSERT_TRUE(fresh.validate(definitionObject, ++processNumber, control)) << c.name;
        expectFailedWithNothingStored(control, "tabla_faltante", fresh.install, processNumber, c.name);
        EXPECT_TRUE(control.published().isEmpty()) << c.name;
    }
}

// The database file is missing or is no database at all.
TEST_F(FailedRun, ADatabaseThatDoesNotOpenFailsTheRun)
{
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "base_no_disponible"},
        {"not a database", "this is a text file, long enough to be read as a database header.....", "base_danada"},
    };
    const QString path = run.dataFile(manyLines(10, true));
    int processNumber = 1750;
    for (const Case& c : cases) {
        const QString database = run.files.filePath(QStringLiteral("other.db3"));
        QFile::remove(database);
        if (c.content) {
            QFile file(database);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        Validator validator(QString::fromLatin1(definitionText(definition("013000", path, identityColumns()))));
        const Catalogue catalogue;
        ASSERT_TRUE(validator.init(employerWithProcess(++processNumber), catalogue)) << c.name;
        RecordingRunControl control;
        validator.run(control, database, singleThreadSettings());
        EXPECT_EQ(control.end(), End::Failed) << c.name;
        EXPECT_EQ(control.failure().reason, QLatin1String(c.reason)) << c.name;
        EXPECT_EQ(QFile::exists(database), c.content != nullptr) << c.name << ": a missing database is not created";
    }
}

// A database that rolls the run's transaction back by itself (here a
// trigger; in the field a full disk or an I/O error): the run ends there,
// and none of the rows written before or after stays.
TEST_F(FailedRun, ATransactionTheDatabaseRolledBackEndsTheRunWithNoneOfItsRows)
{
    ASSERT_TRUE(QSqlQuery(run.install.connection()).exec(
        QStringLiteral("CREATE TRIGGER roll_back_the_run BEFORE INSERT ON resumen_error "
                       "WHEN NEW.numero_linea = 500 BEGIN SELECT RAISE(ROLLBACK, 'rolled back'); END")));
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(definition("013000", run.dataFile(manyLines(5000, true)), identityColumns()), 1702,
                             control));
    expectFailedWithNothingStored(control, "error_de_base", run.install, 1702);
    EXPECT_EQ(control.failure().detail, QStringLiteral("rolled back"));
    EXPECT_TRUE(databaseIntact(run.install.dbPath()));
}

// The database file deleted while the run waits for another program's
// write lock: the rows would go into a file that nobody can open any more,
// so the run is not committed to it.
TEST_F(FailedRun, ADatabaseDeletedDuringTheRunIsNotCommittedTo)
{
    OtherWriter holder(run.install);
    ASSERT_TRUE(holder.begin());
    RecordingRunControl control;
    auto running = std::async(std::launch::async, [&] {
        return run.validate(definition("013000", run.dataFile(manyLines(100, true)), identityColumns()), 1703,
                            control);
    });
    ASSERT_TRUE(control.waitUntilAsked(3));  // it waits for the lock
    ASSERT_TRUE(QFile::remove(run.install.dbPath()));
    ASSERT_TRUE(holder.commit());
    ASSERT_EQ(running.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ASSERT_TRUE(running.get());
    EXPECT_EQ(control.end(), End::Failed);
    EXPECT_EQ(control.failure().reason, QStringLiteral("base_movida"));
    EXPECT_FALSE(control.failure().detail.isEmpty());
}

// The data file and the key index are opened when the run starts, after
// set-up checked them: a data file that became a FIFO meanwhile, or an
// index that cannot be made, fails the run before its first line, and the
// database is left free.
TEST_F(FailedRun, ADataFileOrKeyIndexThatDoesNotOpenFailsTheRun)
{
    const QString fifo = run.files.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString dataPath;
        QString indexPath;
        const char* reason;
    } cases[] = {
        {"data file swapped for a FIFO", fifo, run.files.filePath(QStringLiteral("keys.idx")), "archivo_no_legible"},
        {"index in a missing folder", run.dataFile(manyLines(10, true)),
         run.files.filePath(QStringLiteral("missing/keys.idx")), "indice_de_claves"},
    };
    const Catalogue catalogue;
    ValidationDefinition decoded;
    ASSERT_EQ(decodeDefinition(QString::fromLatin1(definitionText(definition("013000", "unused", identityColumns()))),
                               catalogue, decoded),
              QString());
    const EmployerValues employer = employerWithProcess(1704);
    const CarriedState carried;
    const RuleContext context{employer, catalogue, carried};
    for (const Case& c : cases) {
        const RunInput input{decoded, context, c.dataPath, 1000, c.indexPath, run.install.dbPath(), 1704, DataFileMaker()};
        RecordingRunControl control;
        ProcessStatus status;
        const RunResult result = runValidation(input, singleThreadSettings(), control, status);
        EXPECT_FALSE(result.committed) << c.name;
        EXPECT_EQ(result.failure.reason, QLatin1String(c.reason)) << c.name;
        EXPECT_FALSE(result.failure.detail.isEmpty()) << c.name;
        EXPECT_TRUE(control.published().isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(c.indexPath)) << c.name;
        EXPECT_EQ(storedRowsOf(run.install.dbPath(), 1704), 0) << c.name;
        OtherWriter other(run.install);
        EXPECT_TRUE(other.begin()) << c.name << ": the database is still locked";
    }
}

namespace {

// A data file whose reads fail from `failAt` bytes on, as a disk that
// cannot read a sector in the middle of the file does.
class FileThatFailsAt : public QFile {
public:
    explicit FileThatFailsAt(qint64 failAt) : failAt_(failAt) {}

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (pos() >= failAt_) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        return QFile::readData(data, qMin(size, failAt_ - pos()));
    }

private:
    qint64 failAt_;
};

}  // namespace

// A read that fails in the middle of the file fails the run: the lines
// before it were written, but they are not the file, so none of them stays.
TEST_F(FailedRun, AReadErrorInTheMiddleOfTheDataFileFailsTheRun)
{
    const QByteArray content = manyLines(20000, true);
    const QString path = run.dataFile(content);
    const Catalogue catalogue;
    ValidationDefinition decoded;
    ASSERT_EQ(decodeDefinition(QString::fromLatin1(definitionText(definition("013000", path, identityColumns()))),
                               catalogue, decoded),
              QString());
    const EmployerValues employer = employerWithProcess(1705);
    const CarriedState carried;
    const RuleContext context{employer, catalogue, carried};
    for (const int threads : {1, 4}) {
        const QString indexPath = run.files.filePath(QStringLiteral("keys-%1.idx").arg(threads));
        const RunInput input{decoded, context, path, content.size(), indexPath, run.install.dbPath(), 1705,
                             [&] { return std::make_unique<FileThatFailsAt>(content.size() / 2); }};
        RecordingRunControl control;
        ProcessStatus status;
        RunSettings settings = singleThreadSettings();
        settings.checkThreads = threads;
        const RunResult result = runValidation(input, settings, control, status);
        EXPECT_FALSE(result.committed) << threads;
        EXPECT_EQ(result.failure.reason, QLatin1String("archivo_no_legible")) << threads;
        EXPECT_EQ(result.failure.detail, QStringLiteral("Input/output error")) << threads;
        EXPECT_FALSE(control.published().isEmpty()) << threads << ": the lines before the fault were written";
        EXPECT_EQ(storedRowsOf(run.install.dbPath(), 1705), 0) << threads;
        EXPECT_FALSE(QFile::exists(indexPath)) << threads;
        OtherWriter other(run.install);
        EXPECT_TRUE(other.begin()) << threads << ": the database is still locked";
    }
}
