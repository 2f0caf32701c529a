/*
 * Renders the month's entries and the checks across files in three forms: a plain-text table for
 * the terminal, month.json, and a self-contained index.html. tableRows builds one header row plus
 * one row per entry, and both the terminal table and the HTML table read those cells, so the two
 * show the same values. Counts appear only for validated entries; the others show "-". The chart
 * orders codes by their month total and colours them by that position, so a code keeps its colour
 * on every bar and in the legend. monthExitStatus's result is also written into month.json.
 */
#include "month/month_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <algorithm>

#include "facts/structure_table.h"
#include "report/report.h"

namespace {

// Gives tr() the translation context MonthText, the same context name that month_files.cpp uses
// for its texts.
class MonthText {
    Q_DECLARE_TR_FUNCTIONS(MonthText)
};

QString outcomeKey(FileOutcome outcome)
{
    // The keys serve as month.json's "outcome" and as the class of each HTML table row, which the
    // page's style colours (tr.findings, tr.not-validated, tr.not-recognised).
    switch (outcome) {
    case FileOutcome::NoFindings:
        return QStringLiteral("no-findings");
    case FileOutcome::Findings:
        return QStringLiteral("findings");
    case FileOutcome::NotValidated:
        return QStringLiteral("not-validated");
    case FileOutcome::NotRecognised:
        return QStringLiteral("not-recognised");
    case FileOutcome::Interrupted:
        // Interrupted, and any value outside the enum, fall through to "interrupted".
        break;
    }
    return QStringLiteral("interrupted");
}

bool validated(const MonthEntry& entry)
{
    // Only these two outcomes carry counts; NotValidated, NotRecognised and Interrupted entries
    // keep their default values.
    return entry.outcome == FileOutcome::NoFindings || entry.outcome == FileOutcome::Findings;
}

QString countText(const MonthEntry& entry, qint64 count)
{
    // Non-validated entries show "-" rather than their default 0, so a skipped file does not read
    // as having no findings.
    return validated(entry) ? QString::number(count) : QStringLiteral("-");
}

QString recordsText(const MonthEntry& entry)
{
    // Also shows "-" for -1 (no records stored), so a real 0 stays distinct.
    return validated(entry) && entry.records >= 0 ? QString::number(entry.records) : QStringLiteral("-");
}

// The table's rows: file name, structure, lines, findings, records, outcome.
QList<QStringList> tableRows(const QList<MonthEntry>& entries)
{
    QList<QStringList> rows;
    // Row 0 is the header, so callers find entry i at row i + 1.
    rows.append({MonthText::tr("file"), MonthText::tr("structure"), MonthText::tr("lines"), MonthText::tr("findings"),
                 MonthText::tr("records"), MonthText::tr("outcome")});
    // The structure cell shows "-" when none was recognised.
    for (const MonthEntry& entry : entries)
        rows.append({QFileInfo(entry.file.path).fileName(), entry.file.structureCode.isEmpty() ? QStringLiteral("-")
                                                                                                 : entry.file.structureCode,
                     countText(entry, entry.lines), countText(entry, entry.findings), recordsText(entry),
                     outcomeText(entry.outcome)});
    return rows;
}

QString relative(const QString& outDir, const QString& path)
{
    // An empty path stays empty, so reports that were never written appear as "" in month.json.
    return path.isEmpty() ? QString() : QDir(outDir).relativeFilePath(path);
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Every code found in the month, most findings first.
QStringList monthCodes(const QList<MonthEntry>& entries)
{
    // Sums each code's findings over every entry; QMap keys come out in alphabetical order.
    QMap<QString, qint64> totals;
    for (const MonthEntry& entry : entries)
        for (auto it = entry.findingsByCode.cbegin(); it != entry.findingsByCode.cend(); ++it)
            totals[it.key()] += it.value();
    QStringList codes = totals.keys();
    // Sorting by falling total keeps alphabetical order among equal totals: {A:5, B:9, C:5} gives
    // B, A, C.
    std::stable_sort(codes.begin(), codes.end(),
                     [&totals](const QString& a, const QString& b) { return totals[a] > totals[b]; });
    return codes;
}

// A colour per code, the same for a code on every bar.
QString colourOf(int index)
{
    // Hue steps of 137 degrees spread neighbouring indexes apart: 0, 137, 274, then 411 mod 360 =
    // 51.
    return QStringLiteral("hsl(%1,65%,50%)").arg((index * 137) % 360);
}

// The chart: one bar per validated file, cut into its codes' shares of the
// month's largest file; then the legend.
QString chartHtml(const QList<MonthEntry>& entries)
{
    const QStringList codes = monthCodes(entries);
    // Starts at 1 so the width division below never divides by zero when no file has findings.
    qint64 most = 1;
    for (const MonthEntry& entry : entries)
        most = std::max(most, entry.findings);
    QString html = QStringLiteral("<h2>%1</h2>\n<div class=\"chart\">\n").arg(escaped(MonthText::tr("Findings by file and code")));
    for (const MonthEntry& entry : entries) {
        // Files without counts get no bar, though they still appear in the table.
        if (!validated(entry))
            continue;
        html += QStringLiteral("<div class=\"row\"><span class=\"name\">%1</span><span class=\"bar\">")
                    .arg(escaped(QFileInfo(entry.file.path).fileName()));
        // Parts follow the month-wide code order, so each code's index, and so its colour, is the
        // same on every bar.
        for (int i = 0; i < codes.size(); ++i) {
            const qint64 count = entry.findingsByCode.value(codes[i]);
            // A code this file lacks adds no empty part.
            if (count == 0)
                continue;
            html += QStringLiteral("<span class=\"part\" data-code=\"%1\" data-count=\"%2\" title=\"%1: %2\" "
                                   "style=\"width:%3%;background:%4\"></span>")
                        .arg(escaped(codes[i]))
                        .arg(count)
                        .arg(double(count) * 100.0 / double(most), 0, 'f', 2)
                        .arg(colourOf(i));
        }
        html += QStringLiteral("</span><span class=\"total\">%1</span></div>\n").arg(entry.findings);
    }
    html += QStringLiteral("</div>\n<p class=\"legend\">");
    // The legend uses the same indexes, so its colours match the bars.
    for (int i = 0; i < codes.size(); ++i)
        html += QStringLiteral("<span><i style=\"background:%1\"></i>%2</span> ").arg(colourOf(i), escaped(codes[i]));
    if (codes.isEmpty())
        html += escaped(MonthText::tr("No findings in any file."));
    return html + QStringLiteral("</p>\n");
}

// "afiliaciones.txt: affiliation dates compared with 05/01/2026, ..."
QString comparedDateText(const MonthEntry& entry)
{
    // Precondition: entry.carriedDate holds a value; both callers test it first.
    return MonthText::tr("%1: affiliation dates %2")
        .arg(QFileInfo(entry.file.path).fileName(), carriedDateText(*entry.carriedDate));
}

QString tableHtml(const QList<MonthEntry>& entries, const QString& outDir)
{
    const QList<QStringList> rows = tableRows(entries);
    QString html = QStringLiteral("<table id=\"month\">\n<tr>");
    // The header cells come from row 0 of tableRows.
    for (const QString& heading : rows.first())
        html += QStringLiteral("<th>%1</th>").arg(escaped(heading));
    html += QStringLiteral("</tr>\n");
    for (int i = 0; i < entries.size(); ++i) {
        const MonthEntry& entry = entries[i];
        // Row i + 1 holds entry i's cells, since row 0 is the header.
        const QStringList& cells = rows[i + 1];
        // The outcome key as the row's class lets the style colour the outcome cell of files with
        // findings and grey out files not recognised or not validated.
        html += QStringLiteral("<tr class=\"%1\">").arg(outcomeKey(entry.outcome));
        const QString name = escaped(cells[0]);
        // The file name links to its own page only when one was written; the relative path is
        // percent-encoded with '/' kept, then HTML-escaped for the attribute.
        html += entry.htmlReport.isEmpty()
                    ? QStringLiteral("<td>%1</td>").arg(name)
                    : QStringLiteral("<td><a href=\"%1\">%2</a></td>")
                          .arg(escaped(QString::fromLatin1(QUrl::toPercentEncoding(relative(outDir, entry.htmlReport), "/"))), name);
        // Cells from column 1 on are plain escaped text; column 0 was written above.
        for (int c = 1; c < cells.size(); ++c)
            html += QStringLiteral("<td>%1</td>").arg(escaped(cells[c]));
        html += QStringLiteral("</tr>\n");
        // The extra rows span all six columns: one gives why a file was not recognised or read,
        // the other the date its affiliation dates were compared with.
        if (!entry.file.problem.isEmpty())
            html += QStringLiteral("<tr class=\"why\"><td colspan=\"6\">%1</td></tr>\n").arg(escaped(entry.file.problem));
        if (entry.carriedDate)
            html += QStringLiteral("<tr class=\"compared\"><td colspan=\"6\">%1</td></tr>\n")
                        .arg(escaped(comparedDateText(entry)));
    }
    return html + QStringLiteral("</table>\n");
}

QString acrossHeading(const CrossChecks& across)
{
    // Shared by the terminal and HTML sections, so both give the full count, not only the findings
    // listed.
    return MonthText::tr("Checks across the month's files: %1 findings").arg(across.count);
}

// The section of the checks across the files on the terminal.
QString acrossText(const CrossChecks& across, int shown)
{
    QString text = QLatin1Char('\n') + acrossHeading(across) + QLatin1Char('\n');
    // The terminal lists at most `shown` findings, and never more than were kept.
    const int listed = std::min(shown, int(across.listed.size()));
    for (int i = 0; i < listed; ++i)
        text += QStringLiteral("  ") + crossFindingText(across.listed[i]) + QLatin1Char('\n');
    // With count 1500, 1000 kept and shown 20: 20 lines are printed, then "... and 1480 more
    // (index.html and month.json list the first 1000)".
    if (across.count > listed)
        text += MonthText::tr("  ... and %1 more (index.html and month.json list the first %2)")
                    .arg(across.count - listed)
                    .arg(across.listed.size())
                + QLatin1Char('\n');
    // Notes on checks that could not be made follow the findings.
    for (const QString& note : across.notes)
        text += QStringLiteral("  ") + note + QLatin1Char('\n');
    return text;
}

QString acrossHtml(const CrossChecks& across)
{
    QString html = QStringLiteral("<h2>%1</h2>\n<ul id=\"across\">\n").arg(escaped(acrossHeading(across)));
    // The HTML lists every kept finding, whatever `shown` is, each classed by its check's key.
    for (const CrossFinding& finding : across.listed)
        html += QStringLiteral("<li class=\"%1\">%2</li>\n")
                    .arg(crossFindingKey(finding.kind), escaped(crossFindingText(finding)));
    for (const QString& note : across.notes)
        html += QStringLiteral("<li class=\"note\">%1</li>\n").arg(escaped(note));
    return html + QStringLiteral("</ul>\n");
}

}  // namespace

int monthExitStatus(const QList<MonthEntry>& entries, const CrossChecks& across)
{
    // Findings across files alone give 1.
    int status = across.count > 0 ? 1 : 0;
    for (const MonthEntry& entry : entries) {
        // Findings raise the status to at least 1 without lowering an earlier 2. Any outcome other
        // than the two validated ones gives 2, which later entries cannot lower. No entries and no
        // findings across files give 0.
        if (entry.outcome == FileOutcome::Findings)
            status = std::max(status, 1);
        else if (entry.outcome != FileOutcome::NoFindings)
            status = 2;
    }
    return status;
}

QString outcomeText(FileOutcome outcome)
{
    // The translated counterparts of outcomeKey's keys, shown in the table's outcome column.
    switch (outcome) {
    case FileOutcome::NoFindings:
        return MonthText::tr("no findings");
    case FileOutcome::Findings:
        return MonthText::tr("findings");
    case FileOutcome::NotValidated:
        return MonthText::tr("not validated");
    case FileOutcome::NotRecognised:
        return MonthText::tr("not recognised");
    case FileOutcome::Interrupted:
        // Interrupted, and any value outside the enum, fall through to "interrupted".
        break;
    }
    return MonthText::tr("interrupted");
}

QString monthTable(const QList<MonthEntry>& entries, const CrossChecks& across, int shown)
{
    const QList<QStringList> rows = tableRows(entries);
    // Each column is as wide as its widest cell, header included.
    QList<int> widths(rows.first().size(), 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], int(row[c].size()));
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        // Columns 2 to 4 (lines, findings, records) are right-aligned so their digits line up; the
        // rest are left-aligned.
        for (int c = 0; c < row.size(); ++c)
            cells.append(c >= 2 && c <= 4 ? row[c].rightJustified(widths[c]) : row[c].leftJustified(widths[c]));
        // Two spaces go between columns; trimming drops the padding after the last column.
        text += cells.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    // After the table comes one line per file with a problem and one per entry with a compared
    // date, in the entries' order.
    for (const MonthEntry& entry : entries) {
        if (!entry.file.problem.isEmpty())
            text += MonthText::tr("%1: %2").arg(QFileInfo(entry.file.path).fileName(), entry.file.problem)
                    + QLatin1Char('\n');
        if (entry.carriedDate)
            text += comparedDateText(entry) + QLatin1Char('\n');
    }
    // The section on checks across files is appended even when it has no findings.
    return text + acrossText(across, shown);
}

