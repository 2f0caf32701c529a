#include "report/report.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <algorithm>

#include "facts/structure_table.h"
#include "report/finding_details.h"
#include "words/listing.h"

namespace {

class Report {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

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
        value = Report::tr("col %1 %2").arg(QString::number(f.valueColumn), value);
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

// "RUC 20100066603, sector "Sector Privado", size "Micro empresa"".
QString employerText(const RunReport& report)
{
    return Report::tr("RUC %1, sector \"%2\", size \"%3\"").arg(report.ruc, report.sector, report.size);
}

// The line under a finding's row: its column's name, what the field must
// hold, the line a repeated record repeats.
QString detailOf(const StoredFinding& f, Language language)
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

QString findingsTable(const QList<StoredFinding>& findings, const QList<int>& listed, int shown, Language language)
{
    const QStringList header = {Report::tr("line"), Report::tr("column"), Report::tr("code"), Report::tr("value"),
                                Report::tr("document")};
    QList<QStringList> cells;
    QStringList details;
    bool anyDescription = false;
    for (int i = 0; i < listed.size() && i < shown; ++i) {
        const StoredFinding& f = findings.at(listed.at(i));
        cells.append({QString::number(f.line), QString::number(f.column), codeWithTimes(f), shownValue(f),
                      documentOf(f), f.description});
        details.append(detailOf(f, language));
        anyDescription = anyDescription || !f.description.isEmpty();
    }
    QStringList head = header;
    if (anyDescription)
        head.append(Report::tr("description"));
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
    for (int i = 0; i < cells.size(); ++i) {
        QStringList line = cells.at(i);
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
    for (const QString& part : {finding.documentType, finding.documentNumber, finding.country}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(QLatin1Char(' '));
}

QString shownCode(const QString& code)
{
    return code.isEmpty() ? Report::tr("(none)") : code;
}

QString codeWithTimes(const StoredFinding& finding)
{
    const QString code = shownCode(finding.code);
    return finding.timesReported > 1 ? QStringLiteral("%1 \u00D7%2").arg(code, QString::number(finding.timesReported))
                                     : code;
}

QString reportTitle(const RunReport& report)
{
    return Report::tr("Validation %1 of %2").arg(report.validationNumber, report.dataFile);
}

QList<QPair<QString, QString>> reportFacts(const RunReport& report)
{
    QList<QPair<QString, QString>> facts;
    if (!report.encodingNote.isEmpty())
        facts.append({Report::tr("encoding"), report.encodingNote});
    if (report.fileChanged)
        facts.append({Report::tr("data file"), Report::tr("changed or removed during the validation: the values "
                                                          "found in it are not shown")});
    const QString table = resultTableOf(report.structureCode);
    facts.append({Report::tr("structure"), table.isEmpty() ? report.structureCode
                                                           : QStringLiteral("%1 (%2)").arg(report.structureCode, table)});
    facts.append({Report::tr("employer"), employerText(report)});
    facts.append({Report::tr("process number"), QString::number(report.processNumber)});
    facts.append({Report::tr("lines read"), QString::number(report.lines)});
    QString errors = QString::number(report.errors);
    if (report.rows.error.isEmpty() && report.errors != report.rows.findings.size())
        errors = Report::tr("%1 (%2 stored in the database)")
                     .arg(errors, QString::number(report.rows.findings.size()));
    facts.append({Report::tr("errors found"), errors});
    facts.append({Report::tr("records stored"), report.rows.storedRecords < 0
                                                    ? Report::tr("unknown (no result table)")
                                                    : QString::number(report.rows.storedRecords)});
    for (const QString& entry : report.summary)
        facts.append({Report::tr("summary"), entry});
    return facts;
}

QString columnText(int column)
{
    return Report::tr("col %1").arg(column);
}

QString noFindingsText()
{
    return Report::tr("No findings: every line was accepted.");
}

QString columnCountHintText(const QString& hint)
{
    return Report::tr("Most lines do not have the structure's column count: %1").arg(hint);
}

QString formatReport(const RunReport& report, int shownFindings)
{
    const QList<StoredFinding>& findings = report.rows.findings;
    QString text = reportTitle(report) + QLatin1Char('\n') + factLines(reportFacts(report));
    if (!report.rows.error.isEmpty()) {
        text += QLatin1Char('\n') + Report::tr("The findings could not be read from the database: %1").arg(report.rows.error)
              + QLatin1Char('\n');
        return text;
    }
    if (!report.nothingStoredNote.isEmpty())
        text += QLatin1Char('\n') + report.nothingStoredNote + QLatin1Char('\n');
    if (findings.isEmpty()) {
        if (report.nothingStoredNote.isEmpty())
            text += QLatin1Char('\n') + noFindingsText() + QLatin1Char('\n');
        return text;
    }

    text += QLatin1Char('\n') + Report::tr("Errors by code and column:") + QLatin1Char('\n');
    for (const CodeTotal& total : totalsByCode(findings)) {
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

    const QList<int> listed = listedFindings(findings);
    const int shown = std::min<int>(std::max(shownFindings, 0), listed.size());
    if (shown == 0)
        return text;
    text += QLatin1Char('\n')
            + (shown == listed.size() ? Report::tr("Findings:")
                                      : Report::tr("First %1 of %2 findings:")
                                            .arg(QString::number(shown), QString::number(listed.size())))
            + QLatin1Char('\n');
    text += findingsTable(findings, listed, shown, report.language);
    return text;
}
