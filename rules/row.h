#pragma once
// The row that a structure rule asks to store for an accepted record: one
// typed value per column of the structure's result table, in table order.

#include <QString>
#include <initializer_list>
#include <vector>

#include "rules/fields.h"

class RowValue {
public:
    // Decimal: a whole number stored as its decimal text, which is made
    // only when the row is encoded for the database.
    enum class Kind { Text, Decimal, Real, Null };

    RowValue(const QString& text) : kind_(Kind::Text), text_(text.isNull() ? QStringLiteral("") : text) {}
    RowValue(double number) : kind_(Kind::Real), number_(number) {}
    // SQL NULL.
    static RowValue null() { return RowValue(); }
    static RowValue decimal(qint64 number)
    {
        RowValue value;
        value.kind_ = Kind::Decimal;
        value.whole_ = number;
        return value;
    }

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    double number() const { return number_; }
    qint64 whole() const { return whole_; }

private:
    RowValue() : kind_(Kind::Null) {}
    Kind kind_;
    QString text_;
    double number_ = 0;
    qint64 whole_ = 0;
};

// The values of a row in order. Most of a row is a record's fields as
// received: a run of them is kept as a view of the line's fields, not as a
// copy of each, so a row refers to the Fields' values and is read while
// they live (the engine encodes it at once).
class Row {
public:
    // One part of a row: a single value, or fields [from, to] of a line.
    struct Part {
        RowValue value;
        Fields fields;
        int from = 0;
        int to = -1;  // to < from: the part is `value`

        bool isFields() const { return to >= from; }
        int size() const { return isFields() ? to - from + 1 : 1; }
    };

    class const_iterator {
    public:
        const_iterator(const Row* row, int index) : row_(row), index_(index) {}
        RowValue operator*() const { return row_->at(index_); }
        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const Row* row_;
        int index_;
    };

    Row() = default;
    Row(std::initializer_list<RowValue> values)
    {
        parts_.reserve(values.size());
        for (const RowValue& value : values)
            append(value);
    }

    void reserve(int parts) { parts_.reserve(size_t(parts)); }
    void append(const RowValue& value)
    {
        parts_.push_back(Part{value, kNoFields, 0, -1});
        ++size_;
    }
    Row& operator<<(const RowValue& value)
    {
        append(value);
        return *this;
    }
    // Fields `from` to `to` of `f`, untrimmed, as texts.
    void appendFields(const Fields& f, int from, int to)
    {
        if (to < from)
            return;
        parts_.push_back(Part{RowValue::null(), f, from, to});
        size_ += to - from + 1;
    }

    int size() const { return size_; }
    // The value of column `i`, counting from 0.
    RowValue at(int i) const
    {
        for (const Part& part : parts_) {
            if (i < part.size())
                return part.isFields() ? RowValue(part.fields[part.from + i]) : part.value;
            i -= part.size();
        }
        return RowValue::null();
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }
    const std::vector<Part>& parts() const { return parts_; }

private:
    static const Fields kNoFields;
    std::vector<Part> parts_;
    int size_ = 0;
};
