#pragma once
// The code lists (parameter groups) and patterns of the client's catalogue
// database. A Catalogue is a plain value: loaded once at start-up, then only
// read, so any number of threads may read it without a lock.

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

using ParameterGroups = QMap<QString, QSet<QString>>;

// The codes of one group, as texts and as the Latin-1 bytes of those that
// have a Latin-1 form (a code with another character equals no line's bytes).
struct GroupCodes {
    QSet<QString> texts;
    QSet<QByteArray> latin1;
};

// A group resolved once (Catalogue::group()), so that checking a value
// looks nothing up by name. Valid while its catalogue lives unchanged.
class CodeGroup {
public:
    CodeGroup() = default;
    explicit CodeGroup(const GroupCodes* codes) : codes_(codes) {}
    // True when the group is loaded and holds the value exactly.
    bool contains(const QString& value) const { return codes_ && codes_->texts.contains(value); }
    // The same for a value given as Latin-1 bytes, looked up without a copy.
    bool contains(QLatin1StringView value) const
    {
        return codes_ && codes_->latin1.contains(QByteArray::fromRawData(value.data(), value.size()));
    }
    // True for an empty value, otherwise contains().
    bool containsOrEmpty(const QString& value) const { return value.isEmpty() || contains(value); }
    bool containsOrEmpty(QLatin1StringView value) const { return value.isEmpty() || contains(value); }
    // True when the group is not loaded or holds no code.
    bool isEmpty() const { return !codes_ || codes_->texts.isEmpty(); }

private:
    const GroupCodes* codes_ = nullptr;  // nullptr: a group the catalogue lacks
};

class Catalogue {
public:
    // True when the group is loaded and holds the value exactly.
    bool contains(const QString& group, const QString& value) const { return this->group(group).contains(value); }
    bool contains(const QString& group, QLatin1StringView value) const { return this->group(group).contains(value); }
    // The group of that name; one the catalogue lacks holds nothing.
    CodeGroup group(const QString& name) const
    {
        const auto it = byName_.constFind(name);
        return CodeGroup(it != byName_.constEnd() ? &*it : nullptr);
    }
    // True for an empty value, otherwise contains().
    bool containsOrEmpty(const QString& group, const QString& value) const
    {
        return value.isEmpty() || contains(group, value);
    }
    bool containsOrEmpty(const QString& group, QLatin1StringView value) const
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
    // The same groups (sharing their sets) for look-ups by name.
    QHash<QString, GroupCodes> byName_;
    QStringList patterns_;
};

// Runs the catalogue queries on `db`. A query that fails leaves its part
// empty (and logs the database's error); nothing stops start-up.
Catalogue loadCatalogue(QSqlDatabase& db);

// The catalogue of the running service: set once at start-up, before any
// request is served, and read by every validation.
const Catalogue& serviceCatalogue();
void setServiceCatalogue(const Catalogue& catalogue);
