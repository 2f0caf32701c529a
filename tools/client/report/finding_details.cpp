#include "report/finding_details.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QSet>

#include "report/expected_texts.h"
#include "facts/column_rule_facts.h"
#include "facts/line_codes.h"
#include "report/record_keys.h"

namespace {

// Where a finding is and what it says: the same place and code twice is one
// finding that the service reported twice.
struct Place {
    int line;
    int column;
    QString code;
    bool operator==(const Place& other) const
    {
        return line == other.line && column == other.column && code == other.code;
    }
};

size_t qHash(const Place& place, size_t seed = 0)
{
    return qHashMulti(seed, place.line, place.column, place.code);
}

// "fu" of each column.
QStringList columnRulesOf(const QJsonObject& definition)
{
    QStringList rules;
    for (const QJsonValue& value : definition.value(QStringLiteral("columnas")).toArray())
        rules.append(value.toObject().value(QStringLiteral("fu")).toString());
    return rules;
}

// The first column with `rule` whose value fails it; 0 when none does.
int columnFailing(const ColumnRuleFacts& rule, const QStringList& rules, const QStringList& fields)
{
    for (int c = 1; c <= rules.size() && c <= fields.size(); ++c) {
        if (rules.at(c - 1) != QLatin1String(rule.name) || fields.at(c - 1).isEmpty())
            continue;
        if (failsColumnRule(rule, fields.at(c - 1)))
            return c;
    }
    return 0;
}

// Reads a file line by line as the service does: one byte per character,
// without its line end ("\n" or "\r\n").
class LineFile {
public:
    explicit LineFile(const QString& path) : file_(path) { open_ = file_.open(QIODevice::ReadOnly); }
    bool isOpen() const { return open_; }
    // The next line, or nothing at the end of the file.
    bool next(QString& line)
    {
        if (!open_ || file_.atEnd())
            return false;
        QByteArray bytes = file_.readLine();
        if (bytes.endsWith('\n'))
            bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
        line = QString::fromLatin1(bytes);
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    QFile file_;
    bool open_ = false;
    int number_ = 0;
};

// The repeated records of a file, waiting for the first line with their key.
struct Repeats {
    QHash<QString, QList<int>> byKey;  // key -> indexes of the findings with it
    int lastLine = 0;
};

// Finds, for every key of `repeats`, the first line of the file whose key
// the service stored, and gives it to the findings of that key.
void findRepeatedLines(QList<StoredFinding>& findings, const Repeats& repeats, const RecordKeys& keys,
                       const QString& path)
{
    QHash<QString, int> firstLine;
    LineFile file(path);
    QString line;
    while (firstLine.size() < repeats.byKey.size() && file.next(line) && file.number() < repeats.lastLine) {
        const std::optional<QString> key = keys.keyOf(line.split(QLatin1Char('|')));
        if (key && repeats.byKey.contains(*key) && !firstLine.contains(*key))
            firstLine.insert(*key, file.number());
    }
    for (auto it = repeats.byKey.cbegin(); it != repeats.byKey.cend(); ++it) {
        const int first = firstLine.value(it.key());
        for (int index : it.value()) {
            if (first > 0 && first < findings.at(index).line)
                findings[index].repeatsLine = first;
        }
    }
}

}  // namespace

QChar likelySeparator(const QString& line)
{
    QChar best;
    qsizetype most = 0;
    for (QChar candidate : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
        const qsizetype count = line.count(candidate);
        if (count > most) {
            most = count;
            best = candidate;
        }
    }
    return best;
}

void countRepeatedReports(QList<StoredFinding>& findings)
{
    QHash<Place, int> counts;
    for (const StoredFinding& f : findings)
        ++counts[Place{f.line, f.column, f.code}];
    for (StoredFinding& f : findings)
        f.timesReported = counts.value(Place{f.line, f.column, f.code});
}

QList<int> listedFindings(const QList<StoredFinding>& findings)
{
    QList<int> listed;
    QSet<Place> seen;
    for (int i = 0; i < findings.size(); ++i) {
        const StoredFinding& f = findings.at(i);
        // Only a finding the service reported more than once can be seen twice.
        if (f.timesReported > 1) {
            const Place place{f.line, f.column, f.code};
            if (seen.contains(place))
                continue;
            seen.insert(place);
        }
        listed.append(i);
    }
    return listed;
}

ColumnCountSummary addFindingDetails(QList<StoredFinding>& findings, const DetailsRequest& request)
{
    countRepeatedReports(findings);
    QHash<int, QList<int>> byLine;  // line number -> indexes of its findings
    QHash<QPair<QString, int>, QString> explanations;  // a run has few distinct codes and columns
    for (int i = 0; i < findings.size(); ++i) {
        StoredFinding& f = findings[i];
        const QPair<QString, int> key(f.code, f.column);
        auto known = explanations.constFind(key);
        if (known == explanations.constEnd())
            known = explanations.insert(key, explanationOf(f.code, request.structureCode, f.column, request.language));
        f.explanation = *known;
        f.valueColumn = f.column;
        byLine[f.line].append(i);
    }

    const QStringList rules = columnRulesOf(request.definition);
    const RecordKeys keys(request.definition, request.catalogue);
    ExpectedTexts expected(request.structureCode, request.definition, request.catalogue, request.companySize,
                           request.language);
    const int structureColumns = request.definition.value(QStringLiteral("ncolumnas")).toInt();
    int lines001 = 0;
    QMap<int, int> countsOf001;  // column count -> lines with text and "001"
    QMap<QChar, int> separatorsOf001;  // of the "001" lines with text but no "|"
    Repeats repeats;
    QList<bool> visited(findings.size(), false);

    LineFile file(request.dataFile);
    int remaining = byLine.size();
    QString line;
    while (remaining > 0 && file.next(line)) {
        const auto found = byLine.constFind(file.number());
        if (found == byLine.constEnd())
            continue;
        --remaining;
        const QStringList fields = line.split(QLatin1Char('|'));
        for (int index : *found) {
            StoredFinding& f = findings[index];
            visited[index] = true;
            if (index < request.lineTextsKept)
                f.lineText = line;
            f.expected = expected.forFinding(f.code, f.column, fields);
            const ColumnRuleFacts* rule = f.column == 0 ? columnRuleReporting(f.code) : nullptr;
            if (f.code == QLatin1String(lineCodeText(LineCode::WrongColumnCount)) && f.column == 0) {
                const int count = int(line.count(QLatin1Char('|')));
                ++lines001;
                if (line.trimmed().isEmpty()) {
                    f.explanation = emptyLineText(request.language);
                    f.value = emptyLineValue(request.language);
                } else if (count == 0) {
                    const QChar separator = likelySeparator(line);
                    ++separatorsOf001[separator];
                    f.explanation = noSeparatorText(separator, request.language);
                    f.value = noSeparatorValue(separator, request.language);
                } else {
                    f.value = columnCountText(count, structureColumns, request.language);
                }
                // Empty lines say nothing of the file's columns.
                if (!line.trimmed().isEmpty())
                    ++countsOf001[count];
            } else if (f.column > 0) {
                f.value = fields.value(f.column - 1);
            } else if (isRepeatedKeyFinding(f.code, request.structureCode, f.column)) {
                const QString key = keys.keyOfRepeat(fields);
                f.value = recordKeyText(request.language) + QLatin1Char(' ') + key;
                repeats.byKey[key].append(index);
                repeats.lastLine = std::max(repeats.lastLine, f.line);
            } else if (rule) {
                const int c = columnFailing(*rule, rules, fields);
                if (c > 0) {
                    f.valueColumn = c;
                    f.value = fields.at(c - 1);
                }
            } else if (f.code == QLatin1String(lineCodeText(LineCode::NoClosingBar))) {
                f.value = fields.last();  // what follows the last bar
            }
        }
    }
    QHash<int, QString> columnNames;
    for (int i = 0; i < findings.size(); ++i) {
        StoredFinding& f = findings[i];
        if (!visited.at(i))
            f.expected = expected.forFinding(f.code, f.column, QStringList());
        auto name = columnNames.constFind(f.valueColumn);
        if (name == columnNames.constEnd())
            name = columnNames.insert(f.valueColumn,
                                      columnNameOf(request.structureCode, f.valueColumn, request.language));
        f.columnName = *name;
    }
    if (!repeats.byKey.isEmpty() && keys.hasKeyColumns())
        findRepeatedLines(findings, repeats, keys, request.dataFile);

    ColumnCountSummary summary;
    summary.lines = lines001;
    for (auto it = countsOf001.cbegin(); it != countsOf001.cend(); ++it) {
        if (summary.commonCount < 0 || it.value() > countsOf001.value(summary.commonCount))
            summary.commonCount = it.key();
    }
    int most = 0;
    for (auto it = separatorsOf001.cbegin(); it != separatorsOf001.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            summary.separator = it.key();
        }
    }
    return summary;
}
