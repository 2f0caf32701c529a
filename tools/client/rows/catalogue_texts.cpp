/*
 * Loads an installation's catalogue texts from an SQLite database into a CatalogueTexts: the list
 * of patterns, then the code lists keyed by group code, each with its name and its codes.
 * readCatalogueTexts opens a read-only connection under a fixed name, fills the result and sets
 * either read or error, then closes the connection and removes it. readInto runs its three queries
 * in a fixed order, because the code query only adds to lists that the group query has already
 * created. Each list's codes are sorted at the end.
 */
#include "rows/catalogue_texts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "facts/catalogue_queries.h"
#include "rows/sql_problem.h"

QString CatalogueTexts::pattern(const QString& number) const
{
    bool ok = false;
    const int position = number.toInt(&ok);
    // Turns the one-based text into an index. With three patterns, "3" gives patterns.at(2), while
    // "0", "4" or "x" give an empty string.
    return ok && position >= 1 && position <= patterns.size() ? patterns.at(position - 1) : QString();
}

namespace {

bool readInto(QSqlDatabase& db, CatalogueTexts& texts)
{
    QSqlQuery query(db);
    if (!query.exec(QLatin1String(kCataloguePatternQuery))) {
        texts.error = sqlProblemText(query.lastError());
        return false;
    }
    while (query.next())
        texts.patterns.append(query.value(1).toString());

    if (!query.exec(QLatin1String(kCatalogueGroupQuery))) {
        texts.error = sqlProblemText(query.lastError());
        return false;
    }
    while (query.next()) {
        // operator[] creates the list the first time its group appears. Only the first name seen
        // for a group is kept.
        CodeList& list = texts.lists[query.value(0).toString()];
        if (list.name.isEmpty())
            list.name = query.value(1).toString();
    }
    if (!query.exec(QStringLiteral("select cod_grupo, cod_param, des_param from parametro where ind_param = 'D'"))) {
        texts.error = sqlProblemText(query.lastError());
        return false;
    }
    while (query.next()) {
        // A code whose group the group query did not return is dropped.
        const auto list = texts.lists.find(query.value(0).toString());
        if (list != texts.lists.end())
            list->codes.append({query.value(1).toString(), query.value(2).toString()});
    }
    // QPair sorts by code and then by description, which puts each list in code order.
    for (CodeList& list : texts.lists)
        std::sort(list.codes.begin(), list.codes.end());
    return true;
}

}  // namespace

CatalogueTexts readCatalogueTexts(const QString& dbPath)
{
    CatalogueTexts texts;
    const QString name = QStringLiteral("ovanza-client-catalogue-texts");
    {
        // The braces end db before removeDatabase runs, so no handle to the named connection is
        // still alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            texts.error = sqlProblemText(db.lastError());
        else
            texts.read = readInto(db, texts);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return texts;
}
