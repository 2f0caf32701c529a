#include "support/demo_catalogue.h"

#include <QSqlDatabase>

#include "support/test_db.h"

namespace {

Catalogue loadDemoCatalogue()
{
    const QString name = QStringLiteral("demo-catalogue");
    Catalogue catalogue;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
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
    static const Catalogue catalogue = loadDemoCatalogue();
    return catalogue;
}
