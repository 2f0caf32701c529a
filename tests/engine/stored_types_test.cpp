// The value types of the stored rows, as the client reads them: the demo
// sample of every structure validated into a database built from
// demo/schema.sql and into one whose tables declare no column types. In the
// second, a value keeps the type it was stored with, so the client finds
// its rows only when the process number is stored as the decimal text it
// looks them up by.

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/row_statements.h"
#include "facts/structure_table.h"
#include "support/engine_run.h"

namespace {

constexpr int kProcessNumber = 4501;
const QString kProcessText = QStringLiteral("4501");

struct Column {
    QString name;
    QString declaredType;  // as the table declares it; empty for none
};

// The columns of `table` that the service writes (all but an "id").
QList<Column> columnsOf(QSqlDatabase db, const QString& table)
{
    QList<Column> columns;
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
    while (query.next()) {
        if (query.value(1).toString() != QLatin1String("id"))
            columns.append({query.value(1).toString(), query.value(2).toString()});
    }
    return columns;
}

// What the service stores in a column: the storage classes typeof() may give
// when the table declares no type. Everything is text but a few columns.
QSet<QString> storedTypes(const QString& table, const QString& column)
{
    const QSet<QString> text{QStringLiteral("text")};
    if (table == QLatin1String("resumen_error"))
        return column == QLatin1String("numero_linea") || column == QLatin1String("numero_columna")
                 ? QSet<QString>{QStringLiteral("integer")}
                 : text;
    if (table == QLatin1String("testructura_5") && column == QLatin1String("monto_remu"))
        return {QStringLiteral("real")};
    if (table == QLatin1String("testructura_11")
        && (column == QLatin1String("fec_ini_per") || column == QLatin1String("fec_fin_per")))
        return {QStringLiteral("text"), QStringLiteral("null")};  // "yyyy-MM-dd", or no valid date
    return text;
}

// What typeof() gives back for a stored value under the column's declared
// type: SQLite turns decimal text into an integer in an INTEGER column.
QSet<QString> expectedTypes(const QString& table, const Column& column)
{
    const QSet<QString> stored = storedTypes(table, column.name);
    if (column.declaredType.isEmpty())
        return stored;
    QSet<QString> types;
    for (const QString& type : stored)
        types.insert(type == QLatin1String("null") ? type : column.declaredType.toLower());
    return types;
}

class StoredTypes : public ::testing::TestWithParam<ColumnTypes> {
protected:
    StoredTypes() : run(GetParam()) {}

    // Checks typeof() of every column of every row of `table`; returns how
    // many rows it checked.
    int checkTypes(const QString& table)
    {
        QSqlDatabase db = run.install.connection(QStringLiteral("check"));
        const QList<Column> columns = columnsOf(db, table);
        QStringList typeOfs;
        for (const Column& column : columns)
            typeOfs.append(QStringLiteral("typeof(%1)").arg(column.name));
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM %2").arg(typeOfs.join(", "), table)))
            << query.lastError().text().toStdString();
        int rows = 0;
        while (query.next()) {
            ++rows;
            for (int i = 0; i < columns.size(); ++i) {
                const QString type = query.value(i).toString();
                EXPECT_TRUE(expectedTypes(table, columns[i]).contains(type))
                    << table.toStdString() << "." << columns[i].name.toStdString() << " is " << type.toStdString();
            }
        }
        return rows;
    }

    // The rows of `table` that the client finds by its process number as text.
    int rowsFound(const QString& table)
    {
        QSqlQuery query(run.install.connection(QStringLiteral("check")));
        query.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE num_proceso = ?").arg(table));
        query.addBindValue(kProcessText);
        EXPECT_TRUE(query.exec() && query.next()) << query.lastError().text().toStdString();
        return query.value(0).toInt();
    }

    EngineRun run;
};

}  // namespace

