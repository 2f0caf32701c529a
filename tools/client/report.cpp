/*
 * Builds the English text report of one validation from a RunReport. It gives facts about the run,
 * the service's error count against what the database holds, totals by code and column, hints, and
 * a table of the first findings. formatReport reads report.rows.findings and passes the indices
 * from listedFindings into findingsTable. findingsTable lays out its cells through row and adds
 * detail lines from detailOf. totalsByCode, documentOf and codeWithTimes sit outside the anonymous
 * namespace, so other code can call them.
 */
#include "report.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

#include "facts/structure_table.h"
#include "finding_details.h"

namespace {

constexpr int kShownValueLength = 40;

// The value as the table shows it: quoted, shortened, and with the column
// it comes from when that is not the finding's own.
QString shownValue(const StoredFinding& f)
{
    // An empty value from the finding's own column gives "" when a column is known, and nothing
    // for column 0.
    if (f.value.isEmpty() && f.valueColumn == f.column)
        return f.column > 0 ? QStringLiteral("\"\"") : QString();
    QString value = f.value;
    // Long values are cut to 37 characters plus "...", 40 in all.
    if (value.size() > kShownValueLength)
        value = value.left(kShownValueLength - 3) + QStringLiteral("...");
    if (f.column == 0 && f.valueColumn == 0)
        return value;
    value = QLatin1Char('"') + value + QLatin1Char('"');
    // For a value taken from another column the cell reads col 7 "ABC", while the finding's own
    // column stays in its own cell.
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
    // Names are padded to 16 characters so that the fact values line up in one column.
    return QStringLiteral("  ") + name.leftJustified(16) + value + QLatin1Char('\n');
}

// The line under a finding's row: its column's name, what the field must
// hold, the line a repeated record repeats.
QString detailOf(const StoredFinding& f, Language language)
{
    QStringList parts;
    if (!f.columnName.isEmpty())
        parts.append(f.columnName);
    if (!f.expected.isEmpty())
        parts.append(QStringLiteral("expected: ") + f.expected);
    if (f.repeatsLine > 0)
        parts.append(repeatsLineText(f.repeatsLine, language));
    return parts.join(QStringLiteral(" - "));
}

QString findingsTable(const QList<StoredFinding>& findings, const QList<int>& listed, int shown, Language language)
{
    const QStringList header = {QStringLiteral("line"), QStringLiteral("column"), QStringLiteral("code"),
                                QStringLiteral("value"), QStringLiteral("document")};
    QList<QStringList> cells;
    QStringList details;
    bool anyDescription = false;
    // listed holds indices into findings, and only the first shown of them are laid out.
    for (int i = 0; i < listed.size() && i < shown; ++i) {
        const StoredFinding& f = findings.at(listed.at(i));
        cells.append({QString::number(f.line), QString::number(f.column), codeWithTimes(f), shownValue(f),
                      documentOf(f), f.description});
        details.append(detailOf(f, language));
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
    // The detail line starts under the code.
    const QString indent(2 + widths.at(0) + 2 + widths.at(1) + 2, QLatin1Char(' '));
    // Detail lines are indented by 2 + line width + 2 + column width + 2 spaces, which puts them
    // under the code cell.
    for (int i = 0; i < cells.size(); ++i) {
        QStringList line = cells.at(i);
        // Cells always carry a description; it is dropped when no finding has one, since the
        // header and widths then leave that column out.
        if (!anyDescription)
            line.removeLast();
        text += row(line, widths);
        if (!details.at(i).isEmpty())
            text += indent + details.at(i) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QList<CodeTotal> totalsByCode(const QList<StoredFinding>& findings)
{
    // QMap orders its keys by code, then by column, and stable_sort keeps that order among equal
    // counts. (E1,3)×5, (E2,1)×5, (E0,2)×2 stays in that order.
    QMap<QPair<QString, int>, int> counts;
    for (const StoredFinding& finding : findings)
        ++counts[{finding.code, finding.column}];
    QList<CodeTotal> totals;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        totals.append({it.key().first, it.key().second, it.value()});
    std::stable_sort(totals.begin(), totals.end(),
                     [](const CodeTotal& a, const CodeTotal& b) { return a.count > b.count; });
    return totals;
}

QString documentOf(const StoredFinding& finding)
{
    QStringList parts;
    // Each part is trimmed before use, so a field of only blanks adds nothing and no double spaces
    // appear.
    for (const QString& part : {finding.documentType, finding.documentNumber, finding.country}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(QLatin1Char(' '));
}

QString codeWithTimes(const StoredFinding& finding)
{
    const QString code = finding.code.isEmpty() ? QStringLiteral("(none)") : finding.code;
    // A finding reported 3 times shows as "E12 ×3", and an empty code shows as "(none)".
    return finding.timesReported > 1 ? QStringLiteral("%1 \u00D7%2").arg(code).arg(finding.timesReported) : code;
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
    // The service's count is compared only when the rows were read: 12 errors with 10 rows gives
    // "12 (10 stored in the database)".
    if (report.rows.error.isEmpty() && report.errors != findings.size())
        errors += QStringLiteral(" (%1 stored in the database)").arg(findings.size());
    text += fact(QStringLiteral("errors found"), errors);
    // A negative storedRecords is shown as unknown rather than as a number.
    text += fact(QStringLiteral("records stored"), report.rows.storedRecords < 0
                                                       ? QStringLiteral("unknown (no result table)")
                                                       : QString::number(report.rows.storedRecords));
    for (const QString& entry : report.summary)
        text += fact(QStringLiteral("summary"), entry);
    // After a read failure the report stops here, since the totals and the table would rest on
    // rows that were not loaded.
    if (!report.rows.error.isEmpty()) {
        text += QStringLiteral("\nThe findings could not be read from the database: %1\n").arg(report.rows.error);
        return text;
    }
    if (!report.nothingStoredNote.isEmpty())
        text += QLatin1Char('\n') + report.nothingStoredNote + QLatin1Char('\n');
    if (findings.isEmpty()) {
        if (report.nothingStoredNote.isEmpty())
            text += QStringLiteral("\nNo findings: every line was accepted.\n");
        return text;
    }

    text += QStringLiteral("\nErrors by code and column:\n");
    // Codes come in the order totalsByCode gives, most frequent first, each with its count and any
    // explanation.
    for (const CodeTotal& total : totalsByCode(findings)) {
        const QString code = total.code.isEmpty() ? QStringLiteral("(none)") : total.code;
        text += QStringLiteral("  ") + code.leftJustified(10)
            + QStringLiteral("col %1").arg(total.column).leftJustified(7)
            + QString::number(total.count).rightJustified(6);
        const QString explanation = explanationOf(total.code, report.structureCode, total.column, report.language);
        if (!explanation.isEmpty())
            text += QStringLiteral("  ") + explanation;
        text += QLatin1Char('\n');
    }
    if (!report.columnCountHint.isEmpty())
        text += QStringLiteral("\nMost lines do not have the structure's column count: %1\n").arg(report.columnCountHint);
    if (!report.structureHint.isEmpty())
        text += QLatin1Char('\n') + report.structureHint + QLatin1Char('\n');

    const QList<int> listed = listedFindings(findings);
    // A negative request counts as 0. The table never holds more than listedFindings returns, and
    // the heading says "First N of M" only when some findings are left out.
    const int shown = std::min<int>(std::max(shownFindings, 0), listed.size());
    if (shown == 0)
        return text;
    text += shown == listed.size() ? QStringLiteral("\nFindings:\n")
                                   : QStringLiteral("\nFirst %1 of %2 findings:\n").arg(shown).arg(listed.size());
    text += findingsTable(findings, listed, shown, report.language);
    return text;
}
