#include "app/startup.h"

#include <QDebug>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>

#include "app/platform.h"
#include "catalogue/catalogue.h"

QString catalogueDbPathFor(const QString& installDir)
{
    return installDir + catalogueSuffix();
}

void showErrorBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

bool openCatalogue(const QString& path)
{
    qDebug().noquote() << "Abriendo DB";
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(path);
        opened = db.open();
        if (opened) {
            setServiceCatalogue(loadCatalogue(db));
        } else {
            const QString error = db.lastError().text();
            qDebug().noquote() << "Error DB :" << error;
            showErrorBox(QStringLiteral("OvanzaAccelerator2"), error);
        }
        qDebug().noquote() << "Cerrando DB";
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return opened;
}
