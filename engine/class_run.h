#pragma once
// The commonest shape of a column pattern, one character class repeated
// ("[0-9]+", "[A-Z]{2}", "[0-9]{2,4}"), or one character of a class
// followed by a repeated class ("[A-Z][A-Z .-]*"), matched on a field's
// bytes with two tables of 256 entries, without a call into the expression
// engine. Which bytes a class holds is asked of the expression engine itself
// when the tables are built, so they hold exactly what the class matches.

#include <QLatin1StringView>
#include <QString>
#include <array>
#include <functional>

class ClassRun {
public:
    // Which bytes a class holds: members[b] for byte b.
    using Members = std::array<bool, 256>;
    // Fills `members` for the class (a "[...]" text); false when it cannot.
    using ClassMembers = std::function<bool(const QString& characterClass, Members& members)>;

    // Reads `pattern` (the pattern itself, not anchored); false when it has
    // another shape, or a class holding "\" or "[" (escapes and named
    // classes are left to the expression engine).
    bool recognise(const QString& pattern, const ClassMembers& membersOf);
    // The whole value against the pattern.
    bool matches(QLatin1StringView value) const;

private:
    bool hasFirst_ = false;  // one character of `first_` before the run
    Members first_{};
    Members run_{};
    int min_ = 1;
    int max_ = 1;  // -1: no upper bound
};
