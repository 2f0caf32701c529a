/*
 * Fills in the details of stored findings in two passes. First each finding gets its code's
 * explanation, cached per code and column pair, and is grouped by line number. Then the data file
 * is read line by line, stopping once every line with findings has been seen, and each finding on
 * such a line gets the value that explains it. A line is split on '|' into fields that line up
 * with the definition's column objects, whose rule name and key flag decide what a whole-line
 * finding shows. Column counts from the wrong-column-count findings are gathered along the way and
 * folded into the returned summary.
 */
#include "finding_details.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>

#include "facts/column_rule_facts.h"
#include "facts/line_codes.h"

namespace {

// The two facts of a column object that the value lookup needs: the name of its column rule and
// whether it is part of the record key.
struct ColumnFacts {
    QString rule;  // "fu"
    bool key = false;  // "ie"
};

// Keeps the definition's order, so list index c - 1 is column c; a missing key gives an empty rule
// or false.
QList<ColumnFacts> columnFactsOf(const QJsonObject& definition)
{
    QList<ColumnFacts> columns;
    for (const QJsonValue& value : definition.value(QStringLiteral("columnas")).toArray()) {
        const QJsonObject object = value.toObject();
        columns.append({object.value(QStringLiteral("fu")).toString(), object.value(QStringLiteral("ie")).toBool()});
    }
    return columns;
}

// "dd/MM/yyyy" and a day that exists.
bool isDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!form.match(text).hasMatch())
        return false;
    // Day, month and year are taken by position, and QDate rejects a day that fits the form but
    // does not exist, such as the 31st of a 30-day month.
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt()).isValid();
}

bool isNegative(const QString& text)
{
    bool ok = false;
    // A text that is not a number is never negative, so "abc" passes and only a parsed value below
    // zero fails.
    const double number = text.toDouble(&ok);
    return ok && number < 0;
}

// Whether `value` fails the check of a column rule that reports.
bool failsRule(const ColumnRuleFacts& rule, const QString& value)
{
    // Only date and non-negative rules have a check here; any other kind never fails, so
    // columnFailing returns 0 for it.
    switch (rule.kind) {
    case ColumnRuleKind::DateCheck:
        return !isDate(value);
    case ColumnRuleKind::NonNegativeCheck:
        return isNegative(value);
    default:
        return false;
    }
}

// The first column with `rule` whose value fails it; 0 when none does.
int columnFailing(const ColumnRuleFacts& rule, const QList<ColumnFacts>& columns, const QStringList& fields)
{
    // Columns are counted from 1 to match finding columns, and the loop stops at the shorter of
    // the definition and the line; empty fields are skipped, so a blank date does not count as
    // failing.
    for (int c = 1; c <= columns.size() && c <= fields.size(); ++c) {
        if (columns.at(c - 1).rule != QLatin1String(rule.name) || fields.at(c - 1).isEmpty())
            continue;
        if (failsRule(rule, fields.at(c - 1)))
            return c;
    }
    return 0;
}

QString recordKey(const QList<ColumnFacts>& columns, const QStringList& fields)
{
    QStringList parts;
    for (int c = 1; c <= columns.size() && c <= fields.size(); ++c) {
        if (columns.at(c - 1).key)
            parts.append(fields.at(c - 1));
    }
    // Key fields are joined in column order with '-': key values "A" and "7" give "A-7", and a
    // definition with no key column gives an empty text.
    return parts.join(QLatin1Char('-'));
}

}  // namespace

