#pragma once
// Findings as texts, for comparisons with readable failure messages.

#include <QString>
#include <QStringList>
#include <string>

#include "rules/finding.h"

// Everything a finding holds: "code@column tipDoc|numDoc|codPais description".
inline std::string findingText(const Finding& finding)
{
    const Identity& id = finding.identity;
    return (finding.code + QLatin1Char('@') + QString::number(finding.column) + QLatin1Char(' ')
            + id.tipDoc + QLatin1Char('|') + id.numDoc + QLatin1Char('|') + id.codPais
            + QLatin1Char(' ') + finding.description)
        .toStdString();
}

// The codes and columns of the findings, in order ("EPE1.1@1" style).
inline QStringList findingCodes(const Findings& findings)
{
    QStringList codes;
    for (const Finding& finding : findings)
        codes.append(finding.code + QLatin1Char('@') + QString::number(finding.column));
    return codes;
}

// The descriptions of the free-text findings, in order.
inline QStringList textFindings(const Findings& findings)
{
    QStringList texts;
    for (const Finding& finding : findings) {
        if (finding.code == QLatin1String("666"))
            texts.append(finding.description);
    }
    return texts;
}
