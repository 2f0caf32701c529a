#include "engine/line_checks.h"

#include <cstring>

#include "facts/column_rule_facts.h"
#include "facts/line_codes.h"
#include "rules/column_def.h"

namespace {

const QString kDefaultDateText = QLatin1String(kDefaultDate);
const QString kCountryPeru = QLatin1String(kPeruCountryCode);
const QString kZeroCodeText = QLatin1String(kZeroCode);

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

// Sets `target` to the Latin-1 bytes, reusing its memory when it owns it alone.
void assignLatin1(QString& target, const char* bytes, int size)
{
    target.resize(size);
    QChar* out = target.data();
    for (int i = 0; i < size; ++i)
        out[i] = QChar(uchar(bytes[i]));
}

// Appends the single-byte form of `text` to `key`; a character outside
// Latin-1 becomes "?".
void appendKeyPart(std::string& key, const QString& text)
{
    if (!key.empty())
        key.push_back('-');
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        key.push_back(u > 0xff ? '?' : char(u));
    }
}

}  // namespace

LineChecker::LineChecker(const ValidationDefinition& definition, const RuleContext& context)
    : definition_(definition), context_(context)
{
    for (const ColumnDef& column : definition.columns) {
        values_.append(QString());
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
    out.lines.resize(lines.lines.size());
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        const LineSpan& span = lines.lines[i];
        CheckedLine& line = out.lines[i];
        line = CheckedLine();
        line.lineNumber = lines.firstLineNumber + qint64(i);
        line.readLength = span.readLength;
        line.firstError = int(out.errors.size());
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

void LineChecker::checkWellFormedLine(const char* text, CheckedLine& line, CheckedBlock& out)
{
    for (int c = 0; c < definition_.columnCount; ++c)
        assignLatin1(values_[c], text + parts_[c].first, parts_[c].second);
    // The identity of the line's error rows: the first three fields, trimmed;
    // an empty country means Peru for some document types.
    Identity identity;
    identity.tipDoc = values_.at(0).trimmed();
    if (definition_.columnCount >= 2)
        identity.numDoc = values_.at(1).trimmed();
    if (definition_.columnCount >= 3)
        identity.codPais = values_.at(2).trimmed();
    if (identity.codPais.isEmpty() && defaultsCountryInIdentity(identity.tipDoc.toInt()))
        identity.codPais = kCountryPeru;
    line.tipDoc = out.addText(identity.tipDoc);
    line.numDoc = out.addText(identity.numDoc);
    line.codPais = out.addText(identity.codPais);

    bool skipKey = false;
    key_.clear();
    checkColumns(identity, line, out, skipKey);
    if (!skipKey && !key_.empty()) {
        line.hasKey = true;
        line.key = TextRef{int(out.keys.size()), int(key_.size())};
        out.keys.append(key_);
    }
    line.errorCount = int(out.errors.size()) - line.firstError;
    // Only a line without findings reaches its structure rule.
    if (line.errorCount == 0)
        runStructureRule(line, out);
}

void LineChecker::checkColumns(const Identity& identity, CheckedLine& line, CheckedBlock& out,
                               bool& skipKey)
{
    const int documentType = identity.tipDoc.toInt();
    for (int c = 1; c <= definition_.columnCount; ++c) {
        const ColumnDef& column = definition_.columns.at(c - 1);
        QString& value = values_[c - 1];
        if (value.isEmpty() && !column.required())
            continue;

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
        const auto report = [&](LineCode code) {
            out.addError(lineCodeText(code), c, line.tipDoc, line.numDoc, line.codPais, ErrorOrigin::LineCheck);
            skipKey |= key;
        };
        if (value.isEmpty()) {
            report(LineCode::RequiredValueMissing);
            continue;
        }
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
        const Findings ruleFindings = column.runRule(value, identity);
        if (!ruleFindings.isEmpty()) {
            skipKey |= key;
            for (const Finding& finding : ruleFindings)
                out.addError(finding, ErrorOrigin::Rule);
        }
        const std::optional<CodeGroup>& group = groups_[size_t(c - 1)];
        if (group && !group->contains(value))
            report(LineCode::NotInCodeList);
        if (key)
            appendKeyPart(key_, value);
    }
}

void LineChecker::runStructureRule(CheckedLine& line, CheckedBlock& out)
{
    if (!definition_.ruleStructure)
        return;
    const RuleResult result = definition_.ruleStructure->rule(Fields(values_, line.lineNumber), context_);
    line.ruleRan = true;
    line.firstRuleError = int(out.errors.size());
    for (const Finding& finding : result.findings)
        out.addError(finding, ErrorOrigin::Rule);
    line.ruleErrorCount = int(out.errors.size()) - line.firstRuleError;
    if (result.row) {
        line.firstValue = int(out.values.size());
        line.valueCount = int(result.row->size());
        for (const Row::Part& part : result.row->parts()) {
            if (part.isFields()) {
                for (int c = part.from; c <= part.to; ++c) {
                    ValueItem item;
                    item.kind = RowValue::Kind::Text;
                    item.text = out.addText(part.fields[c]);
                    out.values.push_back(item);
                }
                continue;
            }
            const RowValue& value = part.value;
            ValueItem item;
            item.kind = value.kind();
            if (item.kind == RowValue::Kind::Text) {
                item.text = out.addText(value.text());
            } else if (item.kind == RowValue::Kind::Decimal) {
                item.text = out.addDecimal(value.whole());
            } else if (item.kind == RowValue::Kind::Real) {
                item.number = value.number();
            }
            out.values.push_back(item);
        }
    }
    // A copy of its own: the rule's text shares this checker's line buffers,
    // and the block travels on to other threads.
    if (result.lastPeriodStartDate)
        line.lastPeriodStartDate = QString(result.lastPeriodStartDate->constData(), result.lastPeriodStartDate->size());
}