QByteArray monthJson(const QList<MonthEntry>& entries, const CrossChecks& across, const QString& outDir)
{
    QJsonArray files;
    for (const MonthEntry& entry : entries) {
        // The path uses the platform's separators; "structure" is "" when none was recognised.
        QJsonObject file{{QStringLiteral("path"), QDir::toNativeSeparators(entry.file.path)},
                         {QStringLiteral("structure"), entry.file.structureCode},
                         {QStringLiteral("recognisedBy"), recognitionKey(entry.file.recognition)},
                         {QStringLiteral("outcome"), outcomeKey(entry.outcome)}};
        if (!entry.file.problem.isEmpty())
            file.insert(QStringLiteral("problem"), entry.file.problem);
        // Counts and reports are written only for validated entries, matching the table's "-".
        if (validated(entry)) {
            file.insert(QStringLiteral("lines"), entry.lines);
            file.insert(QStringLiteral("findings"), entry.findings);
            // A records value of -1 is written as null.
            file.insert(QStringLiteral("records"), entry.records >= 0 ? QJsonValue(entry.records) : QJsonValue());
            QJsonObject byCode;
            for (auto it = entry.findingsByCode.cbegin(); it != entry.findingsByCode.cend(); ++it)
                byCode.insert(it.key(), it.value());
            file.insert(QStringLiteral("findingsByCode"), byCode);
            QJsonObject reports{{QStringLiteral("html"), relative(outDir, entry.htmlReport)},
                                {QStringLiteral("csv"), relative(outDir, entry.csvReport)},
                                {QStringLiteral("json"), relative(outDir, entry.jsonReport)}};
            // "invalid" and "valid" appear only when invalidLines is set, and validLines is
            // written alongside it.
            if (!entry.invalidLines.isEmpty()) {
                reports.insert(QStringLiteral("invalid"), relative(outDir, entry.invalidLines));
                reports.insert(QStringLiteral("valid"), relative(outDir, entry.validLines));
            }
            file.insert(QStringLiteral("reports"), reports);
        }
        if (entry.carriedDate)
            file.insert(QStringLiteral("carriedDate"), carriedDateJson(*entry.carriedDate));
        files.append(file);
    }
    // Only the kept findings are listed; "count" below gives them all, so comparing the two shows
    // whether the list was cut.
    QJsonArray acrossFindings;
    for (const CrossFinding& f : across.listed)
        acrossFindings.append(QJsonObject{{QStringLiteral("check"), crossFindingKey(f.kind)},
                                          {QStringLiteral("file"), QDir::toNativeSeparators(f.file)},
                                          {QStringLiteral("line"), f.line},
                                          {QStringLiteral("person"), f.person},
                                          {QStringLiteral("otherFile"), QDir::toNativeSeparators(f.otherFile)},
                                          {QStringLiteral("otherLine"), f.otherLine},
                                          {QStringLiteral("date"), f.date},
                                          {QStringLiteral("otherDate"), f.otherDate},
                                          {QStringLiteral("explanation"), crossFindingText(f)}});
    // "exitStatus" is monthExitStatus for these same entries and checks across files.
    const QJsonObject month{{QStringLiteral("files"), files},
                            {QStringLiteral("acrossFiles"),
                             QJsonObject{{QStringLiteral("count"), across.count},
                                         {QStringLiteral("findings"), acrossFindings},
                                         {QStringLiteral("notes"), QJsonArray::fromStringList(across.notes)}}},
                            {QStringLiteral("exitStatus"), monthExitStatus(entries, across)}};
    return QJsonDocument(month).toJson(QJsonDocument::Indented);
}

