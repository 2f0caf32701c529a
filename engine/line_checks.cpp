/*
 * Turns one block of read lines into a CheckedBlock of findings, keys and row values for one
 * validation definition. check() walks the line spans, checkLine() splits a line at its bars and
 * tests its shape, and checkWellFormedLine() takes the identity, runs checkColumns() and builds
 * the key. Only a line with no findings goes on to runStructureRule(). The parts, values and key
 * buffers are members reused line after line, so one checker cannot check two lines at once.
 */
#include "engine/line_checks.h"

#include <cstring>

#include "facts/column_rule_facts.h"
#include "facts/line_codes.h"
#include "rules/column_def.h"
#include "rules/value_checks.h"

namespace {

// Static views: a default written into a column's value points at these constants, not into the
// line's text, so it stays valid after the line.
const QLatin1StringView kDefaultDateText(kDefaultDate);
const QLatin1StringView kCountryPeru(kPeruCountryCode);
const QLatin1StringView kZeroCodeText(kZeroCode);

// Document types whose empty country column means Peru (604) in error rows,
// and those for which an "fIndice12" column defaults to 604.
bool defaultsCountryInIdentity(int type)
{
    return type == 1 || type == 4 || type == 11;
}

bool defaultsCountryInColumn(int type)
{
    return type == 1 || type == 4 || type == 9 || type == 22 || type == 23;
}

// Appends a field's bytes to `key`, after a "-" between parts.
void appendKeyPart(std::string& key, QLatin1StringView field)
{
    // The first part goes in without a dash: key columns holding "1" and "00123" give "1-00123".
    if (!key.empty())
        key.push_back('-');
    key.append(field.data(), size_t(field.size()));
}

}  // namespace

LineChecker::LineChecker(const ValidationDefinition& definition, const RuleContext& context)
    : definition_(definition), context_(context)
{
    // values_, patterns_ and groups_ are indexed by column number minus one, in the order of
    // definition.columns. A null pattern or an empty group means the column has no such check, and
    // patterns are compiled once here rather than per line.
    values_.resize(size_t(definition.columns.size()));
    for (const ColumnDef& column : definition.columns) {
        std::unique_ptr<PatternMatcher> pattern;
        if (column.hasPattern()) {
            pattern = std::make_unique<PatternMatcher>();
            pattern->compile(column.anchoredPattern());
        }
        patterns_.push_back(std::move(pattern));
        groups_.push_back(column.group().isEmpty() ? std::nullopt
                                                   : std::optional<CodeGroup>(context.catalogue.group(column.group())));
    }
}

void LineChecker::check(const LineBlock& lines, CheckedBlock& out)
{
    out.clear();
    out.lineText = lines.text.constData();
    out.lineTextSize = int(lines.text.size());
    out.lines.resize(lines.lines.size());
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        const LineSpan& span = lines.lines[i];
        CheckedLine& line = out.lines[i];
        line = CheckedLine();
        line.lineNumber = lines.firstLineNumber + qint64(i);
        line.readLength = span.readLength;
        line.firstError = int(out.errors.size());
        // A line cut off at kMaxLineBytes gets one finding and no column checks, no key and no
        // structure rule.
        if (span.tooLong) {
            Finding finding;
            finding.code = QLatin1String(lineCodeText(LineCode::FreeText));
            finding.description =
                QStringLiteral("Línea de más de %1 bytes: no se leyó entera").arg(kMaxLineBytes);
            out.addError(finding, ErrorOrigin::LineCheck);
            line.errorCount = 1;
        } else {
            checkLine(lines.text.constData() + span.offset, span.size, line, out);
        }
    }
}

