/*
 * Builds a record's key from the definition's key columns ("ie") and checks each key value by
 * length, pattern, code list, constant and the column's date or non-negative rule. keyOf gives a
 * checked key only for a line with the expected column count and a closing bar. keyOfRepeat joins
 * the same values without any checks. Both skip the same columns and apply the same defaults, so
 * they agree on every line that keyOf accepts.
 */
#include "report/record_keys.h"

#include <QDate>
#include <QJsonArray>

namespace {

// "dd/MM/yyyy" and a day that exists.
bool isDate(const QString& text)
{
    // The form alone admits "99/99/9999"; the QDate built from year, month and day then rejects
    // days that do not exist, such as "31/02/2020".
    static const QRegularExpression form(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!form.match(text).hasMatch())
        return false;
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt()).isValid();
}

bool isNegative(const QString& text)
{
    // A text that is no number is not negative, so the non-negative check lets it pass.
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number < 0;
}

// The document types for which an empty "fIndice12" column means Peru.
bool defaultsCountry(int documentType)
{
    return documentType == 1 || documentType == 4 || documentType == 9 || documentType == 22 || documentType == 23;
}

}  // namespace

bool failsColumnRule(const ColumnRuleFacts& rule, const QString& value)
{
    // Rules of any other kind never fail here.
    switch (rule.kind) {
    case ColumnRuleKind::DateCheck:
        return !isDate(value);
    case ColumnRuleKind::NonNegativeCheck:
        return isNegative(value);
    default:
        return false;
    }
}

RecordKeys::RecordKeys(const QJsonObject& definition, const CatalogueTexts& catalogue)
{
    const QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    columnCount_ = definition.value(QStringLiteral("ncolumnas")).toInt();
    for (int c = 1; c <= columns.size(); ++c) {
        const QJsonObject object = columns.at(c - 1).toObject();
        // Only columns with "ie" set become key columns, kept in column order, and that order sets
        // the order of the parts in the key.
        if (!object.value(QStringLiteral("ie")).toBool())
            continue;
        hasKeyColumns_ = true;
        KeyColumn column;
        column.column = c;
        column.length.parse(object.value(QStringLiteral("lo")).toString());
        column.required = object.value(QStringLiteral("ob")).toBool();
        column.constant = object.value(QStringLiteral("cv")).toString();
        const QString pattern = catalogue.pattern(object.value(QStringLiteral("pt")).toString());
        // Without a pattern the expression stays empty, and passes skips the pattern check.
        if (!pattern.isEmpty())
            column.pattern.setPattern(QRegularExpression::anchoredPattern(pattern));
        const QString group = object.value(QStringLiteral("pr")).toString();
        // A column with a list accepts only that list's codes; a list the catalogue does not hold
        // gives an empty set, which accepts no value.
        if (!group.isEmpty()) {
            QSet<QString> codes;
            for (const auto& code : catalogue.lists.value(group).codes)
                codes.insert(code.first);
            column.codes = codes;
        }
        column.rule = columnRuleNamed(object.value(QStringLiteral("fu")).toString());
        keyColumns_.append(column);
    }
}

QString RecordKeys::valueOf(const KeyColumn& column, const QStringList& parts, int documentType) const
{
    const QString value = parts.value(column.column - 1);
    // A column without a rule gets no default.
    switch (column.rule ? column.rule->columnDefault : ColumnDefault::None) {
    case ColumnDefault::EmptyDateAs1900:
        return value.isEmpty() ? QLatin1String(kDefaultDate) : value;
    case ColumnDefault::EmptyCountryAsPeru:
        // The document type comes from the first field; text that is no number gives 0, which gets
        // no country default.
        return value.isEmpty() && defaultsCountry(documentType) ? QLatin1String(kPeruCountryCode) : value;
    case ColumnDefault::AlwaysZeroCode:
        // The line's value is replaced whatever it holds.
        return QLatin1String(kZeroCode);
    case ColumnDefault::None:
        break;
    }
    return value;
}

bool RecordKeys::passes(const KeyColumn& column, const QString& value) const
{
    // An empty value, or one equal to the column's constant, fails; defaulted values go through
    // the same checks.
    if (value.isEmpty() || (!column.constant.isEmpty() && value == column.constant))
        return false;
    if (!column.length.matches(value))
        return false;
    if (!column.pattern.pattern().isEmpty() && !column.pattern.match(value).hasMatch())
        return false;
    if (column.rule && failsColumnRule(*column.rule, value))
        return false;
    return !column.codes || column.codes->contains(value);
}

std::optional<QString> RecordKeys::keyOf(const QStringList& parts) const
{
    // The line must end with a bar after exactly the definition's number of columns: with
    // "ncolumnas" 3, "a|b|c|" splits into four parts with an empty last one.
    if (parts.size() != columnCount_ + 1 || !parts.last().isEmpty())
        return std::nullopt;
    const int documentType = parts.first().trimmed().toInt();
    QStringList key;
    for (const KeyColumn& column : keyColumns_) {
        // An empty column that is not required is not checked and adds nothing.
        if (parts.value(column.column - 1).isEmpty() && !column.required)
            continue;
        const QString value = valueOf(column, parts, documentType);
        // One failing key value rejects the whole line, so that line cannot claim an index entry.
        if (!passes(column, value))
            return std::nullopt;
        key.append(value);
    }
    // A line whose key columns are all empty and optional has no key.
    if (key.isEmpty())
        return std::nullopt;
    return key.join(QLatin1Char('-'));
}

QString RecordKeys::keyOfRepeat(const QStringList& parts) const
{
    const int documentType = parts.value(0).trimmed().toInt();
    QStringList key;
    for (const KeyColumn& column : keyColumns_) {
        // The same skips and defaults as keyOf but no checks, so the result may be empty or hold
        // values that keyOf would reject.
        if (parts.value(column.column - 1).isEmpty() && !column.required)
            continue;
        key.append(valueOf(column, parts, documentType));
    }
    return key.join(QLatin1Char('-'));
}
