#include "rules/record_store.h"

#include <QSqlError>

void storeRecord(ErrorList& errors, QSqlQuery& insert, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, values.at(i));
    if (!insert.exec())
        addTextError(errors, insert.lastError().text(), 0);
}