void LineChecker::checkLine(const char* text, int size, CheckedLine& line, CheckedBlock& out)
{
    parts_.clear();
    int start = 0;
    for (;;) {
        // Every bar ends a part and what follows the last bar is one more part. With 3 columns,
        // "1|2|3|" gives 4 parts with the last one empty; "1|2|3" gives 3 (wrong count); "1|2|3|x"
        // gives 4 but has no closing bar.
        const void* bar = std::memchr(text + start, '|', size_t(size - start));
        if (!bar)
            break;
        const int end = int(static_cast<const char*>(bar) - text);
        parts_.emplace_back(start, end - start);
        start = end + 1;
    }
    parts_.emplace_back(start, size - start);

    const TextRef none;
    if (int(parts_.size()) != definition_.columnCount + 1) {
        out.addError(lineCodeText(LineCode::WrongColumnCount), 0, none, none, none, ErrorOrigin::LineCheck);
        line.errorCount = 1;
    } else if (size == 0 || text[size - 1] != '|') {
        out.addError(lineCodeText(LineCode::NoClosingBar), 0, none, none, none, ErrorOrigin::LineCheck);
        line.errorCount = 1;
    } else {
        checkWellFormedLine(text, line, out);
    }
}

const Identity& LineChecker::LineIdentity::asTexts()
{
    // Built on the first call only, so a line whose column rules are never run never copies its
    // identity into QStrings; later rules on the same line reuse that copy.
    if (!texts)
        texts = Identity{QString(tipDoc), QString(numDoc), QString(codPais)};
    return *texts;
}

void LineChecker::checkWellFormedLine(const char* text, CheckedLine& line, CheckedBlock& out)
{
    for (int c = 0; c < definition_.columnCount; ++c)
        values_[size_t(c)] = QLatin1StringView(text + parts_[c].first, parts_[c].second);
    // The identity of the line's error rows: the first three fields, trimmed;
    // an empty country means Peru for some document types.
    LineIdentity identity;
    identity.tipDoc = trimmedBytes(values_[0]);
    if (definition_.columnCount >= 2)
        identity.numDoc = trimmedBytes(values_[1]);
    if (definition_.columnCount >= 3)
        identity.codPais = trimmedBytes(values_[2]);
    if (identity.codPais.isEmpty() && defaultsCountryInIdentity(toIntAsText(identity.tipDoc)))
        identity.codPais = kCountryPeru;
    line.tipDoc = textOf(out, identity.tipDoc);
    line.numDoc = textOf(out, identity.numDoc);
    line.codPais = textOf(out, identity.codPais);

    bool skipKey = false;
    key_.clear();
    checkColumns(identity, line, out, skipKey);
    // The key is kept only when no key column failed and at least one added a part. Its reference
    // is the size out.keys had before the append, together with the key's length.
    if (!skipKey && !key_.empty()) {
        line.hasKey = true;
        line.key = TextRef{int(out.keys.size()), int(key_.size())};
        out.keys.append(key_);
    }
    // This count covers the column and rule-function findings from checkColumns(); the structure
    // rule's findings are counted separately, in ruleErrorCount.
    line.errorCount = int(out.errors.size()) - line.firstError;
    // Only a line without findings reaches its structure rule.
    if (line.errorCount == 0)
        runStructureRule(line, out);
}

