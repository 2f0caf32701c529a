// Rows copied from staging databases (engine/row_stage.h) are exactly the
// rows the writer binds itself: the same rows in the same order, with the
// same rowids, values and types, on the demo schema and on tables that
// declare no column types; records that the database refuses in the middle
// of a run still get their own "666" row, and the rows after them the rowids
// the database gives them; the client's schema stays as it was.

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "engine/definition.h"
#include "facts/structure_table.h"
#include "support/engine_run.h"

namespace {

constexpr int kProcess = 4501;
constexpr int kLinesPerBlock = 5;

// A demo sample's lines `times` times over: records, findings and, from the
// second time on, repeated keys.
QByteArray repeatedSample(const QString& code, int times)
{
    QFile sample(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/%1.txt").arg(code));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly)) << code.toStdString();
    const QByteArray lines = sample.readAll();
    QByteArray content;
    for (int i = 0; i < times; ++i)
        content += lines;
    return content;
}

// 011000 lines with running document numbers, every seventh one faulty.
QByteArray placedPersonnel(int lines)
{
    QByteArray content;
    for (int i = 0; i < lines; ++i)
        content += (i % 7 == 3 ? "0X|" : "01|") + QByteArray::number(30000000 + i) + "|604|20100543215|1|\n";
    return content;
}

// A connection of the test's own to the database at `path`.
QSqlDatabase connectionOf(const QString& path)
{
    if (QSqlDatabase::contains(path))
        return QSqlDatabase::database(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

QSqlQuery execute(QSqlDatabase db, const QString& sql)
{
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    return query;
}

// The rows of `sql`'s single column.
QStringList column(QSqlDatabase db, const QString& sql)
{
    QSqlQuery query = execute(db, sql);
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// Every row of `table` in rowid order with its rowid, each value as SQL
// quotes it, so that 7, '7' and 7.0 differ.
QStringList dump(QSqlDatabase db, const QString& table)
{
    QStringList quoted{QStringLiteral("quote(rowid)")};
    for (const QString& name : column(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
        quoted.append(QStringLiteral("quote(%1)").arg(name));
    return column(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(" || '|' || "), table));
}

QStringList schemaOf(QSqlDatabase db)
{
    return column(db, QStringLiteral("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
                                     "ORDER BY name"));
}

// Two rows of an earlier run, the second deleted again: a table that counts
// AUTOINCREMENT gives its next row a rowid past the largest it holds.
void seedRows(QSqlDatabase db, const QString& table)
{
    execute(db, QStringLiteral("INSERT INTO %1 (num_proceso) VALUES ('1'), ('1')").arg(table));
    execute(db, QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT max(rowid) FROM %1)").arg(table));
}

struct Written {
    RunResult result;
    qint64 blocks = 0;
};

class StagedRows : public ::testing::TestWithParam<ColumnTypes> {
protected:
    StagedRows() : run(GetParam()) {}
    ~StagedRows() override
    {
        for (const QString& path : copies_)
            QSqlDatabase::removeDatabase(path);
    }

    // A copy of the installation's database as it is now, named `name`.
    QString copyOfDatabase(const QString& name)
    {
        const QString path = run.files.filePath(name);
        EXPECT_TRUE(QFile::copy(run.install.dbPath(), path)) << name.toStdString();
        copies_.append(path);
        return path;
    }

    // Validates `lines` as the demo structure `code` into the database at
    // `database`, on three check threads and `stageThreads` stage threads.
    Written validate(const QString& database, const QString& code, const QByteArray& lines, int stageThreads)
    {
        const QString path = run.dataFile(lines, code + QStringLiteral(".txt"));
        ValidationDefinition decoded;
        EXPECT_EQ(decodeDefinition(QString::fromLatin1(definitionText(demoDefinition(code, path))), run.catalogue(),
                                   decoded),
                  QString());
        EmployerValues employer;
        employer.employerRuc = QStringLiteral("20100066603");
        employer.employerSector = kPrivateSector;
        employer.companySize = kMicroCompany;
        employer.processNumber = kProcess;
        const CarriedState carried;
        const RuleContext context{employer, run.catalogue(), carried};
        const RunInput input{decoded,  context,  path, lines.size(), run.files.filePath(QStringLiteral("keys.idx")),
                             database, kProcess, DataFileMaker()};
        RunSettings settings;
        settings.checkThreads = 3;
        settings.linesPerBlock = kLinesPerBlock;
        settings.stageThreads = stageThreads;
        settings.stageMinColumns = 0;  // every table, however narrow
        RecordingRunControl control;
        ProcessStatus status;
        Written written{runValidation(input, settings, control, status), 0};
        written.blocks = (lines.count('\n') + kLinesPerBlock - 1) / kLinesPerBlock;
        return written;
    }

    // The two databases hold the same rows in `table`, more than the two
    // seeded ones.
    static void expectSameRows(const QString& direct, const QString& staged, const QString& table,
                               const char* name = "")
    {
        const QStringList written = dump(connectionOf(direct), table);
        EXPECT_GT(written.size(), 2) << name << " " << table.toStdString();
        EXPECT_EQ(dump(connectionOf(staged), table), written) << name << " " << table.toStdString();
    }

    EngineRun run;

private:
    QStringList copies_;
};

}  // namespace

// The demo sample of every structure three times over (records, findings,
// repeated keys, NULLs and reals), after rows of an earlier run.
TEST_P(StagedRows, EveryStructureStoresTheRowsTheWriterBinds)
{
    {
        QSqlDatabase db = run.install.connection();
        seedRows(db, QStringLiteral("resumen_error"));
        for (const StructureFacts& facts : allStructureFacts())
            seedRows(db, QLatin1String(facts.resultTable));
    }
    const QString direct = copyOfDatabase(QStringLiteral("direct.db3"));
    const QString staged = copyOfDatabase(QStringLiteral("staged.db3"));
    const QStringList schema = schemaOf(connectionOf(staged));

    for (const StructureFacts& facts : allStructureFacts()) {
        const QString code = QLatin1String(facts.code);
        const QByteArray lines = repeatedSample(code, 3);
        const Written written = validate(direct, code, lines, 0);
        const Written copied = validate(staged, code, lines, 2);
        ASSERT_TRUE(written.result.committed && copied.result.committed) << facts.code;
        EXPECT_EQ(written.result.copiedBlocks, 0) << facts.code;
        EXPECT_EQ(copied.result.copiedBlocks, copied.blocks) << facts.code;
        EXPECT_EQ(copied.result.errorRows, written.result.errorRows) << facts.code;
        expectSameRows(direct, staged, QLatin1String(facts.resultTable));
    }
    expectSameRows(direct, staged, QStringLiteral("resumen_error"));
    if (GetParam() == ColumnTypes::Declared) {
        EXPECT_EQ(dump(connectionOf(staged), QStringLiteral("sqlite_sequence")),
                  dump(connectionOf(direct), QStringLiteral("sqlite_sequence")));
    }
    // Nothing of the stages stays: no table, no file.
    EXPECT_EQ(schemaOf(connectionOf(staged)), schema);
    EXPECT_TRUE(databaseIntact(staged));
    const QStringList stageFiles{QStringLiteral("*stage*")};
    EXPECT_EQ(QDir(run.files.path()).entryList(stageFiles, QDir::Files), QStringList({"staged.db3"}));
    EXPECT_EQ(QDir::current().entryList(stageFiles, QDir::Files), QStringList());
}

// Records that the client's table refuses, by a trigger (the copy goes row
// by row and fails) or by a CHECK constraint that the stage's table carries
// too (the stage fails): each gets its "666" row, and the blocks after it
// are numbered as the database numbers them.
TEST_P(StagedRows, RefusedRecordsGetTheirFindingAndTheRowsAfterThemTheirRowids)
{
    const QString refused = QStringLiteral("num_doc_ide IN ('30000012', '30000100', '30000102', '30000177')");
    const struct {
        const char* name;
        QString refusal;
    } cases[] = {
        {"trigger", QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON testructura_10 WHEN NEW.%1 "
                                   "BEGIN SELECT RAISE(ABORT, 'placed personnel refused'); END")
                        .arg(refused)},
        {"check", QStringLiteral("ALTER TABLE testructura_10 ADD COLUMN revisado CHECK (NOT %1)").arg(refused)},
    };
    const QByteArray lines = placedPersonnel(300);
    for (const auto& c : cases) {
        const QString direct = copyOfDatabase(QLatin1String(c.name) + QStringLiteral("-direct.db3"));
        const QString staged = copyOfDatabase(QLatin1String(c.name) + QStringLiteral("-staged.db3"));
        execute(connectionOf(direct), c.refusal);
        execute(connectionOf(staged), c.refusal);
        const Written written = validate(direct, QStringLiteral("011000"), lines, 0);
        const Written copied = validate(staged, QStringLiteral("011000"), lines, 3);
        ASSERT_TRUE(written.result.committed && copied.result.committed) << c.name;
        EXPECT_GT(copied.result.copiedBlocks, 0) << c.name;
        EXPECT_LT(copied.result.copiedBlocks, copied.blocks) << c.name;
        expectSameRows(direct, staged, QStringLiteral("testructura_10"), c.name);
        expectSameRows(direct, staged, QStringLiteral("resumen_error"), c.name);
        EXPECT_EQ(column(connectionOf(staged), QStringLiteral("SELECT numero_linea FROM resumen_error "
                                                              "WHERE error_codigo = '666'")),
                  QStringList({"13", "101", "103", "178"}))
            << c.name;
    }
}

// A stop in the middle of a staged run keeps nothing.
TEST_P(StagedRows, AStopMidRunKeepsNothing)
{
    const QString path = run.dataFile(placedPersonnel(400));
    RunSettings settings;
    settings.checkThreads = 2;
    settings.linesPerBlock = 10;
    settings.stageThreads = 2;
    settings.stageMinColumns = 0;
    RecordingRunControl control;
    control.stopAfterPublishing(3);
    ASSERT_TRUE(run.validate(demoDefinition(QStringLiteral("011000"), path), kProcess, control, settings));
    EXPECT_EQ(control.end(), RecordingRunControl::End::Discarded);
    EXPECT_EQ(control.published().size(), 3);
    EXPECT_EQ(storedRowsOf(run.install.dbPath(), kProcess), 0);
    EXPECT_EQ(storedRowsOf(run.install.dbPath(), kProcess, QStringLiteral("testructura_10")), 0);
    EXPECT_TRUE(databaseIntact(run.install.dbPath()));
}

INSTANTIATE_TEST_SUITE_P(Schemas, StagedRows, ::testing::Values(ColumnTypes::Declared, ColumnTypes::None),
                         [](const ::testing::TestParamInfo<ColumnTypes>& info) {
                             return info.param == ColumnTypes::Declared ? "DemoSchema" : "NoColumnTypes";
                         });