TEST(StoredTypesSchema, TheTypelessSchemaDeclaresNoColumnType)
{
    TestInstall install(true, ColumnTypes::None);
    QSqlDatabase db = install.connection(QStringLiteral("check"));
    QSqlQuery tables(db);
    ASSERT_TRUE(tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite_%'")));
    int count = 0;
    while (tables.next()) {
        ++count;
        for (const Column& column : columnsOf(db, tables.value(0).toString()))
            EXPECT_EQ(column.declaredType, QString()) << tables.value(0).toString().toStdString();
    }
    EXPECT_EQ(count, 14);  // parametro, patron, resumen_error and the eleven result tables
}

// A record of every structure and every error row carry the types they were
// stored with, and the lookup by the process number as text finds them all.
TEST_P(StoredTypes, EveryStructureStoresItsTypesAndIsFoundByTheProcessNumberAsText)
{
    EmployerValues employer;
    employer.employerRuc = QStringLiteral("20100066603");
    employer.employerSector = kPrivateSector;
    employer.companySize = kMicroCompany;
    employer.processNumber = kProcessNumber;
    for (const StructureFacts& facts : allStructureFacts()) {
        const QString code = QLatin1String(facts.code);
        RecordingRunControl control;
        ASSERT_TRUE(run.validate(
            demoDefinition(code, QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/%1.txt").arg(code)), employer,
            control));
        EXPECT_EQ(control.end(), RecordingRunControl::End::Finished) << facts.code;
    }

    // The database is fresh: every row is this run's.
    for (const StructureFacts& facts : allStructureFacts()) {
        const QString table = QLatin1String(facts.resultTable);
        const int stored = checkTypes(table);
        EXPECT_GT(stored, 0) << "no record of " << facts.code;
        EXPECT_EQ(rowsFound(table), stored) << table.toStdString();
    }
    const int errors = checkTypes(QStringLiteral("resumen_error"));
    EXPECT_GT(errors, 0);
    EXPECT_EQ(rowsFound(QStringLiteral("resumen_error")), errors);
}

// A whole number goes to a column as a number only where SQLite would have
// made that number of its decimal text: for every kind of declared type, the
// value stored either way is the same, with the same type.
TEST(StoredTypesSchema, AWholeNumberHandedAsANumberIsStoredAsItsTextWouldBe)
{
    const char* const declaredTypes[] = {"",        "INTEGER",         "int",         "BIGINT",     "TEXT",
                                         "VARCHAR(10)", "nchar",       "CLOB",        "BLOB",       "REAL",
                                         "DOUBLE",  "float",           "NUMERIC",     "DECIMAL(10,2)", "BOOLEAN",
                                         "DATE",    "FLOATING POINT",  "STRING"};
    const char* const numbers[] = {"0", "1100", "-7", "9223372036854775807"};
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const char* type : declaredTypes) {
        const QByteArray create = QByteArray("CREATE TABLE t (from_text ") + type + ", handed " + type + ")";
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE IF EXISTS t", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << type;
        const bool asNumber = storesWholeTextAsNumber(db, "t", "handed");
        for (const char* number : numbers) {
            sqlite3_stmt* insert = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
            sqlite3_bind_text(insert, 1, number, -1, SQLITE_STATIC);
            if (asNumber)
                sqlite3_bind_int64(insert, 2, wholeNumberOf(number, int(strlen(number))));
            else
                sqlite3_bind_text(insert, 2, number, -1, SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_finalize(insert);
        }
        sqlite3_stmt* differing = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t WHERE typeof(from_text) <> typeof(handed) "
                                         "OR from_text IS NOT handed", -1, &differing, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(differing), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(differing, 0), 0) << "declared type '" << type << "'";
        sqlite3_finalize(differing);
    }
    // And the column types that matter here: text where no type is declared.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE u (typeless, whole INTEGER, words TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(storesWholeTextAsNumber(db, "u", "typeless"));
    EXPECT_TRUE(storesWholeTextAsNumber(db, "u", "whole"));
    EXPECT_FALSE(storesWholeTextAsNumber(db, "u", "words"));
    EXPECT_FALSE(storesWholeTextAsNumber(db, "u", "missing"));
    // A view hands its values to its trigger as they come: a number would
    // reach this typeless table as a number, the text as a text.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE typed (n INTEGER); CREATE TABLE kept (n);"
                           "CREATE VIEW v AS SELECT n FROM typed;"
                           "CREATE TRIGGER v_insert INSTEAD OF INSERT ON v BEGIN INSERT INTO kept VALUES (NEW.n); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_TRUE(storesWholeTextAsNumber(db, "typed", "n"));
    EXPECT_FALSE(storesWholeTextAsNumber(db, "v", "n"));
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Schemas, StoredTypes, ::testing::Values(ColumnTypes::Declared, ColumnTypes::None),
                         [](const ::testing::TestParamInfo<ColumnTypes>& info) {
                             return info.param == ColumnTypes::Declared ? "DemoSchema" : "NoColumnTypes";
                         });
