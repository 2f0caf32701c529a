/*
 * Fills in the details of stored findings by reading the validated data file again, one line's
 * findings at a time. addFindingDetails first gathers the lines of repeated-record findings so
 * that findRepeatedKeys can index, for each of their keys, the first line carrying it. It then
 * hands each run of findings that share a line to addDetails, which reads that line once through
 * the shared LineFile, splits it on "|" and fills every finding from it. State keeps the caches of
 * explanations and column names, the key index and the "001" tallies that columnCounts sums up at
 * the end. Findings must arrive in rising line order, because going back rewinds the file and
 * rereads it from the start.
 */
#include "report/finding_details.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>

#include "facts/column_rule_facts.h"
#include "facts/line_codes.h"

namespace {

// Where a finding is and what it says: the same place and code twice is one
// finding that the service reported twice.
struct Place {
    int line;
    int column;
    QString code;
    // Equality and qHash below use the same three members, so a QHash or QSet keyed by Place
    // merges exactly the rows that equality calls the same.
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
    // Columns are numbered from 1, and only columns that both the definition and the line hold are
    // tried. An empty value is skipped, so the rule never picks an empty column. For example, with
    // the rule only on column 3 and field 3 failing it, the result is 3.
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
    // An empty path is never opened, so every later read returns false and the findings get no
    // values or line text.
    explicit LineFile(const QString& path) : file_(path) { open_ = !path.isEmpty() && file_.open(QIODevice::ReadOnly); }
    bool isOpen() const { return open_; }
    // Back to the first line.
    void rewind()
    {
        if (open_)
            file_.seek(0);
        number_ = 0;
    }
    // The next line, or nothing at the end of the file.
    bool next(QString& line)
    {
        if (!open_ || file_.atEnd())
            return false;
        // readLine keeps the line end, which the next step drops; Latin-1 turns each byte into one
        // character, as the service reads it.
        QByteArray bytes = file_.readLine();
        // "a|b\r\n" becomes "a|b", and a last line without a line end is kept whole.
        if (bytes.endsWith('\n'))
            bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
        line = QString::fromLatin1(bytes);
        // Counts the lines read so far, so after the first line number() is 1.
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    QFile file_;
    bool open_ = false;
    int number_ = 0;
};

// Moves `file` to line `number` and reads it into `line`; false when the
// file is shorter (or not open).
bool seekLine(LineFile& file, int number, QString& line)
{
    if (number <= file.number())
        file.rewind();
    // next stops at the end of the file, so a number past the last line gives false.
    while (file.number() < number) {
        if (!file.next(line))
            return false;
    }
    return file.number() == number;
}

}  // namespace

struct FindingDetails::State {
    // The data file is opened once here and stays open for every call of addDetails; "ncolumnas"
    // gives the column count that "001" lines are compared with.
    explicit State(const DetailsRequest& r)
        : request(r), rules(columnRulesOf(r.definition)), keys(r.definition, r.catalogue),
          expected(r.structureCode, r.definition, r.catalogue, r.companySize, r.language, r.carriedDate),
          structureColumns(r.definition.value(QStringLiteral("ncolumnas")).toInt()), file(r.dataFile)
    {
    }
    const QString& explanation(const QString& code, int column)
    {
        // Findings come in runs of the same code and column.
        if (lastExplained && column == lastExplainedColumn && code == lastExplainedCode)
            return *lastExplained;
        // A new code and column pair is worked out once through explanationOf and kept for the
        // rest of the run.
        const QPair<QString, int> key(code, column);
        auto known = explanations.constFind(key);
        if (known == explanations.constEnd())
            known = explanations.insert(key, explanationOf(code, request.structureCode, column, request.language));
        lastExplained = &*known;
        lastExplainedCode = code;
        lastExplainedColumn = column;
        return *known;
    }
    // The column passed in is valueColumn, so a line finding whose failing column was found gets
    // that column's name.
    const QString& columnName(int column)
    {
        auto name = columnNames.constFind(column);
        if (name == columnNames.constEnd())
            name = columnNames.insert(column, columnNameOf(request.structureCode, column, request.language));
        return *name;
    }
    void lineCountDetails(ReportedFinding& f, const QString& line);
    void valueDetails(ReportedFinding& f, const QString& line, const QStringList& fields);

