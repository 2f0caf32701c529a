#pragma once
// One column of a record structure: its checks, configured once per request
// and then only read. It holds no per-line state, so several threads may
// check lines against one definition at the same time.

#include <QString>

#include "facts/column_rule_facts.h"
#include "facts/length_spec.h"
#include "rules/finding.h"
#include "rules/rule_registry.h"

class ColumnDef {
public:
    bool setLengthText(const QString& text) { return lengthSpec_.parse(text); }
    void setGroup(const QString& group) { group_ = group; }
    // Also binds the rule function and the default that the line checks
    // give by the rule's name, once, so that no name is compared per line.
    void setRuleName(const QString& name);
    // The pattern the whole value must match; an empty text means none.
    void setPattern(const QString& pattern);
    void setRequired(bool on) { required_ = on; }
    void setKeyColumn(bool on) { keyColumn_ = on; }
    void setAccumulate(bool on) { accumulate_ = on; }
    void setConsecutive(bool on) { consecutive_ = on; }
    void setAttribute(const QString& attribute) { attribute_ = attribute; }
    void setConstant(const QString& constant) { constant_ = constant; }

    const QString& group() const { return group_; }
    const QString& ruleName() const { return ruleName_; }
    ColumnRule rule() const { return rule_; }
    ColumnDefault columnDefault() const { return columnDefault_; }
    bool hasPattern() const { return !anchoredPattern_.isEmpty(); }
    // The pattern as a whole-value (anchored) expression; empty without one.
    const QString& anchoredPattern() const { return anchoredPattern_; }
    const QString& attribute() const { return attribute_; }
    bool accumulate() const { return accumulate_; }
    bool consecutive() const { return consecutive_; }
    bool required() const { return required_; }
    bool keyColumn() const { return keyColumn_; }

    bool lengthOk(const QString& value) const { return lengthSpec_.matches(value); }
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
    ColumnDefault columnDefault_ = ColumnDefault::None;
    QString anchoredPattern_;
    bool required_ = false;
    bool keyColumn_ = false;
    bool accumulate_ = false;
    bool consecutive_ = false;
    QString attribute_;
    QString constant_;
};
