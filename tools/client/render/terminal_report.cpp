/*
 * Formats one validation's RunReport as terminal text with translatable words. It gives the
 * report's facts, then the totals by code and column with their explanations, any hints, and a
 * table of the first listed findings with a detail line under each row. formatReport sets the
 * order and stops early when the stored rows could not be read or nothing was stored. The helpers
 * in the anonymous namespace only shape the cells and columns of the table.
 */
#include "render/terminal_report.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "words/listing.h"

namespace {

// The words that the terminal shares with the other reports, translated once.
class Report {
    // Q_DECLARE_TR_FUNCTIONS adds a static tr() under the context "Report"; the class has no other
    // members.
    Q_DECLARE_TR_FUNCTIONS(Report)
};

constexpr int kShownValueLength = 40;

// The value as the table shows it: quoted, shortened, and with the column
// it comes from when that is not the finding's own.
QString shownValue(const ReportedFinding& f)
{
    // An empty value from the finding's own column shows as "" when a column is known, and as
    // nothing for a line-wide finding (column 0).
    if (f.value.isEmpty() && f.valueColumn == f.column)
        return f.column > 0 ? QStringLiteral("\"\"") : QString();
    QString value = f.value;
    // A value over 40 characters keeps its first 37 and gains "...", so the cell is at most 40
    // characters wide.
    if (value.size() > kShownValueLength)
        value = value.left(kShownValueLength - 3) + QStringLiteral("...");
    // A line-wide finding whose value also has no column is shown unquoted.
    if (f.column == 0 && f.valueColumn == 0)
        return value;
    value = QLatin1Char('"') + value + QLatin1Char('"');
    if (f.valueColumn != f.column)
        value = Report::tr("col %1 %2").arg(QString::number(f.valueColumn), value);
    return value;
}

// Each row starts with two spaces and separates cells by two, which is the layout findingsTable
// relies on when it computes the detail indent.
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

// The line under a finding's row: its column's name, what the field must
// hold, the line a repeated record repeats.
QString detailOf(const ReportedFinding& f, Language language)
{
    QStringList parts;
    if (!f.columnName.isEmpty())
        parts.append(f.columnName);
    if (!f.expected.isEmpty())
        parts.append(Report::tr("expected: %1").arg(f.expected));
    if (f.repeatsLine > 0)
        parts.append(repeatsLineText(f.repeatsLine, language));
    return parts.join(QStringLiteral(" - "));
}

QString findingsTable(const QList<ReportedFinding>& findings, int shown, Language language)
{
    const QStringList header = {Report::tr("line"), Report::tr("column"), Report::tr("code"), Report::tr("value"),
                                Report::tr("document")};
    QList<QStringList> cells;
    QStringList details;
    bool anyDescription = false;
    // Each row of cells always holds six entries with the description last, even when the
    // description column is left out.
    for (int i = 0; i < findings.size() && i < shown; ++i) {
        const ReportedFinding& f = findings.at(i);
        cells.append({QString::number(f.line), QString::number(f.column), codeWithTimes(f), shownValue(f),
                      documentOf(f), f.description});
        details.append(detailOf(f, language));
        anyDescription = anyDescription || !f.description.isEmpty();
    }
    QStringList head = header;
    if (anyDescription)
        head.append(Report::tr("description"));
    // Widths run only over the header's columns, so the description cell counts only when some
    // finding has a description.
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
    // The indent is two leading spaces plus the line and column widths and their separators. With
    // widths 4 and 6, the detail line starts after 16 spaces, where the code cell begins.
    for (int i = 0; i < cells.size(); ++i) {
        QStringList line = cells.at(i);
        // Without a description column, the empty sixth cell is dropped so that the document cell
        // is last and unpadded.
        if (!anyDescription)
            line.removeLast();
        text += row(line, widths);
        if (!details.at(i).isEmpty())
            text += indent + details.at(i) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QString formatReport(const RunReport& report, int shownFindings)
{
    QString text = reportTitle(report) + QLatin1Char('\n') + factLines(reportFacts(report));
    // When the rows could not be read, the report ends after the facts and this message.
    if (!report.rowsError.isEmpty()) {
        text += QLatin1Char('\n') + rowsNotReadText(report.rowsError)
              + QLatin1Char('\n');
        return text;
    }
    if (!report.nothingStoredNote.isEmpty())
        text += QLatin1Char('\n') + report.nothingStoredNote + QLatin1Char('\n');
    // With no stored findings, the nothing-stored note, when there is one, replaces the
    // no-findings line.
    if (report.storedFindings == 0) {
        if (report.nothingStoredNote.isEmpty())
            text += QLatin1Char('\n') + noFindingsText() + QLatin1Char('\n');
        return text;
    }

    text += QLatin1Char('\n') + Report::tr("Errors by code and column:") + QLatin1Char('\n');
    for (const CodeTotal& total : report.totals()) {
        text += QStringLiteral("  ") + shownCode(total.code).leftJustified(10)
            + columnText(total.column).leftJustified(7)
            + QString::number(total.count).rightJustified(6);
        const QString explanation = explanationOf(total.code, report.structureCode, total.column, report.language);
        if (!explanation.isEmpty())
            text += QStringLiteral("  ") + explanation;
        text += QLatin1Char('\n');
    }
    if (!report.columnCountHint.isEmpty())
        text += QLatin1Char('\n') + columnCountHintText(report.columnCountHint) + QLatin1Char('\n');
    if (!report.structureHint.isEmpty())
        text += QLatin1Char('\n') + report.structureHint + QLatin1Char('\n');

    // The count is bounded by the request (a negative request counts as 0), by listedCount and by
    // the findings actually carried. Asking for 20 with listedCount 57 and 50 carried shows 20
    // under "First 20 of 57 findings:".
    const int shown = int(std::min<qint64>(std::min<qint64>(std::max(shownFindings, 0), report.listedCount),
                                           report.firstListed.size()));
    if (shown == 0)
        return text;
    text += QLatin1Char('\n')
            + (shown == report.listedCount ? Report::tr("Findings:")
                                           : Report::tr("First %1 of %2 findings:")
                                                 .arg(QString::number(shown), QString::number(report.listedCount)))
            + QLatin1Char('\n');
    text += findingsTable(report.firstListed, shown, report.language);
    return text;
}
