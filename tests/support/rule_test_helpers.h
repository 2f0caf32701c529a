#pragma once
// Small helpers for structure-rule tests: taxpayer numbers with a correct
// check digit, a result table that refuses rows, and the identity that every
// coded finding must carry.

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "rules/error_list.h"
#include "support/test_db.h"

// The ten leading digits followed by the check digit that the weights
// 5,4,3,2,7,6,5,4,3,2 modulo 11 give (10 becomes 0, 11 becomes 1).
inline QString rucWithCheckDigit(const QString& tenDigits)
{
    static const int kWeights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += tenDigits.at(i).digitValue() * kWeights[i];
    int check = 11 - sum % 11;
    if (check == 10)
        check = 0;
    else if (check == 11)
        check = 1;
    return tenDigits + QString::number(check);
}

// The same number with its check digit changed, so it no longer validates.
inline QString withWrongCheckDigit(const QString& ruc)
{
    const int check = ruc.right(1).toInt();
    return ruc.left(10) + QString::number((check + 1) % 10);
}

// Makes every INSERT into `table` fail with `message` as the database's error.
inline void rejectInsertsInto(TestInstall& install, const QString& table, const QString& message)
{
    QSqlQuery query(install.connection(QStringLiteral("test-setup")));
    const QString sql = QStringLiteral("CREATE TRIGGER reject_%1 BEFORE INSERT ON %1 "
                                       "BEGIN SELECT RAISE(ABORT, '%2'); END")
                            .arg(table, message);
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
}

// Every coded finding carries fields 1, 2 and 3 of the line, untrimmed.
inline void expectFindingsCarryFields(const ErrorList& errors, const QStringList& fields)
{
    for (const QVariant& item : errors.findings) {
        const QVariantMap finding = item.toMap();
        if (finding.value(QStringLiteral("cod")).toString() == QLatin1String("666"))
            continue;
        EXPECT_EQ(finding.value(QStringLiteral("tipDoc")).toString(), fields.at(0));
        EXPECT_EQ(finding.value(QStringLiteral("numDoc")).toString(), fields.at(1));
        EXPECT_EQ(finding.value(QStringLiteral("codPais")).toString(), fields.at(2));
    }
}

// The free-text findings of a list: their descriptions, in order.
inline QStringList textFindings(const ErrorList& errors)
{
    QStringList texts;
    for (const QVariant& item : errors.findings) {
        const QVariantMap finding = item.toMap();
        if (finding.value(QStringLiteral("cod")).toInt() == 666)
            texts.append(finding.value(QStringLiteral("des")).toString());
    }
    return texts;
}
