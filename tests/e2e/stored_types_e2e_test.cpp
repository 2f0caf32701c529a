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

#include "support/demo_sample_run.h"

namespace {

constexpr int kProcessNumber = 4501;
const QString kProcessText = QStringLiteral("4501");

const char* const kStructures[][2] = {
    {"010400", "testructura_4"},  {"010500", "testructura_5"},  {"010600", "testructura_6"},
    {"010900", "testructura_9"},  {"011000", "testructura_10"}, {"011100", "testructura_11"},
    {"011700", "testructura_17"}, {"012300", "testructura_23"}, {"012900", "testructura_29"},
    {"013000", "testructura_30"}, {"013100", "testructura_31"},
};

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
    StoredTypes() : install(true, GetParam()) {}

    // Checks typeof() of every column of every row of `table`; returns how
    // many rows it checked.
    int checkTypes(const QString& table)
    {
        QSqlDatabase db = install.connection(QStringLiteral("check"));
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
        QSqlQuery query(install.connection(QStringLiteral("check")));
        query.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE num_proceso = ?").arg(table));
        query.addBindValue(kProcessText);
        EXPECT_TRUE(query.exec() && query.next()) << query.lastError().text().toStdString();
        return query.value(0).toInt();
    }

    TestInstall install;
    ServiceUnderTest service;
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
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    service.setEmployer(QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                        QStringLiteral("Micro empresa"), kProcessNumber);
    for (const auto& structure : kStructures) {
        const QString code = QLatin1String(structure[0]);
        const int number = service.startValidation(demoDefinition(code, demoSamplePath(code)));
        ASSERT_GT(number, 0) << structure[0];
        EXPECT_EQ(service.waitUntilFinished(number).value("control").toObject().value("avance").toInt(), 100);
    }
    service.stop();

    // The database is fresh: every row is this run's.
    for (const auto& structure : kStructures) {
        const QString table = QLatin1String(structure[1]);
        const int stored = checkTypes(table);
        EXPECT_GT(stored, 0) << "no record of " << structure[0];
        EXPECT_EQ(rowsFound(table), stored) << table.toStdString();
    }
    const int errors = checkTypes(QStringLiteral("resumen_error"));
    EXPECT_GT(errors, 0);
    EXPECT_EQ(rowsFound(QStringLiteral("resumen_error")), errors);
}

INSTANTIATE_TEST_SUITE_P(Schemas, StoredTypes, ::testing::Values(ColumnTypes::Declared, ColumnTypes::None),
                         [](const ::testing::TestParamInfo<ColumnTypes>& info) {
                             return info.param == ColumnTypes::Declared ? "DemoSchema" : "NoColumnTypes";
                         });