void LineChecker::checkColumns(LineIdentity& identity, CheckedLine& line, CheckedBlock& out, bool& skipKey)
{
    const int documentType = toIntAsText(identity.tipDoc);
    for (int c = 1; c <= definition_.columnCount; ++c) {
        const ColumnDef& column = definition_.columns.at(c - 1);
        QLatin1StringView& value = values_[size_t(c - 1)];
        // An empty column that is not required is skipped entirely: it gets no default, no check
        // and no key part, even when it is a key column.
        if (value.isEmpty() && !column.required())
            continue;

        // value is a reference into values_, so a default written here is also what the structure
        // rule later reads for this column.
        switch (column.columnDefault()) {
        case ColumnDefault::EmptyDateAs1900:
            if (value.isEmpty())
                value = kDefaultDateText;
            break;
        case ColumnDefault::EmptyCountryAsPeru:
            if (value.isEmpty() && defaultsCountryInColumn(documentType))
                value = kCountryPeru;
            break;
        case ColumnDefault::AlwaysZeroCode:
            value = kZeroCodeText;
            break;
        case ColumnDefault::None:
            break;
        }

        const bool key = column.keyColumn();
        // Any finding reported on a key column drops the key of the whole line.
        const auto report = [&](LineCode code) {
            out.addError(lineCodeText(code), c, line.tipDoc, line.numDoc, line.codPais, ErrorOrigin::LineCheck);
            skipKey |= key;
        };
        if (value.isEmpty()) {
            report(LineCode::RequiredValueMissing);
            continue;
        }
        // A value equal to the column's constant passes with no further checks, but it still keeps
        // the line from having a key.
        if (column.isConstant(value)) {
            skipKey |= key;
            continue;
        }
        if (!column.lengthOk(value)) {
            report(LineCode::WrongLength);
            continue;
        }
        const PatternMatcher* pattern = patterns_[size_t(c - 1)].get();
        if (pattern && !pattern->matches(value)) {
            report(LineCode::PatternMismatch);
            continue;
        }
        // The rule function runs only when ruleAccepts() turns the value down. Its findings do not
        // end the column, so the code-list check below can still add one.
        if (!column.ruleAccepts(value)) {
            const Findings ruleFindings = column.runRule(QString(value), identity.asTexts());
            if (!ruleFindings.isEmpty()) {
                skipKey |= key;
                for (const Finding& finding : ruleFindings)
                    out.addError(finding, ErrorOrigin::Rule);
            }
        }
        const std::optional<CodeGroup>& group = groups_[size_t(c - 1)];
        if (group && !group->contains(value))
            report(LineCode::NotInCodeList);
        if (key)
            appendKeyPart(key_, value);
    }
}

TextRef LineChecker::textOf(CheckedBlock& out, QLatin1StringView field) const
{
    return out.refer(field.data(), int(field.size()));
}

void LineChecker::runStructureRule(CheckedLine& line, CheckedBlock& out)
{
    if (!definition_.ruleStructure)
        return;
    // The structure rule reads the same values_ views, defaults included, with texts_ reset to the
    // column count for this line.
    texts_.reset(definition_.columnCount);
    const RuleResult result = definition_.ruleStructure->rule(Fields(values_, texts_, line.lineNumber), context_);
    line.ruleRan = true;
    // Rule findings get their own range, after the column findings, and leave errorCount
    // unchanged, so it stays 0 here.
    line.firstRuleError = int(out.errors.size());
    for (const Finding& finding : result.findings)
        out.addError(finding, ErrorOrigin::Rule);
    line.ruleErrorCount = int(out.errors.size()) - line.firstRuleError;
    if (result.row) {
        line.firstValue = int(out.values.size());
        line.valueCount = int(result.row->size());
        for (const Row::Part& part : result.row->parts()) {
            // A part spanning fields becomes one text value per column, from part.from to part.to
            // inclusive; every other part becomes one value of its own kind.
            if (part.isFields()) {
                for (int c = part.from; c <= part.to; ++c)
                    out.values.push_back(ValueItem{textOf(out, part.fields.bytes(c)), RowValue::Kind::Text});
                continue;
            }
            const RowValue& value = part.value;
            switch (value.kind()) {
            case RowValue::Kind::Text:
                out.values.push_back(ValueItem{out.addText(value.text()), RowValue::Kind::Text});
                break;
            case RowValue::Kind::Decimal:
                out.values.push_back(ValueItem{out.addDecimal(value.whole()), RowValue::Kind::Decimal});
                break;
            case RowValue::Kind::Real:
                out.values.push_back(ValueItem{out.addNumber(value.number()), RowValue::Kind::Real});
                break;
            case RowValue::Kind::Null:
                out.values.push_back(ValueItem{TextRef{}, RowValue::Kind::Null});
                break;
            }
        }
    }
    // A copy of its own: the rule's text shares this checker's line buffers,
    // and the block travels on to other threads.
    if (result.lastPeriodStartDate)
        line.lastPeriodStartDate = QString(result.lastPeriodStartDate->constData(), result.lastPeriodStartDate->size());
}
