#pragma once
// The values of one line as the structure rules read them.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "rules/finding.h"

// The text form of a line's fields, each made from its bytes the first time
// a rule asks for it. Owned by one check thread and reused line after line.
class FieldTexts {
public:
    // Forgets the texts of the previous line; `count` fields follow.
    void reset(int count)
    {
        texts_.resize(size_t(count));
        made_.assign(size_t(count), 0);
    }
    const QString& text(int i, QLatin1StringView bytes)
    {
        if (!made_[size_t(i)]) {
            // Reuses the previous line's string memory where it owns it alone.
            QString& text = texts_[size_t(i)];
            text.resize(bytes.size());
            QChar* out = text.data();
            for (qsizetype k = 0; k < bytes.size(); ++k)
                out[k] = QChar(uchar(bytes.data()[k]));
            made_[size_t(i)] = 1;
        }
        return texts_[size_t(i)];
    }

private:
    std::vector<QString> texts_;
    std::vector<char> made_;
};

// f[1] is the first field, untrimmed, after the line checks gave their
// defaults. A field the line does not have (a definition with fewer columns
// than its structure rule reads) is empty, never a null text.
//
// Each field is a view of the line's bytes, one byte per character (the
// bytes read as Latin-1): f.bytes(c). f[c] is the same field as a QString,
// made on first use, for the rules that read texts.
class Fields {
public:
    // Fields given as texts; their bytes are their Latin-1 form (a character
    // outside Latin-1 reads as "?").
    Fields(const QStringList& values, qint64 lineNumber);
    // Fields given as views of a line's bytes, their texts made in `texts`
    // (reset for this line). Both must outlive the Fields and its copies.
    Fields(const std::vector<QLatin1StringView>& views, FieldTexts& texts, qint64 lineNumber)
        : views_(views.data()), size_(int(views.size())), lazy_(&texts), lineNumber_(lineNumber)
    {
    }

    const QString& operator[](int c) const
    {
        if (c < 1 || c > size_)
            return missingText();
        return texts_ ? texts_[c - 1] : lazy_->text(c - 1, views_[c - 1]);
    }
    QLatin1StringView bytes(int c) const
    {
        return c >= 1 && c <= size_ ? views_[c - 1] : QLatin1StringView("", qsizetype(0));
    }
    int size() const { return size_; }
    // The line's number in its file, counting from 1.
    qint64 lineNumber() const { return lineNumber_; }
    // Fields 1, 2 and 3 as they are: the identity of a structure rule's findings.
    Identity identity() const { return Identity{(*this)[1], (*this)[2], (*this)[3]}; }

private:
    static const QString& missingText();

    const QLatin1StringView* views_ = nullptr;
    int size_ = 0;
    const QString* texts_ = nullptr;  // every text, when given as texts
    FieldTexts* lazy_ = nullptr;      // else: the texts made on demand
    // The views' bytes when the fields were given as texts.
    std::shared_ptr<const std::pair<std::vector<QByteArray>, std::vector<QLatin1StringView>>> owned_;
    qint64 lineNumber_ = 0;
};
