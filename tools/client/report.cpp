#include "report.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

#include "facts/structure_table.h"

namespace {

constexpr int kShownValueLength = 40;

// The value as the table shows it: quoted, shortened, and with the column
// it comes from when that is not the finding's own.
QString shownValue(const StoredFinding& f)
{
    if (f.value.isEmpty() && f.valueColumn == f.column)
        return f.column > 0 ? QStringLiteral("\"\"") : QString();
    QString value = f.value;
    if (value.size() > kShownValueLength)
        value = value.left(kShownValueLength - 3) + QStringLiteral("...");
    if (f.column == 0 && f.valueColumn == 0)
        return value;
    value = QLatin1Char('"') + value + QLatin1Char('"');
    if (f.valueColumn != f.column)
        value = QStringLiteral("col %1 %2").arg(f.valueColumn).arg(value);
    return value;
}

QString row(const QStringList& cells, const QList<int>& widths)
{
    QString text = QStringLiteral("  ");
    for (int i = 0; i < cells.size(); ++i) {
        const bool last = i == cells.size() - 1;
        // Numbers right-aligned, texts left-aligned; the last cell unpadded.
        if (i < 2)
            text += cells.at(i).rightJustified(widths.at(i));
        else
            text += last ? cells.at(i) : cells.at(i).leftJustified(widths.at(i));
        if (!last)
            text += QStringLiteral("  ");
    }
    return text + QLatin1Char('\n');
}

QString fact(const QString& name, const QString& value)
{
    return QStringLiteral("  ") + name.leftJustified(16) + value + QLatin1Char('\n');
}

QString findingsTable(const QList<StoredFinding>& findings, int shown)
{
    const QStringList header = {QStringLiteral("line"), QStringLiteral("column"), QStringLiteral("code"),
                                QStringLiteral("value"), QStringLiteral("document")};
    QList<QStringList> cells;
    bool anyDescription = false;
    for (int i = 0; i < findings.size() && i < shown; ++i) {
        const StoredFinding& f = findings.at(i);
        cells.append({QString::number(f.line), QString::number(f.column), f.code, shownValue(f), documentOf(f),
                      f.description});
        anyDescription = anyDescription || !f.description.isEmpty();
    }
    QStringList head = header;
    if (anyDescription)
        head.append(QStringLiteral("description"));
    QList<int> widths;
    for (int c = 0; c < head.size(); ++c) {
        int width = head.at(c).size();
        for (const QStringList& line : cells)
            width = std::max(width, int(line.at(c).size()));
        widths.append(width);
    }
    QString text = row(head, widths);
    QStringList rule;
    for (int width : widths)
        rule.append(QString(width, QLatin1Char('-')));
    text += row(rule, widths);
    for (QStringList line : cells) {
        if (!anyDescription)
            line.removeLast();
        text += row(line, widths);
    }
    return text;
}

}  // namespace

QList<QPair<QString, int>> totalsByCode(const QList<StoredFinding>& findings)
{
    QMap<QString, int> counts;
    for (const StoredFinding& finding : findings)
        ++counts[finding.code];
    QList<QPair<QString, int>> totals;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        totals.append({it.key(), it.value()});
    std::stable_sort(totals.begin(), totals.end(),
                     [](const QPair<QString, int>& a, const QPair<QString, int>& b) { return a.second > b.second; });
    return totals;
}

QString documentOf(const StoredFinding& finding)
{
    QStringList parts;
    for (const QString& part : {finding.documentType, finding.documentNumber, finding.country}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(QLatin1Char(' '));
}

QString explanationFor(const QList<StoredFinding>& findings, const QString& code)
{
    for (const StoredFinding& f : findings) {
        if (f.code == code && !f.explanation.isEmpty())
            return f.explanation;
    }
    return QString();
}

QString formatReport(const RunReport& report, int shownFindings)
{
    const QList<StoredFinding>& findings = report.rows.findings;
    QString text = QStringLiteral("Validation %1 of %2\n").arg(report.validationNumber, report.dataFile);
    if (!report.encodingNote.isEmpty())
        text += fact(QStringLiteral("encoding"), report.encodingNote);
    const QString table = resultTableOf(report.structureCode);
    text += fact(QStringLiteral("structure"),
                 table.isEmpty() ? report.structureCode : QStringLiteral("%1 (%2)").arg(report.structureCode, table));
    text += fact(QStringLiteral("process number"), QString::number(report.processNumber));
    text += fact(QStringLiteral("lines read"), QString::number(report.lines));
    QString errors = QString::number(report.errors);
    if (report.rows.error.isEmpty() && report.errors != findings.size())
        errors += QStringLiteral(" (%1 stored in the database)").arg(findings.size());
    text += fact(QStringLiteral("errors found"), errors);
    text += fact(QStringLiteral("records stored"), report.rows.storedRecords < 0
                                                       ? QStringLiteral("unknown (no result table)")
                                                       : QString::number(report.rows.storedRecords));
    for (const auto& entry : report.summary) {
        const QString value = entry.second.isEmpty() ? QStringLiteral("\"\"") : entry.second;
        text += fact(QStringLiteral("summary"), QStringLiteral("%1 = %2").arg(entry.first.trimmed().isEmpty()
                                                                                   ? QStringLiteral("(total)")
                                                                                   : entry.first,
                                                                               value));
    }
    if (!report.rows.error.isEmpty()) {
        text += QStringLiteral("\nThe findings could not be read from the database: %1\n").arg(report.rows.error);
        return text;
    }
    if (findings.isEmpty()) {
        text += QStringLiteral("\nNo findings: every line was accepted.\n");
        return text;
    }

    text += QStringLiteral("\nErrors by code:\n");
    for (const auto& total : totalsByCode(findings)) {
        const QString code = total.first.isEmpty() ? QStringLiteral("(none)") : total.first;
        text += QStringLiteral("  ") + code.leftJustified(10) + QString::number(total.second).rightJustified(6);
        const QString explanation = explanationFor(findings, total.first);
        if (!explanation.isEmpty())
            text += QStringLiteral("  ") + explanation;
        text += QLatin1Char('\n');
    }
    if (!report.columnCountHint.isEmpty())
        text += QStringLiteral("\nMost lines do not have the structure's column count: %1\n").arg(report.columnCountHint);

    const int shown = std::min<int>(std::max(shownFindings, 0), findings.size());
    if (shown == 0)
        return text;
    text += shown == findings.size() ? QStringLiteral("\nFindings:\n")
                                     : QStringLiteral("\nFirst %1 of %2 findings:\n").arg(shown).arg(findings.size());
    text += findingsTable(findings, shown);
    return text;
}
