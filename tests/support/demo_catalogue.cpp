/*
 * Loads the demo catalogue once per test process from an in-memory SQLite database built from
 * demo/schema.sql and demo/catalogue.sql.
 */
#include "support/demo_catalogue.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <gtest/gtest.h>

#include "support/test_db.h"

namespace {

Catalogue loadDemoCatalogue()
{
    const QString name = QStringLiteral("demo-catalogue");
    Catalogue catalogue;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            ADD_FAILURE() << db.lastError().text().toStdString();
        runScript(db, sourceFile(QStringLiteral("demo/schema.sql")));
        runScript(db, sourceFile(QStringLiteral("demo/catalogue.sql")));
        catalogue = loadCatalogue(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return catalogue;
}

}  // namespace

const Catalogue& demoCatalogue()
{
    // A function-local static loads only on first call, and C++ guarantees that initialisation
    // happens once even across threads.
    static const Catalogue catalogue = loadDemoCatalogue();
    return catalogue;
}