QByteArray monthIndexHtml(const QList<MonthEntry>& entries, const CrossChecks& across, const QString& outDir,
                          Language language)
{
    const QString title = MonthText::tr("The month's files");
    // The styles are inline and nothing is fetched, so the page works offline; %2 appears twice,
    // and arg fills both the title and the h1.
    const QString html
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\"><title>%2</title>\n"
                         "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
                         "td,th{border:1px solid #ccc;padding:.3em .6em;text-align:left}"
                         "tr.findings td:nth-child(6){color:#b00}tr.not-recognised,tr.not-validated{color:#666}"
                         "tr.why td,tr.compared td{font-size:.9em;color:#555}"
                         ".row{display:flex;align-items:center;margin:.2em 0}.name{width:14em}"
                         ".bar{display:flex;width:30em;height:1.1em;background:#eee}.part{display:block;height:100%}"
                         ".total{margin-left:.5em}.legend i{display:inline-block;width:.9em;height:.9em;"
                         "margin-right:.3em}</style></head>\n<body>\n<h1>%2</h1>\n")
              .arg(language == Language::Spanish ? QStringLiteral("es") : QStringLiteral("en"), escaped(title))
          + tableHtml(entries, outDir) + chartHtml(entries) + acrossHtml(across) + QStringLiteral("</body></html>\n");
    // Encoded as UTF-8 to match the page's meta charset.
    return html.toUtf8();
}
