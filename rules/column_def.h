#pragma once
// One column of a record structure: its checks, configured once per request
// and then only read. It holds no per-line state, so several threads may
// check lines against one definition at the same time.

#include <QList>
#include <QRegularExpression>
#include <QString>

#include "rules/finding.h"
#include "rules/length_spec.h"
#include "rules/rule_registry.h"

class ColumnDef {
public:
    // Defaults that the line driver gives by the column's rule name; the name
    // is classified once when it is set, not compared per line.
    enum class DefaultKind {
        None,
        EmptyDateAs1900,     // "fIndice11": an empty value becomes "01/01/1900"
        EmptyCountryAsPeru,  // "fIndice12": an empty value becomes "604" for some document types
        AlwaysZeroCode,      // "fIndice13": the value becomes "000000000000"
    };

    bool setLengthText(const QString& text) { return lengthSpec_.parse(text); }
    void setGroup(const QString& group) { group_ = group; }
    void setRuleName(const QString& name);  // also binds the rule function
    // Compiles the pattern for a whole-value match; an empty text means none.
    void setPattern(const QString& pattern);
    void setRequired(bool on) { required_ = on; }
    void setKeyColumn(bool on) { keyColumn_ = on; }
    void setAccumulate(bool on) { accumulate_ = on; }
    void setConsecutive(bool on) { consecutive_ = on; }
    void setAttribute(const QString& attribute) { attribute_ = attribute; }
    void setConstant(const QString& constant) { constant_ = constant; }

    const LengthSpec& lengthSpec() const { return lengthSpec_; }
    const QString& group() const { return group_; }
    const QString& ruleName() const { return ruleName_; }
    ColumnRule rule() const { return rule_; }
    DefaultKind defaultKind() const { return defaultKind_; }
    bool hasPattern() const { return hasPattern_; }
    // The compiled pattern (anchored); meaningful only when hasPattern().
    const QRegularExpression& pattern() const { return pattern_; }
    const QString& attribute() const { return attribute_; }
    const QString& constant() const { return constant_; }
    bool accumulate() const { return accumulate_; }
    bool consecutive() const { return consecutive_; }
    bool required() const { return required_; }
    bool keyColumn() const { return keyColumn_; }

    bool lengthOk(const QString& value) const { return lengthSpec_.matches(value); }
    // True without a pattern; otherwise whether the pattern matches the whole
    // value. Safe on several threads at once: matching only reads the
    // compiled pattern.
    bool patternOk(const QString& value) const;
    // True when a constant is set and the value equals it exactly.
    bool isConstant(const QString& value) const
    {
        return !constant_.isEmpty() && value == constant_;
    }
    // Runs the column rule on the value with the line's identity; no
    // findings when the column has no rule.
    Findings runRule(const QString& value, const Identity& identity) const;

private:
    LengthSpec lengthSpec_;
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
