#pragma once
// The record key that the service builds for a line: the values of the key
// columns ("ie" of the definition) that passed their checks, after the
// columns' defaults, joined with "-". A line whose key column fails a check
// or holds its constant takes no part in duplicate detection. The client
// builds the same key, as far as it can tell, to name the earlier line that
// a repeated record repeats.

#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "rows/catalogue_texts.h"
#include "facts/column_rule_facts.h"
#include "facts/length_spec.h"

// Whether `value` fails the check of a column rule that reports a finding
// ("fcFecha": not a date dd/MM/yyyy that exists; "fcPositivo": a negative
// number). Rules that report nothing never fail.
bool failsColumnRule(const ColumnRuleFacts& rule, const QString& value);

class RecordKeys {
public:
    RecordKeys(const QJsonObject& definition, const CatalogueTexts& catalogue);

    bool hasKeyColumns() const { return hasKeyColumns_; }
    // The key the service stores for a line split at its bars into `parts`
    // (the text after the last bar included); nothing when the line is not
    // well formed, when a key column fails a check or holds its constant,
    // or when the key is empty.
    std::optional<QString> keyOf(const QStringList& parts) const;
    // The key of a line the service reported as a repeated record: its key
    // passed the checks, so it is built without them.
    QString keyOfRepeat(const QStringList& parts) const;

private:
    struct KeyColumn {
        int column = 0;  // from 1
        LengthSpec length;
        bool required = false;
        QString constant;
        QRegularExpression pattern;  // whole value; empty: none
        std::optional<QSet<QString>> codes;  // the code list of "pr", when it names one
        const ColumnRuleFacts* rule = nullptr;
    };

    // The value a column holds after its default; `documentType` is the
    // line's first field as a number.
    QString valueOf(const KeyColumn& column, const QStringList& parts, int documentType) const;
    bool passes(const KeyColumn& column, const QString& value) const;

    QList<KeyColumn> keyColumns_;
    int columnCount_ = 0;
    bool hasKeyColumns_ = false;
};
