#pragma once
// The code lists (parameter groups) and patterns of the client's catalogue.
// Loaded once at start-up, before any request is served, and only read
// afterwards: every read is const, so threads read without a lock.

#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

using ParameterGroups = QMap<QString, QSet<QString>>;

// Runs the catalogue queries on `db` and fills the groups and the pattern
// list. A query that fails leaves its part empty; nothing stops start-up.
void loadCatalogue(QSqlDatabase& db);
// Forgets everything loaded (start-up of a test).
void clearCatalogue();

const ParameterGroups& parameterGroups();
// Pattern texts in ascending order of their codes; number 1 is the first.
const QStringList& patternList();
// The pattern at 1-based `number`, or an empty text when there is none.
QString patternAt(int number);

// True when the group is loaded and holds the value exactly.
bool groupContains(const QString& group, const QString& value);
// True for an empty value, otherwise groupContains.
bool groupContainsOrEmpty(const QString& group, const QString& value);
