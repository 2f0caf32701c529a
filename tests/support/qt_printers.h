/*
 * Gives gtest readable forms of QString, QStringList, QJsonObject and QJsonArray in failure
 * messages, printed quoted or as compact JSON.
 */
#pragma once
// Readable Qt values in test failure messages.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <ostream>

// Placed in Qt's namespace so gtest finds these overloads by argument-dependent lookup even when
// Qt is built in a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A list of "a" and "b" prints as {"a", "b"}.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    for (int i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list.at(i).toStdString() << '"';
    *os << "}";
}

inline void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonArray& array, std::ostream* os)
{
    *os << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE
