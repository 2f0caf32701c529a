/*
 * Parses a pattern of one or two bracket classes plus an optional quantifier into ClassRun's
 * fields, then matches values by table look-up. recognise() reads the first class and tries a
 * second; when there is no second, the first becomes the repeated run. The tables are filled by
 * membersOf only after the whole pattern has been read.
 */
#include "engine/class_run.h"

namespace {

// Reads a "[...]" class at `pos` into `text` and moves `pos` past it.
bool readClass(const QString& p, qsizetype& pos, QString& text)
{
    if (pos >= p.size() || p.at(pos) != QLatin1Char('['))
        return false;
    qsizetype i = pos + 1;
    if (i < p.size() && p.at(i) == QLatin1Char('^'))
        ++i;
    if (i < p.size() && p.at(i) == QLatin1Char(']'))
        return false;  // a leading "]" is a member, not the end
    for (; i < p.size() && p.at(i) != QLatin1Char(']'); ++i) {
        if (p.at(i) == QLatin1Char('\\') || p.at(i) == QLatin1Char('['))
            return false;
    }
    if (i >= p.size())
        return false;
    text = p.mid(pos, i + 1 - pos);
    pos = i + 1;
    return true;
}

// Reads decimal digits at `pos` into `value`; false when there are none.
bool readNumber(const QString& p, qsizetype& pos, int& value)
{
    const qsizetype start = pos;
    value = 0;
    // At most six digits are read, so value stays below a million and cannot overflow int.
    while (pos < p.size() && p.at(pos) >= QLatin1Char('0') && p.at(pos) <= QLatin1Char('9') && pos - start < 6)
        value = value * 10 + (p.at(pos++).unicode() - '0');
    return pos > start;
}

// Reads what closes the pattern: nothing, "+", "*", "?", "{n}", "{n,}" or
// "{n,m}", and nothing after it.
bool readQuantifier(const QString& p, qsizetype pos, int& min, int& max)
{
    min = 1;
    max = 1;
    if (pos == p.size())
        return true;
    const QChar ch = p.at(pos);
    if (ch == QLatin1Char('+') || ch == QLatin1Char('*') || ch == QLatin1Char('?')) {
        min = ch == QLatin1Char('+') ? 1 : 0;
        // '+' gives 1 to unbounded, '*' gives 0 to unbounded, and '?' gives 0 to 1.
        max = ch == QLatin1Char('?') ? 1 : -1;
        return pos + 1 == p.size();
    }
    if (ch != QLatin1Char('{'))
        return false;
    ++pos;
    if (!readNumber(p, pos, min))
        return false;
    max = min;
    if (pos < p.size() && p.at(pos) == QLatin1Char(',')) {
        ++pos;
        // "{2,}" has no second number and leaves max at -1; "{2,4}" gives min 2 and max 4.
        if (!readNumber(p, pos, max))
            max = -1;
    }
    // "{4,2}" is refused because min exceeds max.
    return pos + 1 == p.size() && p.at(pos) == QLatin1Char('}') && (max < 0 || min <= max);
}

}  // namespace

bool ClassRun::recognise(const QString& pattern, const ClassMembers& membersOf)
{
    qsizetype pos = 0;
    QString first;
    if (!readClass(pattern, pos, first))
        return false;
    QString run;
    const qsizetype afterFirst = pos;
    hasFirst_ = readClass(pattern, pos, run);
    // For "[0-9]{2}" the second read fails at '{', so the first class becomes the run with min =
    // max = 2.
    if (!hasFirst_) {
        run = first;
        pos = afterFirst;
    }
    if (!readQuantifier(pattern, pos, min_, max_))
        return false;
    return (!hasFirst_ || membersOf(first, first_)) && membersOf(run, run_);
}

bool ClassRun::matches(QLatin1StringView value) const
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(value.data());
    qsizetype n = value.size();
    if (hasFirst_) {
        if (n == 0 || !first_[*p])
            return false;
        ++p;
        --n;
    }
    // The bounds apply to the run alone: "[A-Z][a-z]{1,3}" accepts "Abc" with n = 2 after the
    // first byte.
    if (n < min_ || (max_ >= 0 && n > max_))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (!run_[p[i]])
            return false;
    }
    return true;
}
