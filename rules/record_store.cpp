#include "rules/record_store.h"

#include <QSqlError>

#include "rules/sql_params.h"

void storeRecord(ErrorList& errors, QSqlQuery& insert, const QVariantList& values)
{
    // Statements with named placeholders (":param0" ..) are bound by name,
    // which is much cheaper in Qt; "?" placeholders by position.
    const bool named = insert.lastQuery().contains(QLatin1String(":param0"));
    for (int i = 0; i < values.size(); ++i) {
        if (named)
            insert.bindValue(paramName(i), values.at(i));
        else
            insert.bindValue(i, values.at(i));
    }
    if (!insert.exec())
        addTextError(errors, insert.lastError().text(), 0);
}
