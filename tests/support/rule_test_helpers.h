#pragma once
// Small helpers for structure-rule tests: taxpayer numbers with a correct
// check digit, and the identity that every coded finding must carry.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "rules/finding.h"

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

// Every coded finding carries fields 1, 2 and 3 of the line, untrimmed.
inline void expectFindingsCarryFields(const Findings& findings, const QStringList& fields)
{
    for (const Finding& finding : findings) {
        if (finding.code == QLatin1String("666"))
            continue;
        EXPECT_EQ(finding.identity.tipDoc, fields.at(0));
        EXPECT_EQ(finding.identity.numDoc, fields.at(1));
        EXPECT_EQ(finding.identity.codPais, fields.at(2));
    }
}