    DetailsRequest request;
    QStringList rules;
    RecordKeys keys;
    ExpectedTexts expected;
    int structureColumns;
    LineFile file;
    QHash<QPair<QString, int>, QString> explanations;  // a run has few distinct codes and columns
    const QString* lastExplained = nullptr;  // QHash keeps its values in place while nothing is removed
    QString lastExplainedCode;
    int lastExplainedColumn = 0;
    QHash<int, QString> columnNames;
    // Filled by findRepeatedKeys: each key of a repeated-record line maps to the first line whose
    // checked key equals it, or to 0 while none was found.
    QHash<QString, int> firstLineOfKey;  // the keys of the repeated records
    ColumnCountSummary counts;
    QMap<int, int> countsOf001;          // column count -> lines with text and "001"
    QMap<QChar, int> separatorsOf001;    // of the "001" lines with text but no "|"
};

void FindingDetails::State::lineCountDetails(ReportedFinding& f, const QString& line)
{
    // Bars are counted, not fields: "a|b|c|" has 3.
    const int count = int(line.count(QLatin1Char('|')));
    // Every "001" finding counts here, empty lines too, while only lines with text go into
    // countsOf001 below.
    ++counts.lines;
    if (line.trimmed().isEmpty()) {
        f.explanation = emptyLineText(request.language);
        f.value = emptyLineValue(request.language);
        return;  // empty lines say nothing of the file's columns
    }
    if (count == 0) {
        // A line without a bar is tallied by the separator it seems to use, which may be the null
        // character, and its count of 0 still goes into countsOf001.
        const QChar separator = likelySeparator(line);
        ++separatorsOf001[separator];
        f.explanation = noSeparatorText(separator, request.language);
        f.value = noSeparatorValue(separator, request.language);
    } else {
        f.value = columnCountText(count, structureColumns, request.language);
    }
    ++countsOf001[count];
}

void FindingDetails::State::valueDetails(ReportedFinding& f, const QString& line, const QStringList& fields)
{
    // The branches are tried in order: a whole-line "001" finding is described by its bar count,
    // and any finding on a column takes that column's field, which is empty when the line has
    // fewer fields.
    if (f.code == QLatin1String(lineCodeText(LineCode::WrongColumnCount)) && f.column == 0) {
        lineCountDetails(f, line);
    } else if (f.column > 0) {
        f.value = fields.value(f.column - 1);
    } else if (isRepeatedKeyFinding(f.code, request.structureCode, f.column)) {
        // The key is built without checks, the way the first pass of findRepeatedKeys built it, so
        // it finds the same index entry.
        const QString key = keys.keyOfRepeat(fields);
        f.value = recordKeyText(request.language) + QLatin1Char(' ') + key;
        const int first = firstLineOfKey.value(key);
        // A first line of 0 means no checked key matched before the last repeated line, and a
        // first line equal to this one is the line itself, so neither is shown.
        if (first > 0 && first < f.line)
            f.repeatsLine = first;
    } else if (const ColumnRuleFacts* rule = f.column == 0 ? columnRuleReporting(f.code) : nullptr) {
        // Only a whole-line finding whose code names a column rule looks for the failing column;
        // when no column fails, value and valueColumn keep what they had.
        const int c = columnFailing(*rule, rules, fields);
        if (c > 0) {
            f.valueColumn = c;
            f.value = fields.at(c - 1);
        }
    } else if (f.code == QLatin1String(lineCodeText(LineCode::NoClosingBar))) {
        // "a|b|x" gives "x"; for a line that ends with a bar the value is empty.
        f.value = fields.last();  // what follows the last bar
    }
}

FindingDetails::FindingDetails(const DetailsRequest& request) : state_(std::make_unique<State>(request)) {}

FindingDetails::~FindingDetails() = default;

void FindingDetails::findRepeatedKeys(const QList<int>& repeatLines)
{
    State& s = *state_;
    // Without repeat findings or key columns the index stays empty and every repeatsLine stays 0.
    if (repeatLines.isEmpty() || !s.keys.hasKeyColumns())
        return;
    const QSet<int> lines(repeatLines.cbegin(), repeatLines.cend());
    // Both passes stop at the last repeated line, because a first occurrence cannot come after it.
    const int last = *std::max_element(repeatLines.cbegin(), repeatLines.cend());
    LineFile file(s.request.dataFile);
    QString line;
    // First pass: the unchecked key of each repeated line goes in with 0, and equal keys fold into
    // one entry.
    while (file.number() < last && file.next(line)) {
        if (lines.contains(file.number()))
            s.firstLineOfKey.insert(s.keys.keyOfRepeat(line.split(QLatin1Char('|'))), 0);
    }
    // Every key the service stored is in the index; the first line with it.
    file.rewind();
    qsizetype found = 0;
    while (found < s.firstLineOfKey.size() && file.number() < last && file.next(line)) {
        const std::optional<QString> key = s.keys.keyOf(line.split(QLatin1Char('|')));
        if (!key)
            continue;
        const auto it = s.firstLineOfKey.find(*key);
        if (it != s.firstLineOfKey.end() && *it == 0) {
            *it = file.number();
            ++found;
        }
    }
}

void FindingDetails::addDetails(QList<ReportedFinding>& findings)
{
    State& s = *state_;
    if (findings.isEmpty())
        return;
    QString line;
    // All findings share the first one's line. A line that cannot be read leaves fields empty, so
    // forFinding gets no fields and no value or line text is set.
    const bool read = seekLine(s.file, findings.first().line, line);
    const QStringList fields = read ? line.split(QLatin1Char('|')) : QStringList();
    QHash<Place, int> times;
    // A lone finding counts as reported once without hashing; otherwise each finding is counted
    // only among the findings of this line.
    if (findings.size() > 1) {
        for (const ReportedFinding& f : findings)
            ++times[Place{f.line, f.column, f.code}];
    }
    for (ReportedFinding& f : findings) {
        f.timesReported = findings.size() > 1 ? times.value(Place{f.line, f.column, f.code}) : 1;
        f.explanation = s.explanation(f.code, f.column);
        // Starts at the finding's own column; valueDetails may move it to a failing column before
        // the name is looked up.
        f.valueColumn = f.column;
        f.expected = s.expected.forFinding(f.code, f.column, fields);
        if (read) {
            f.lineText = line;
            s.valueDetails(f, line, fields);
        }
        f.columnName = s.columnName(f.valueColumn);
    }
}

ColumnCountSummary FindingDetails::columnCounts() const
{
    const State& s = *state_;
    ColumnCountSummary summary;
    summary.lines = s.counts.lines;
    // The column count with the most lines wins. On a tie the smaller count stays, since the map
    // runs in rising order and only a strictly larger tally replaces it: {3: 2, 5: 4} gives 5.
    // With no lines that have text it stays -1.
    for (auto it = s.countsOf001.cbegin(); it != s.countsOf001.cend(); ++it) {
        if (summary.commonCount < 0 || it.value() > s.countsOf001.value(summary.commonCount))
            summary.commonCount = it.key();
    }
    int most = 0;
    // The same for the most frequent separator, where a tie keeps the lower character; it stays
    // null when no line without a bar was seen.
    for (auto it = s.separatorsOf001.cbegin(); it != s.separatorsOf001.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            summary.separator = it.key();
        }
    }
    return summary;
}

