// A run's rows read back and removed by its process number, stored as the
// service stores it (decimal text), from a database with the demo schema
// and from one whose tables declare no column types (where an integer would
// not equal it); both tables in one transaction; another program's lock
// waited for and never broken.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include "rows/run_rows.h"
#include "support/column_types.h"

namespace {

// The run's process number. The helpers below store it as decimal text via `QString::number`, as
// the service does.
constexpr int kProcess = 4242;

class Database {
public:
    // Each database lives in its own temporary directory. With `ColumnTypes::None`, the demo
    // schema passes through `withoutColumnTypes` before it is run.
    explicit Database(ColumnTypes types) : path_(dir_.filePath(QStringLiteral("ovanza.db3")))
    {
        QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/demo/schema.sql"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString schema = QString::fromUtf8(file.readAll());
        // `exec` splits the script on every ';', so the schema must have no semicolons inside a
        // statement.
        exec(types == ColumnTypes::None ? withoutColumnTypes(schema) : schema);
    }
    ~Database()
    {
        // Every connection opened through `connection` is closed and then removed, so no named
        // connection outlives the test that made it.
        for (const QString& name : names_) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

    const QString& path() const { return path_; }

    QSqlDatabase connection(const QString& name = QStringLiteral("test"))
    {
        // The object's address is part of the connection name, so two Database objects alive at
        // once never share a connection. The same name is opened once and then reused.
        const QString full = QStringLiteral("removal-%1-%2").arg(quintptr(this)).arg(name);
        if (!names_.contains(full)) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), full);
            db.setDatabaseName(path_);
            EXPECT_TRUE(db.open());
            names_.append(full);
        }
        return QSqlDatabase::database(full);
    }

    void exec(const QString& script)
    {
        QSqlQuery query(connection());
        // Runs each non-empty piece as its own statement, reporting the failing statement's error
        // without stopping the rest.
        for (const QString& statement : script.split(QLatin1Char(';'))) {
            if (!statement.trimmed().isEmpty()) {
                EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
            }
        }
    }

    // A finding row as the service writes it.
    void addFinding(const QString& structure, int processNumber)
    {
        QSqlQuery query(connection());
        query.prepare(QStringLiteral("INSERT INTO resumen_error (cod_planilla, num_proceso, numero_linea, "
                                     "numero_columna, error_codigo) VALUES (?, ?, 1, 5, 'EPR1.39')"));
        query.addBindValue(structure);
        query.addBindValue(QString::number(processNumber));
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // A bank-account record as the service writes it.
    void addAccount(int processNumber)
    {
        QSqlQuery query(connection());
        query.prepare(QStringLiteral("INSERT INTO testructura_30 (num_proceso, cod_tip_doc_ide, num_doc_ide, "
                                     "cod_pais, cod_banco, num_cta, numero_linea) "
                                     "VALUES (?, '01', '45678912', '604', '011', '011123456789012345', '1')"));
        query.addBindValue(QString::number(processNumber));
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    int count(const QString& sql)
    {
        QSqlQuery query(connection());
        // Returns -1 when the query fails or yields no row, so a failed count never reads as zero.
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

private:
    QTemporaryDir dir_;
    QString path_;
    QStringList names_;
};

// The run's rows, and rows that are not the run's: another process number,
// and the same number under another structure code.
void addRows(Database& db)
{
    // In total: 2 findings and 2 records belong to the run (013000, kProcess); 1 finding and 1
    // record carry kProcess + 1; 1 finding carries kProcess under 010400. That makes 4 findings
    // and 3 records.
    db.addFinding(QStringLiteral("013000"), kProcess);
    db.addFinding(QStringLiteral("013000"), kProcess);
    db.addFinding(QStringLiteral("013000"), kProcess + 1);
    db.addFinding(QStringLiteral("010400"), kProcess);
    db.addAccount(kProcess);
    db.addAccount(kProcess);
    db.addAccount(kProcess + 1);
}

class RunRowsRemoval : public ::testing::TestWithParam<ColumnTypes> {};

TEST_P(RunRowsRemoval, ReadsAndRemovesTheRunsRowsAndNoOthers)
{
    Database db(GetParam());
    addRows(db);
    const RunRows rows = readRunRows(db.path(), QStringLiteral("013000"), kProcess);
    ASSERT_TRUE(rows.error.isEmpty()) << rows.error.toStdString();
    EXPECT_EQ(rows.findings.size(), 2);
    EXPECT_EQ(rows.storedRecords, 2);
    // The number counts as used while the run's rows exist.
    EXPECT_FALSE(processNumberUnused(db.path(), QStringLiteral("013000"), kProcess));

    const RemovedRows removed = removeRunRows(db.path(), QStringLiteral("013000"), kProcess);
    ASSERT_TRUE(removed.ok) << removed.error.toStdString();
    EXPECT_EQ(removed.findings, 2);
    EXPECT_EQ(removed.records, 2);
    const RunRows left = readRunRows(db.path(), QStringLiteral("013000"), kProcess);
    EXPECT_TRUE(left.findings.isEmpty());
    EXPECT_EQ(left.storedRecords, 0);
    // The 2 findings left are the kProcess + 1 one and the 010400 one.
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM resumen_error")), 2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM resumen_error WHERE cod_planilla = '010400'")), 1);
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM testructura_30")), 1);
    // The other process's record is still readable under its own number.
    EXPECT_EQ(readRunRows(db.path(), QStringLiteral("013000"), kProcess + 1).storedRecords, 1);
}

