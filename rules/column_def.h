#pragma once
// One column of a record structure: its checks, configured once per request
// and then only read. It holds no per-line state, so several threads may
// check lines against one definition at the same time.

#include <QByteArray>
#include <QLatin1StringView>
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
    void setConstant(const QString& constant);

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

    // The overloads on QLatin1StringView take a line's field as its bytes,
    // one per character.
    bool lengthOk(const QString& value) const { return lengthSpec_.matches(value); }
    bool lengthOk(QLatin1StringView value) const { return lengthSpec_.matches(value); }
    // True when a constant is set and the value equals it exactly.
    bool isConstant(const QString& value) const
    {
        return !constant_.isEmpty() && value == constant_;
    }
    bool isConstant(QLatin1StringView value) const
    {
        return constantIsLatin1_ && !constant_.isEmpty() && value == QLatin1StringView(constantLatin1_);
    }
    // True when the column rule surely finds nothing in the value (no rule,
    // a rule that never reports, or its test passes): then runRule need not run.
    bool ruleAccepts(QLatin1StringView value) const { return !test_ || test_(value); }
    // Runs the column rule on the value with the line's identity; no
    // findings when the column has no rule.
    Findings runRule(const QString& value, const Identity& identity) const;

private:
    LengthSpec lengthSpec_;
    QString group_;
    ColumnRule rule_ = nullptr;
    ColumnTest test_ = nullptr;
    QString ruleName_;
    ColumnDefault columnDefault_ = ColumnDefault::None;
    QString anchoredPattern_;
    bool required_ = false;
    bool keyColumn_ = false;
    bool accumulate_ = false;
    bool consecutive_ = false;
    QString attribute_;
    QString constant_;
    QByteArray constantLatin1_;     // the constant's bytes, when it has a Latin-1 form
    bool constantIsLatin1_ = false;
};
