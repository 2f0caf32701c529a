#pragma once
// Building test lines as changes to a good line.

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// One field of a line set to a value; columns count from 1.
struct FieldValue {
    int column;
    const char* value;
};
using FieldValues = std::vector<FieldValue>;

// `line` with the given fields replaced, later changes winning.
inline QStringList withFields(QStringList line, const FieldValues& changes)
{
    for (const FieldValue& change : changes)
        line[change.column - 1] = QString::fromLatin1(change.value);
    return line;
}

// Several lists of changes as one, in order.
inline FieldValues joinChanges(std::initializer_list<FieldValues> parts)
{
    FieldValues all;
    for (const FieldValues& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
