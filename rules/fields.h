#pragma once
// The values of one line as the structure rules read them.

#include <QString>
#include <QStringList>

#include "rules/finding.h"

// f[1] is the first field, untrimmed, after the line checks gave their
// defaults. A field the line does not have (a definition with fewer columns
// than its structure rule reads) is an empty text, never a null one.
class Fields {
public:
    Fields(const QStringList& values, qint64 lineNumber) : values_(values), lineNumber_(lineNumber) {}

    const QString& operator[](int c) const
    {
        static const QString kMissing = QStringLiteral("");
        return c >= 1 && c <= values_.size() ? values_.at(c - 1) : kMissing;
    }
    int size() const { return int(values_.size()); }
    // The line's number in its file, counting from 1.
    qint64 lineNumber() const { return lineNumber_; }
    // Fields 1, 2 and 3 as they are: the identity of a structure rule's findings.
    Identity identity() const { return Identity{(*this)[1], (*this)[2], (*this)[3]}; }

private:
    const QStringList& values_;
    qint64 lineNumber_;
};