ColumnCountSummary addFindingDetails(QList<ReportedFinding>& findings, const DetailsRequest& request)
{
    FindingDetails details(request);
    QList<int> repeatLines;
    for (const ReportedFinding& f : findings) {
        if (isRepeatedKeyFinding(f.code, request.structureCode, f.column))
            repeatLines.append(f.line);
    }
    details.findRepeatedKeys(repeatLines);
    // Findings are cut into runs with the same line. A line that appears in two separate runs is
    // read twice, the second time after a rewind.
    for (qsizetype start = 0; start < findings.size();) {
        qsizetype end = start;
        while (end < findings.size() && findings.at(end).line == findings.at(start).line)
            ++end;
        // Each run is copied out, filled, and copied back into the same positions.
        QList<ReportedFinding> line = findings.mid(start, end - start);
        details.addDetails(line);
        std::copy(line.cbegin(), line.cend(), findings.begin() + start);
        start = end;
    }
    return details.columnCounts();
}

QChar likelySeparator(const QString& line)
{
    QChar best;
    qsizetype most = 0;
    // Only a strictly larger count replaces the choice, so ties keep the earlier of ";", "," and
    // tab: "a;b,c,d" gives "," and "a;b,c" gives ";".
    for (QChar candidate : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
        const qsizetype count = line.count(candidate);
        if (count > most) {
            most = count;
            best = candidate;
        }
    }
    return best;
}

void countRepeatedReports(QList<ReportedFinding>& findings)
{
    // Unlike addDetails, this counts across the whole list, not one line.
    QHash<Place, int> counts;
    for (const ReportedFinding& f : findings)
        ++counts[Place{f.line, f.column, f.code}];
    for (ReportedFinding& f : findings)
        f.timesReported = counts.value(Place{f.line, f.column, f.code});
}

QList<int> listedFindings(const QList<ReportedFinding>& findings)
{
    QList<int> listed;
    QSet<Place> seen;
    for (int i = 0; i < findings.size(); ++i) {
        const ReportedFinding& f = findings.at(i);
        // Only a finding the service reported more than once can be seen twice.
        if (f.timesReported > 1) {
            const Place place{f.line, f.column, f.code};
            // Later copies are skipped, so the kept index is the first in list order.
            if (seen.contains(place))
                continue;
            seen.insert(place);
        }
        listed.append(i);
    }
    return listed;
}
