#pragma once
// The code lists (parameter groups) and patterns of the client's catalogue
// database. A Catalogue is a plain value: loaded once at start-up, then only
// read, so any number of threads may read it without a lock.

#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

using ParameterGroups = QMap<QString, QSet<QString>>;

class Catalogue {
public:
    // True when the group is loaded and holds the value exactly.
    bool contains(const QString& group, const QString& value) const
    {
        const auto it = groups_.constFind(group);
        return it != groups_.constEnd() && it->contains(value);
    }
    // True for an empty value, otherwise contains().
    bool containsOrEmpty(const QString& group, const QString& value) const
    {
        return value.isEmpty() || contains(group, value);
    }
    // The pattern at 1-based `number`, or an empty text when there is none.
    QString patternAt(int number) const;

    const ParameterGroups& groups() const { return groups_; }
    // Pattern texts in ascending order of their codes; number 1 is the first.
    const QStringList& patterns() const { return patterns_; }

    // Building: adds codes to a group (creating it), appends a pattern.
    void addCodes(const QString& group, const QStringList& codes);
    void addPattern(const QString& pattern) { patterns_.append(pattern); }

private:
    ParameterGroups groups_;
    QStringList patterns_;
};

// Runs the catalogue queries on `db`. A query that fails leaves its part
// empty (and logs the database's error); nothing stops start-up.
Catalogue loadCatalogue(QSqlDatabase& db);

// The catalogue of the running service: set once at start-up, before any
// request is served, and read by every validation.
const Catalogue& serviceCatalogue();
void setServiceCatalogue(const Catalogue& catalogue);