ColumnCountSummary addFindingDetails(QList<StoredFinding>& findings, const DetailsRequest& request)
{
    QHash<int, QList<int>> byLine;  // line number -> indexes of its findings
    QHash<QPair<QString, int>, QString> explanations;  // a run has few distinct codes and columns
    for (int i = 0; i < findings.size(); ++i) {
        StoredFinding& f = findings[i];
        // For one request the explanation depends only on code and column, so each distinct pair
        // is looked up once.
        const QPair<QString, int> key(f.code, f.column);
        auto known = explanations.constFind(key);
        if (known == explanations.constEnd())
            known = explanations.insert(key, explanationOf(f.code, request.structureCode, f.column, request.language));
        f.explanation = *known;
        // Starts as the finding's own column; a whole-line rule finding may later point it at the
        // column that fails.
        f.valueColumn = f.column;
        byLine[f.line].append(i);
    }

    const QList<ColumnFacts> columns = columnFactsOf(request.definition);
    const int expected = request.definition.value(QStringLiteral("ncolumnas")).toInt();
    QMap<int, int> countsOf001;  // column count -> lines with "001"
    ColumnCountSummary summary;

    QFile file(request.dataFile);
    // Explanations are already set when the file cannot be opened; only values, line texts and the
    // summary are lost, and the summary then reports 0 lines and count -1.
    if (findings.isEmpty() || !file.open(QIODevice::ReadOnly))
        return summary;
    int lineNumber = 0;
    // Counts the distinct lines still to visit, so reading stops at the last line that has a
    // finding instead of at the end of the file.
    int remaining = byLine.size();
    while (remaining > 0 && !file.atEnd()) {
        QByteArray bytes = file.readLine();
        ++lineNumber;
        const auto found = byLine.constFind(lineNumber);
        if (found == byLine.constEnd())
            continue;
        --remaining;
        // The line ending, LF or CRLF, is dropped before bars are counted and fields split; a last
        // line without a newline is kept whole.
        if (bytes.endsWith('\n'))
            bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
        // One byte per character, so counts and values match what the service read.
        const QString line = QString::fromLatin1(bytes);
        const QStringList fields = line.split(QLatin1Char('|'));
        for (int index : *found) {
            StoredFinding& f = findings[index];
            // lineTextsKept counts findings in list order, not lines: the finding at index 3 keeps
            // its text only when lineTextsKept is 4 or more.
            if (index < request.lineTextsKept)
                f.lineText = line;
            const ColumnRuleFacts* rule = f.column == 0 ? columnRuleReporting(f.code) : nullptr;
            if (f.code == QLatin1String(lineCodeText(LineCode::WrongColumnCount)) && f.column == 0) {
                // Each bar is counted as one column, so "a|b|c|" gives 3.
                const int count = int(line.count(QLatin1Char('|')));
                f.value = columnCountText(count, expected, request.language);
                ++countsOf001[count];
            } else if (f.column > 0) {
                // value() gives an empty text when the line has fewer fields than the column
                // number.
                f.value = fields.value(f.column - 1);
            } else if (isRepeatedKeyFinding(f.code, request.structureCode, f.column)) {
                f.value = recordKeyText(request.language) + QLatin1Char(' ') + recordKey(columns, fields);
            } else if (rule) {
                // A whole-line date or amount finding names no column, so the first column with
                // that rule whose value fails is searched for; if none fails, value stays empty
                // and valueColumn stays 0.
                const int c = columnFailing(*rule, columns, fields);
                if (c > 0) {
                    f.valueColumn = c;
                    f.value = fields.at(c - 1);
                }
            } else if (f.code == QLatin1String(lineCodeText(LineCode::NoClosingBar))) {
                // With a closing bar the last field is empty; without one it holds the text after
                // the last bar.
                f.value = fields.last();  // what follows the last bar
            }
        }
    }
    for (auto it = countsOf001.cbegin(); it != countsOf001.cend(); ++it) {
        summary.lines += it.value();
        // Counts are visited in ascending order and only a strictly larger number of lines
        // replaces the choice, so a tie goes to the smaller count: 4 columns on 2 lines and 6
        // columns on 2 lines give 4.
        if (summary.commonCount < 0 || it.value() > countsOf001.value(summary.commonCount))
            summary.commonCount = it.key();
    }
    return summary;
}
