/*
 * Builds the offline report page by filling the kPage template. pageData gathers the facts, the
 * per-code totals and at most kHtmlFindings findings into one JSON object. htmlReport embeds that
 * object in the script element and replaces the translated placeholders, and writeHtml stores the
 * bytes through writeWholeFile. The browser script, not C++, builds the tables and bars from that
 * JSON, so every key written in pageData and findingRow must match what the script reads.
 */
#include "render/html_report.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "render/atomic_file.h"

namespace {

// Exists only for tr(): its name is the translation context of the words used on the page alone.
class HtmlReport {
    Q_DECLARE_TR_FUNCTIONS(HtmlReport)
};

// The words that the page shares with the terminal's report, translated once.
class Report {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// The page around the data. The script draws the chart and the table from
// the JSON in the element "report-data", so the data is written once.
const char kPage[] = R"HTML(<!DOCTYPE html>
<html lang="@LANG@">
<head>
<meta charset="utf-8">
<title>@TITLE@</title>
<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.3em; } h2 { font-size: 1.1em; margin-top: 1.5em; }
table { border-collapse: collapse; }
td, th { padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
#facts th { font-weight: normal; color: #555; }
#chart .bar { display: grid; grid-template-columns: 7em 4em 22em 4em 1fr; align-items: center; margin: 0.2em 0; }
#chart .code { font-family: monospace; font-weight: bold; }
#chart .track { background: #eee; height: 1em; }
#chart .fill { background: #c0392b; height: 1em; }
#chart .count { text-align: right; padding-right: 0.8em; }
#findings th { background: #eee; }
#findings tr.finding td { border-top: 1px solid #ddd; }
#findings .text { font-family: monospace; white-space: pre-wrap; word-break: break-all; min-width: 24em; max-width: 50em; }
#findings mark { background: #f9c74f; outline: 1px solid #c0392b; }
#findings .name { color: #555; font-size: 0.85em; }
#findings .times { color: #c0392b; font-weight: bold; }
#findings td.code { white-space: nowrap; }
#findings .expected, #findings .repeats { color: #1f5f8b; }
.note { color: #555; }
</style>
</head>
<body>
<h1>@TITLE@</h1>
<table id="facts"></table>
<p class="note" id="hint"></p>
<p class="note" id="structure-hint"></p>
<p class="note" id="nothing-stored"></p>
<h2>@FINDINGS_BY_CODE@</h2>
<div id="chart"></div>
<h2>@FINDINGS@</h2>
<p class="note" id="listed"></p>
<table id="findings"><thead><tr><th>@LINE@</th><th>@COLUMN@</th><th>@CODE@</th><th>@LINE_TEXT@</th><th>@EXPLANATION@</th></tr></thead><tbody></tbody></table>
<script type="application/json" id="report-data">@DATA@</script>
<script>
(function () {
  var data = JSON.parse(document.getElementById("report-data").textContent);
  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  var facts = document.getElementById("facts");
  data.facts.forEach(function (f) {
    var tr = el("tr"); tr.appendChild(el("th", "", f[0])); tr.appendChild(el("td", "", f[1])); facts.appendChild(tr);
  });
  document.getElementById("hint").textContent = data.hint;
  document.getElementById("structure-hint").textContent = data.structureHint;
  document.getElementById("nothing-stored").textContent = data.nothingStored;
  var chart = document.getElementById("chart");
  var most = data.codes.length ? data.codes[0].count : 1;
  data.codes.forEach(function (c) {
    var bar = el("div", "bar");
    bar.appendChild(el("span", "code", c.code));
    bar.appendChild(el("span", "column", c.columnText));
    var track = el("span", "track"), fill = el("span", "fill");
    fill.style.display = "block"; fill.style.width = (100 * c.count / most) + "%";
    track.appendChild(fill); bar.appendChild(track);
    bar.appendChild(el("span", "count", String(c.count)));
    bar.appendChild(el("span", "explanation", c.explanation));
    chart.appendChild(bar);
  });
  document.getElementById("listed").textContent = data.listed;
  var body = document.querySelector("#findings tbody");
  data.findings.forEach(function (f) {
    var tr = el("tr", "finding");
    tr.appendChild(el("td", "", String(f.line)));
    var column = el("td", "", String(f.column));
    column.appendChild(el("div", "name", f.columnName));
    tr.appendChild(column);
    var code = el("td", "code", f.code);
    if (f.timesReported > 1) code.appendChild(el("span", "times", " \u00d7" + f.timesReported));
    tr.appendChild(code);
    var text = el("td", "text");
    var fields = f.text.split("|");
    fields.forEach(function (field, i) {
      if (i + 1 === f.valueColumn) text.appendChild(el("mark", "", field));
      else text.appendChild(document.createTextNode(field));
      if (i + 1 < fields.length) text.appendChild(document.createTextNode("|"));
    });
    tr.appendChild(text);
    var explanation = el("td", "", f.explanation);
    if (f.value) explanation.appendChild(el("div", "note", f.value));
    if (f.expected) explanation.appendChild(el("div", "expected", f.expected));
    if (f.repeats) explanation.appendChild(el("div", "repeats", f.repeats));
    if (f.description) explanation.appendChild(el("div", "note", f.description));
    tr.appendChild(explanation);
    body.appendChild(tr);
  });
})();
</script>
</body>
</html>
)HTML";

// toHtmlEscaped turns <, >, & and double quotes into entities, so a translated word or a file name
// placed in the markup cannot open a tag.
QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The script sizes every bar against the first entry's count, taken as 100%, and the order of
// report.totals() is kept as it is.
QJsonArray codeBars(const RunReport& report)
{
    QJsonArray codes;
    for (const CodeTotal& total : report.totals())
        codes.append(QJsonObject{
            {QStringLiteral("code"), shownCode(total.code)},
            {QStringLiteral("columnText"), columnText(total.column)},
            {QStringLiteral("count"), total.count},
            {QStringLiteral("explanation"),
             explanationOf(total.code, report.structureCode, total.column, report.language)}});
    return codes;
}

// Empty strings mark absent notes: the script tests value, expected, repeats and description for
// text and adds a line under the explanation only when one holds some. value is sent only for
// findings on column 0, and valueColumn names the 1-based '|'-separated field of text that the
// script highlights; for example, 3 marks the third field.
QJsonObject findingRow(const ReportedFinding& f, Language language)
{
    return QJsonObject{{QStringLiteral("line"), f.line},
                       {QStringLiteral("column"), f.column},
                       {QStringLiteral("columnName"), f.columnName},
                       {QStringLiteral("code"), f.code},
                       {QStringLiteral("timesReported"), f.timesReported},
                       {QStringLiteral("valueColumn"), f.valueColumn},
                       {QStringLiteral("value"), f.column == 0 ? f.value : QString()},
                       {QStringLiteral("expected"),
                        f.expected.isEmpty() ? QString() : Report::tr("expected: %1").arg(f.expected)},
                       {QStringLiteral("repeats"), f.repeatsLine > 0 ? repeatsLineText(f.repeatsLine, language) : QString()},
                       {QStringLiteral("text"), f.lineText},
                       {QStringLiteral("explanation"), f.explanation},
                       {QStringLiteral("description"), f.description}};
}

// The note above the table: all findings, the first of them, none, or why
// none could be read.
QString listedText(const RunReport& report)
{
    // A read error is reported first, before any count is consulted.
    if (!report.rowsError.isEmpty())
        return rowsNotReadText(report.rowsError);
    // With no stored findings and a nothingStoredNote, the page already shows that note in its own
    // paragraph, so this text stays empty.
    if (report.storedFindings == 0)
        return report.nothingStoredNote.isEmpty() ? noFindingsText() : QString();
    // Up to kHtmlFindings every finding appears in the table; above that, for example at 1500, the
    // text reads "The first 1000 of 1500 findings."
    if (report.listedCount <= kHtmlFindings)
        return HtmlReport::tr("All %1 findings.").arg(report.listedCount);
    return HtmlReport::tr("The first %1 of %2 findings.")
        .arg(QString::number(kHtmlFindings), QString::number(report.listedCount));
}

QJsonObject pageData(const RunReport& report)
{
    // Each fact becomes a [label, value] pair, which the script renders as one header cell and one
    // data cell.
    QJsonArray facts;
    for (const auto& fact : reportFacts(report))
        facts.append(QJsonArray{fact.first, fact.second});
    QJsonArray listed;
    // Stops at whichever is smaller, the findings held by the model or kHtmlFindings, so the page
    // stays bounded however many the model kept.
    for (int i = 0; i < report.firstListed.size() && i < kHtmlFindings; ++i)
        listed.append(findingRow(report.firstListed.at(i), report.language));
    // hint is left empty when there is no column-count hint, so its paragraph shows nothing;
    // structureHint and nothingStored are passed as they are.
    return QJsonObject{{QStringLiteral("facts"), facts},
                       {QStringLiteral("hint"),
                        report.columnCountHint.isEmpty() ? QString() : columnCountHintText(report.columnCountHint)},
                       {QStringLiteral("structureHint"), report.structureHint},
                       {QStringLiteral("nothingStored"), report.nothingStoredNote},
                       {QStringLiteral("codes"), codeBars(report)},
                       {QStringLiteral("listed"), listedText(report)},
                       {QStringLiteral("findings"), listed}};
}

}  // namespace

QByteArray htmlReport(const RunReport& report)
{
    // Compact JSON keeps the page small; after the escape below, "<\/" still reads back as "</" in
    // JSON.parse because \/ is a valid JSON escape.
    QByteArray json = QJsonDocument(pageData(report)).toJson(QJsonDocument::Compact);
    // Inside a script element only "</" could end it early.
    json.replace("</", "<\\/");
    QByteArray page(kPage);
    // Any language other than Spanish is tagged as English.
    page.replace("@LANG@", report.language == Language::Spanish ? "es" : "en");
    const QPair<const char*, QString> texts[] = {
        {"@FINDINGS_BY_CODE@", HtmlReport::tr("Findings by code and column")},
        {"@FINDINGS@", HtmlReport::tr("Findings")},
        {"@LINE@", Report::tr("line")},
        {"@COLUMN@", Report::tr("column")},
        {"@CODE@", Report::tr("code")},
        {"@LINE_TEXT@", HtmlReport::tr("line text")},
        {"@EXPLANATION@", HtmlReport::tr("explanation")},
        {"@TITLE@", reportTitle(report)},  // last but the data: a file's name is no placeholder
    };
    // Each replace scans the whole page, including text inserted by earlier steps; doing the data
    // last keeps a finding that contains something like "@LINE@" from being replaced.
    for (const auto& text : texts)
        page.replace(text.first, htmlEscaped(text.second).toUtf8());
    // The data goes in without HTML escaping because a script element's content is raw text; only
    // the "</" escape protects its end.
    page.replace("@DATA@", json);
    return page;
}

// The whole page is built in memory first; the temporary file replaces path only when all of it
// was written.
bool writeHtml(const QString& path, const RunReport& report, QString* error)
{
    return writeWholeFile(path, htmlReport(report), error);
}
