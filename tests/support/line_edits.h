#pragma once
// Building test lines as changes to a good line, and adding codes to the
// catalogue of a test database.

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

#include "support/test_db.h"

// One field of a line set to a value; columns count from 1.
struct FieldValue {
    int column;
    const char* value;
};
using FieldValues = std::vector<FieldValue>;

// `line` with the given fields replaced, later changes winning.
inline QStringList withFields(QStringList line, const FieldValues& changes)
{
    for (const FieldValue& change : changes)
        line[change.column - 1] = QString::fromLatin1(change.value);
    return line;
}

// Several lists of changes as one, in order.
inline FieldValues joinChanges(std::initializer_list<FieldValues> parts)
{
    FieldValues all;
    for (const FieldValues& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Adds `codes` to the catalogue group `group` (which must be declared) and
// reloads the catalogue into the process.
inline void addCatalogueCodes(TestInstall& install, const QString& group, const QStringList& codes)
{
    QSqlQuery query(install.connection(QStringLiteral("test-setup")));
    for (const QString& code : codes) {
        query.prepare(QStringLiteral("INSERT INTO parametro (cod_grupo, ind_param, cod_param) "
                                     "VALUES (?, 'D', ?)"));
        query.addBindValue(group);
        query.addBindValue(code);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    install.loadCatalogueIntoProcess();
}
