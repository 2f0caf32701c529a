#pragma once
// The row that a structure rule asks to store for an accepted record: one
// typed value per column of the structure's result table, in table order.

#include <QString>
#include <QList>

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

using Row = QList<RowValue>;
