#pragma once
// One column of a record structure: its checks, configured once per request,
// and the current line's value.

#include <QList>
#include <QRegularExpression>
#include <QString>

#include "rules/error_list.h"
#include "rules/length_spec.h"
#include "rules/rule_registry.h"

class ColumnDef {
public:
    // Defaults that the line driver gives by the column's rule name; the name
    // is classified once when it is set, not compared per line.
    enum class DefaultKind { None, Index11, Index12, Index13 };

    bool setLengthText(const QString& text) { return lengthSpec_.parse(text); }
    void setValue(const QString& value) { value_ = value; }
    void setGroup(const QString& group) { group_ = group; }
    void setRuleName(const QString& name);  // also binds the rule function
    // Compiles the pattern for a whole-value match; an empty text means none.
    void setPattern(const QString& pattern);
    void setRequired(bool on) { required_ = on; }
    void setKeyColumn(bool on) { keyColumn_ = on; }
    void setAccumulate(bool on) { accumulate_ = on; total_ = 0; }
    void setConsecutive(bool on) { consecutive_ = on; }
    void setAttribute(const QString& attribute) { attribute_ = attribute; }
    void setConstant(const QString& constant) { constant_ = constant; }
    void setTotal(double total) { total_ = total; }

    const LengthSpec& lengthSpec() const { return lengthSpec_; }
    const QString& value() const { return value_; }
    const QString& group() const { return group_; }
    const QString& ruleName() const { return ruleName_; }
    ColumnRule rule() const { return rule_; }
    DefaultKind defaultKind() const { return defaultKind_; }
    bool hasPattern() const { return hasPattern_; }
    double total() const { return total_; }
    const QString& attribute() const { return attribute_; }
    const QString& constant() const { return constant_; }
    bool accumulate() const { return accumulate_; }
    bool consecutive() const { return consecutive_; }
    bool required() const { return required_; }
    bool keyColumn() const { return keyColumn_; }

    bool lengthOk() const { return lengthSpec_.matches(value_); }
    // True without a pattern; otherwise whether the pattern matches the whole value.
    bool patternOk() const;
    // True when a constant is set and the value equals it exactly.
    bool isConstant() const { return !constant_.isEmpty() && value_ == constant_; }
    // Runs the column rule on the value with the line's identity; an empty
    // list when the column has no rule.
    ErrorList runRule(const QString& tipDoc, const QString& numDoc, const QString& codPais) const;

private:
    LengthSpec lengthSpec_;
    QString value_;
    double total_ = 0;
    QString group_;
    ColumnRule rule_ = nullptr;
    QString ruleName_;
    DefaultKind defaultKind_ = DefaultKind::None;
    QRegularExpression pattern_;
    bool hasPattern_ = false;
    bool required_ = false;
    bool keyColumn_ = false;
    bool accumulate_ = false;
    bool consecutive_ = false;
    QString attribute_;
    QString constant_;
};

// The value of column `c`, counting from 1. A column the list does not have
// (a definition with fewer columns than its structure rule reads) is empty.
inline const QString& columnValue(const QList<ColumnDef>& columns, int c)
{
    static const QString kMissing = QStringLiteral("");  // empty, not null: binds as ''
    if (c < 1 || c > columns.size())
        return kMissing;
    return columns.at(c - 1).value();
}

// Column access for the structure rules: f[1] is the first field, untrimmed.
class Fields {
public:
    explicit Fields(const QList<ColumnDef>& columns) : columns_(columns) {}
    const QString& operator[](int c) const { return columnValue(columns_, c); }
    int size() const { return columns_.size(); }

private:
    const QList<ColumnDef>& columns_;
};
