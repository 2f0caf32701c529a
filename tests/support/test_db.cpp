/*
 * Builds and inspects SQLite databases for tests. TestInstall creates a temporary directory, runs
 * the demo schema (with or without column types) and optionally the seed there through runScript,
 * and hands out named connections it records and removes when destroyed; OtherWriter holds the
 * write lock through one of them. databaseIntact and storedRowsOf open a file by path on a
 * short-lived connection of their own, so they work on any database file, including one no
 * TestInstall owns.
 */
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "facts/installation.h"

QString sourceFile(const QString& relativePath)
{
    // Paths are relative to the source tree whose root the build gives as OVANZA_SOURCE_DIR.
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativePath.toStdString();
        // An unreadable file fails the test but yields an empty text, which runScript then skips.
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

TestInstall::TestInstall(bool seed, ColumnTypes types)
{
    // The database's folder must exist before the first connection opens the file, because SQLite
    // creates the file but not its folders.
    QDir().mkpath(QFileInfo(dbPath()).absolutePath());
    const QString schema = sourceFile(QStringLiteral("demo/schema.sql"));
    exec(types == ColumnTypes::Declared ? schema : withoutColumnTypes(schema));
    if (seed)
        exec(sourceFile(QStringLiteral("demo/catalogue.sql")));
}

TestInstall::~TestInstall()
{
    // Each name this install added is closed and removed, so a later TestInstall can add the same
    // names afresh.
    for (const QString& name : connections_) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QString TestInstall::dbPath() const
{
    return databasePathIn(dir_.path());
}

QSqlDatabase TestInstall::connection(const QString& name)
{
    // A name already registered in the process is returned as it is, so repeated calls share one
    // connection; only newly added names are recorded for removal.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(dbPath());
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    connections_.append(name);
    return db;
}

bool OtherWriter::begin()
{
    // BEGIN IMMEDIATE takes the write lock at once and fails when another connection already holds
    // it; holding_ records whether it was taken.
    holding_ = QSqlQuery(db_).exec(QStringLiteral("BEGIN IMMEDIATE"));
    return holding_;
}

bool OtherWriter::commit()
{
    if (!holding_)
        return false;
    // When COMMIT fails, the lock counts as still held and false is returned.
    holding_ = !QSqlQuery(db_).exec(QStringLiteral("COMMIT"));
    return !holding_;
}

void runScript(QSqlDatabase& db, const QString& sql)
{
    // Statements are cut at every ';', so no statement may contain one itself.
    for (const QString& statement : sql.split(QLatin1Char(';'))) {
        QString text;
        for (const QString& line : statement.split(QLatin1Char('\n'))) {
            // Only whole lines starting with "--" are dropped; a comment after code on the same
            // line stays in the statement.
            if (!line.trimmed().startsWith(QLatin1String("--")))
                text += line + QLatin1Char('\n');
        }
        // Pieces left empty, such as the one after the last ';', are skipped.
        if (text.trimmed().isEmpty())
            continue;
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(text)) << text.toStdString() << ": "
                                      << query.lastError().text().toStdString();
    }
}

void TestInstall::exec(const QString& sql)
{
    QSqlDatabase db = connection(QStringLiteral("test-setup"));
    runScript(db, sql);
}

Catalogue TestInstall::catalogue()
{
    QSqlDatabase db = connection(QStringLiteral("test-catalogue"));
    // Reads the database's contents afresh on each call, so changes made through exec show up.
    return loadCatalogue(db);
}

namespace {

// Runs `use` on a connection of its own to the file at `dbPath` (which
// rolls back a journal that a killed writer left); `failed` when the file
// does not open.
template <typename Result, typename Use>
Result withDatabase(const QString& dbPath, Result failed, Use use)
{
    const QString name = QStringLiteral("by-path");
    Result result = failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        // When the file does not open, `use` is not called and `failed` is returned.
        if (db.open())
            result = use(db);
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

}  // namespace

bool databaseIntact(const QString& dbPath)
{
    return withDatabase(dbPath, false, [](QSqlDatabase& db) {
        QSqlQuery query(db);
        // SQLite answers a sound file with a single row "ok"; any other first row means a problem.
        return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
            && query.value(0).toString() == QLatin1String("ok");
    });
}

int storedRowsOf(const QString& dbPath, int processNumber, const QString& table)
{
    return withDatabase(dbPath, -1, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // The process number is compared as a quoted text; a failing query, such as one on a
        // missing table, gives -1.
        if (!query.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE num_proceso = '%2'").arg(table).arg(processNumber))
            || !query.next())
            return -1;
        return query.value(0).toInt();
    });
}