TEST_P(RunRowsRemoval, BothTablesOrNeither)
{
    Database db(GetParam());
    addRows(db);
    // Without the records table, the delete there fails. All 4 findings must stay, so the findings
    // delete is not kept on its own.
    db.exec(QStringLiteral("DROP TABLE testructura_30"));
    const RemovedRows removed = removeRunRows(db.path(), QStringLiteral("013000"), kProcess);
    EXPECT_FALSE(removed.ok);
    EXPECT_TRUE(removed.error.contains(QStringLiteral("testructura_30"))) << removed.error.toStdString();
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM resumen_error")), 4);
}

TEST_P(RunRowsRemoval, AnotherProgramsLockIsWaitedForAndNotBroken)
{
    Database db(GetParam());
    addRows(db);
    // A second connection takes the write lock with BEGIN IMMEDIATE and holds it until COMMIT.
    QSqlQuery other(db.connection(QStringLiteral("other")));
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // The call passes `nullptr` for the expected rows and 200 as its last argument. While the lock
    // is held, it returns not ok with a "locked" error and deletes nothing.
    const RemovedRows refused = removeRunRows(db.path(), QStringLiteral("013000"), kProcess, nullptr, 200);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("locked"))) << refused.error.toStdString();
    ASSERT_TRUE(other.exec(QStringLiteral("COMMIT")));
    EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM resumen_error")), 4);

    // After the other connection commits, the same call succeeds.
    const RemovedRows removed = removeRunRows(db.path(), QStringLiteral("013000"), kProcess, nullptr, 200);
    EXPECT_TRUE(removed.ok) << removed.error.toStdString();
    EXPECT_EQ(removed.findings, 2);
}

// The client deletes only what it read as its run's: a row more (another
// run that carries the same number) or a row less keeps every row.
TEST_P(RunRowsRemoval, RowsThatAreNotTheRunsAloneAreKept)
{
    // `expected` is the {findings, records} count the client read earlier. The database always
    // holds 2 and 2 for the run. {1, 2} means one finding more than read, and {3, 2} means one
    // fewer. Any mismatch keeps every row.
    const struct {
        const char* name;
        ExpectedRows expected;
        bool removes;
    } cases[] = {
        {"exactly the rows read", {2, 2}, true},
        {"another run's finding with the same number", {1, 2}, false},
        {"another run's record with the same number", {2, 1}, false},
        {"fewer rows than read", {3, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Database db(GetParam());
        addRows(db);
        // Each case gets a fresh database, so a removal in one case cannot change the next.
        const RemovedRows removed = removeRunRows(db.path(), QStringLiteral("013000"), kProcess, &c.expected);
        EXPECT_EQ(removed.ok, c.removes);
        EXPECT_EQ(removed.notOwn, !c.removes);
        // The counts found are reported even when removal is refused and `notOwn` is set.
        EXPECT_EQ(removed.findings, 2);
        EXPECT_EQ(removed.records, 2);
        EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM resumen_error")), c.removes ? 2 : 4);
        EXPECT_EQ(db.count(QStringLiteral("SELECT count(*) FROM testructura_30")), c.removes ? 1 : 3);
    }
}

// Every test in the suite runs twice, once with the demo schema and once with its column types
// stripped, and is named after the schema.
INSTANTIATE_TEST_SUITE_P(Schemas, RunRowsRemoval, ::testing::Values(ColumnTypes::Declared, ColumnTypes::None),
                         [](const auto& info) {
                             return info.param == ColumnTypes::None ? "NoColumnTypes" : "DemoSchema";
                         });

}  // namespace
