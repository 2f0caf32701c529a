#pragma once
// A temporary installation directory whose catalogue database is built from
// the demo schema and seed (demo/schema.sql, demo/catalogue.sql).

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"
#include "support/column_types.h"
#include "support/qt_printers.h"

class TestInstall {
public:
    // Creates <dir>/assets/data/ovanza.db3 with the schema and, when
    // `seed` is true, the demo groups and patterns.
    explicit TestInstall(bool seed = true, ColumnTypes types = ColumnTypes::Declared);
    ~TestInstall();

    QString dir() const { return dir_.path(); }
    QString dbPath() const;
    // An open connection of its own to the catalogue database.
    QSqlDatabase connection(const QString& name = QStringLiteral("test"));
    // Runs a script of ';'-separated statements on the catalogue database.
    void exec(const QString& sql);
    // The catalogue that this database holds now.
    Catalogue catalogue();

private:
    QTemporaryDir dir_;
    QStringList connections_;
};

// Another program writing to the catalogue database: begin() takes the
// write lock (BEGIN IMMEDIATE) and holds it until commit() or destruction.
class OtherWriter {
public:
    explicit OtherWriter(TestInstall& install) : db_(install.connection(QStringLiteral("other-writer"))) {}
    ~OtherWriter() { commit(); }
    bool begin();
    bool commit();
    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
    bool holding_ = false;
};

// Whether the SQLite file at `dbPath` passes SQLite's integrity check.
bool databaseIntact(const QString& dbPath);
// The rows of `table` with `processNumber` in the SQLite file at `dbPath`;
// -1 when they cannot be counted.
int storedRowsOf(const QString& dbPath, int processNumber, const QString& table = QStringLiteral("resumen_error"));

// Runs a script of ';'-separated statements on `db`; lines starting with
// "--" are comments.
void runScript(QSqlDatabase& db, const QString& sql);
// The text of a file of the source tree, such as "demo/schema.sql".
QString sourceFile(const QString& relativePath);
