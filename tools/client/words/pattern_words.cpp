#include "words/pattern_words.h"

#include <QList>
#include <QStringList>
#include <bitset>
#include <climits>
#include <optional>

namespace {

constexpr int kUnbounded = INT_MAX;

// A set of Latin-1 characters; a pattern that names any other character is
// not read.
using CharSet = std::bitset<256>;

// One element of a pattern: a character class (a single character is a
// class of one) or a group, repeated `min` to `max` times.
struct Atom {
    CharSet chars;
    QList<Atom> group;  // not empty: a group
    int min = 1;
    int max = 1;
};

void addRange(CharSet& set, int from, int to)
{
    for (int c = from; c <= to; ++c)
        set.set(size_t(c));
}

// Reads the small part of the regular-expression language that catalogue
// patterns use: literals, escapes, classes, groups and quantifiers, with
// no alternation, no "." and no negated class.
class PatternReader {
public:
    explicit PatternReader(const QString& pattern) : text_(pattern) {}

    std::optional<QList<Atom>> read()
    {
        if (peek() == QLatin1Char('^'))
            ++pos_;
        QList<Atom> atoms;
        if (!sequence(atoms))
            return std::nullopt;
        if (peek() == QLatin1Char('$'))
            ++pos_;
        if (pos_ != text_.size())
            return std::nullopt;
        return atoms;
    }

private:
    QChar peek() const { return pos_ < text_.size() ? text_.at(pos_) : QChar(); }

    bool sequence(QList<Atom>& atoms)
    {
        while (pos_ < text_.size()) {
            const QChar c = peek();
            if (c == QLatin1Char(')') || (c == QLatin1Char('$') && pos_ == text_.size() - 1))
                return true;
            Atom atom;
            if (!element(atom) || !quantifier(atom))
                return false;
            atoms.append(atom);
        }
        return true;
    }

    bool element(Atom& atom)
    {
        const QChar c = text_.at(pos_++);
        if (c == QLatin1Char('[')) {
            return characterClass(atom.chars);
        }
        if (c == QLatin1Char('(')) {
            if (text_.mid(pos_, 2) == QLatin1String("?:"))
                pos_ += 2;
            if (!sequence(atom.group) || atom.group.isEmpty() || peek() != QLatin1Char(')'))
                return false;
            ++pos_;
            return true;
        }
        if (c == QLatin1Char('\\'))
            return escape(atom.chars);
        if (QStringLiteral(".|?*+{}^$)]").contains(c) || c.unicode() > 0xff)
            return false;
        atom.chars.set(c.unicode());
        return true;
    }

    // After a backslash: a class escape or a quoted character.
    bool escape(CharSet& set)
    {
        if (pos_ >= text_.size())
            return false;
        const QChar c = text_.at(pos_++);
        if (c == QLatin1Char('d')) {
            addRange(set, '0', '9');
        } else if (c == QLatin1Char('w')) {
            addRange(set, '0', '9');
            addRange(set, 'A', 'Z');
            addRange(set, 'a', 'z');
            set.set('_');
        } else if (c == QLatin1Char('s')) {
            for (char blank : {' ', '\t', '\n', '\r', '\f', '\v'})
                set.set(uchar(blank));
        } else if (c.isLetterOrNumber() || c.unicode() > 0xff) {
            return false;  // another class escape, or a character code
        } else {
            set.set(c.unicode());
        }
        return true;
    }

    bool characterClass(CharSet& set)
    {
        if (peek() == QLatin1Char('^'))
            return false;
        bool first = true;
        while (pos_ < text_.size()) {
            QChar c = text_.at(pos_++);
            if (c == QLatin1Char(']') && !first)
                return true;
            first = false;
            int from = -1;
            if (c == QLatin1Char('\\')) {
                CharSet escaped;
                if (!escape(escaped))
                    return false;
                if (escaped.count() != 1) {
                    set |= escaped;
                    continue;
                }
                for (int i = 0; i < 256 && from < 0; ++i) {
                    if (escaped.test(size_t(i)))
                        from = i;
                }
            } else if (c.unicode() > 0xff) {
                return false;
            } else {
                from = c.unicode();
            }
            // A range "a-z"; a "-" before "]" is the character itself.
            if (peek() == QLatin1Char('-') && pos_ + 1 < text_.size() && text_.at(pos_ + 1) != QLatin1Char(']')) {
                ++pos_;
                c = text_.at(pos_++);
                if (c == QLatin1Char('\\') || c.unicode() > 0xff || c.unicode() < from)
                    return false;
                addRange(set, from, c.unicode());
            } else {
                set.set(size_t(from));
            }
        }
        return false;
    }

    bool quantifier(Atom& atom)
    {
        const QChar c = peek();
        if (c == QLatin1Char('?')) {
            atom.min = 0;
        } else if (c == QLatin1Char('*')) {
            atom.min = 0;
            atom.max = kUnbounded;
        } else if (c == QLatin1Char('+')) {
            atom.max = kUnbounded;
        } else if (c == QLatin1Char('{')) {
            const int close = text_.indexOf(QLatin1Char('}'), pos_);
            if (close < 0)
                return false;
            const QStringList bounds = text_.mid(pos_ + 1, close - pos_ - 1).split(QLatin1Char(','));
            bool ok = false;
            atom.min = bounds.value(0).toInt(&ok);
            if (!ok || bounds.size() > 2)
                return false;
            atom.max = atom.min;
            if (bounds.size() == 2) {
                atom.max = bounds.at(1).isEmpty() ? kUnbounded : bounds.at(1).toInt(&ok);
                if (!ok || atom.max < atom.min)
                    return false;
            }
            pos_ = close;
        } else {
            return true;
        }
        ++pos_;
        // A lazy or possessive mark changes nothing for a whole-value match.
        if (peek() == QLatin1Char('?') || peek() == QLatin1Char('+'))
            ++pos_;
        return true;
    }

    QString text_;
    int pos_ = 0;
};

CharSet rangeSet(int from, int to)
{
    CharSet set;
    addRange(set, from, to);
    return set;
}

const CharSet kDigits = rangeSet('0', '9');
const CharSet kUpper = rangeSet('A', 'Z');
const CharSet kLower = rangeSet('a', 'z');

// The Latin-1 letters beyond ASCII: Ñ, accented and other letters, without
// the signs × and ÷.
CharSet latinLetters()
{
    CharSet set = rangeSet(0xC0, 0xFF);
    set.reset(0xD7);
    set.reset(0xF7);
    return set;
}

// A class said in words, in parts such as "digits", "letters", "blanks".
struct ClassWords {
    bool ok = false;
    QStringList parts;
    bool digitsOnly = false;
    QString one;  // what one character of it is: "a digit", "a letter or a digit"
};

struct Sign {
    char c;
    const char* es;
    const char* en;
};

// Signs with a name of their own; any other is listed as it is.
const Sign kNamedSigns[] = {
    {' ', "espacios", "blanks"},   {'.', "puntos", "dots"},        {',', "comas", "commas"},
    {'-', "guiones", "hyphens"},   {'/', "barras", "slashes"},     {'_', "guiones bajos", "underscores"},
};

bool isSubset(const CharSet& part, const CharSet& whole)
{
    return (part & ~whole).none();
}

QString joined(const QStringList& parts, Language language)
{
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = language == Language::Spanish ? QStringLiteral(" y ") : QStringLiteral(" and ");
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + last + parts.last();
}

// The letters of a class in words, appended to `parts`: the ASCII letters
// (capital, small or both) and the Latin-1 letters of `latin`, said with
// them when all are there, else named one by one. True when the Latin-1
// letters are a part of their own.
bool appendLetterParts(QStringList& parts, bool upper, bool lower, const CharSet& latin, bool es)
{
    QString letters;
    bool latinApart = false;
    if (upper && lower)
        letters = es ? QStringLiteral("letras") : QStringLiteral("letters");
    else if (upper)
        letters = es ? QStringLiteral("letras mayúsculas") : QStringLiteral("capital letters");
    else if (lower)
        letters = es ? QStringLiteral("letras minúsculas") : QStringLiteral("small letters");
    if (!letters.isEmpty() && latin == latinLetters()) {
        letters
            += es ? QStringLiteral(" (también Ñ y letras con tilde)") : QStringLiteral(" (Ñ and accented letters too)");
    } else if (latin.any()) {
        QString named;
        for (int c = 0xC0; c <= 0xFF; ++c) {
            if (latin.test(size_t(c)))
                named += QChar(c);
        }
        if (letters.isEmpty()) {
            letters = es ? QStringLiteral("las letras %1").arg(named) : QStringLiteral("the letters %1").arg(named);
        } else {
            parts.append(letters);
            letters = named;
            latinApart = true;
        }
    }
    if (!letters.isEmpty())
        parts.append(letters);
    return latinApart;
}

// The blanks of every kind and the named signs of `set` in words, appended
// to `parts` and taken out of `set`.
void appendBlankAndNamedSigns(QStringList& parts, CharSet& set, bool es)
{
    const CharSet blanks = rangeSet('\t', '\r');
    if ((set & blanks).any()) {
        parts.append(es ? QStringLiteral("espacios en blanco") : QStringLiteral("white space"));
        set &= ~blanks;
        set.reset(' ');
    }
    for (const Sign& sign : kNamedSigns) {
        if (set.test(uchar(sign.c))) {
            parts.append(QString::fromUtf8(es ? sign.es : sign.en));
            set.reset(uchar(sign.c));
        }
    }
    QString apostrophes;
    for (int c : {int('\''), 0xB4, int('`')}) {
        if (set.test(size_t(c))) {
            apostrophes += (apostrophes.isEmpty() ? QString() : QStringLiteral(" ")) + QChar(c);
            set.reset(size_t(c));
        }
    }
    if (!apostrophes.isEmpty())
        parts.append((es ? QStringLiteral("apóstrofos (%1)") : QStringLiteral("apostrophes (%1)")).arg(apostrophes));
}

// The signs left in `set`, listed as they are, appended to `parts`; false
// when one is a control character, which is not said in words.
bool appendOtherSigns(QStringList& parts, const CharSet& set, bool es)
{
    QStringList others;
    for (int c = 0; c < 256; ++c) {
        if (!set.test(size_t(c)))
            continue;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return false;
        others.append(QString(QChar(c)));
    }
    if (!others.isEmpty())
        parts.append(
            (es ? QStringLiteral("los signos %1") : QStringLiteral("the signs %1")).arg(others.join(QLatin1Char(' '))));
    return true;
}

// What one character of the class is, from its parts.
QString oneCharacterWords(const ClassWords& words, bool anyLetter, bool digits, bool signs, Language language)
{
    const bool es = language == Language::Spanish;
    if (words.digitsOnly)
        return es ? QStringLiteral("un dígito") : QStringLiteral("a digit");
    if (anyLetter && !digits && !signs)
        return es ? QStringLiteral("una letra") : QStringLiteral("a letter");
    if (anyLetter && digits && !signs)
        return es ? QStringLiteral("una letra o un dígito") : QStringLiteral("a letter or a digit");
    return (es ? QStringLiteral("un carácter entre: %1") : QStringLiteral("one character of: %1"))
        .arg(joined(words.parts, language));
}

ClassWords classWords(CharSet set, Language language)
{
    const bool es = language == Language::Spanish;
    ClassWords words;
    const bool digits = isSubset(kDigits, set);
    const bool upper = isSubset(kUpper, set);
    const bool lower = isSubset(kLower, set);
    const CharSet latin = set & latinLetters();
    // A part of the digits or of the ASCII letters is not read.
    if ((!digits && (set & kDigits).any()) || (!upper && (set & kUpper).any()) || (!lower && (set & kLower).any()))
        return words;
    set &= ~(kDigits | kUpper | kLower | latinLetters());

    const bool latinApart = appendLetterParts(words.parts, upper, lower, latin, es);
    if (digits)
        words.parts.append(es ? QStringLiteral("dígitos") : QStringLiteral("digits"));
    // Blanks of every kind, then the named signs, the apostrophes, the rest.
    appendBlankAndNamedSigns(words.parts, set, es);
    if (!appendOtherSigns(words.parts, set, es) || words.parts.isEmpty())
        return words;

    words.ok = true;
    const bool anyLetter = upper || lower || latin.any();
    const bool signs = words.parts.size() > (anyLetter ? 1 : 0) + (digits ? 1 : 0) + (latinApart ? 1 : 0);
    words.digitsOnly = digits && !anyLetter && !signs;
    words.one = oneCharacterWords(words, anyLetter, digits, signs, language);
    return words;
}

// "exactly 4", "2 to 5", "at least 3", for a count of characters.
QString countWords(int min, int max, Language language)
{
    const bool es = language == Language::Spanish;
    if (min == max)
        return es ? QStringLiteral("exactamente %1").arg(min) : QStringLiteral("exactly %1").arg(min);
    if (max == kUnbounded)
        return es ? QStringLiteral("al menos %1").arg(min) : QStringLiteral("at least %1").arg(min);
    if (min == 0)
        return es ? QStringLiteral("hasta %1").arg(max) : QStringLiteral("up to %1").arg(max);
    return es ? QStringLiteral("de %1 a %2").arg(min).arg(max) : QStringLiteral("%1 to %2").arg(min).arg(max);
}

// One class repeated: "digits only", "exactly 4 digits", "up to 3
// characters: letters and digits".
QString repeatedClass(const Atom& atom, const ClassWords& words, Language language)
{
    const bool es = language == Language::Spanish;
    const QString what = joined(words.parts, language);
    if (atom.min <= 1 && atom.max == kUnbounded)
        return es ? QStringLiteral("solo %1").arg(what) : QStringLiteral("%1 only").arg(what);
    const QString count = countWords(atom.min, atom.max, language);
    if (words.digitsOnly)
        return es ? QStringLiteral("%1 dígitos").arg(count) : QStringLiteral("%1 digits").arg(count);
    return es ? QStringLiteral("%1 caracteres: %2").arg(count, what)
              : QStringLiteral("%1 characters: %2").arg(count, what);
}

bool isClass(const Atom& atom)
{
    return atom.group.isEmpty();
}

bool isDigits(const Atom& atom, int min, int max)
{
    return isClass(atom) && atom.chars == kDigits && atom.min == min && atom.max == max;
}

bool isCharacter(const Atom& atom, char c)
{
    return isClass(atom) && atom.chars.count() == 1 && atom.chars.test(uchar(c)) && atom.min == 1 && atom.max == 1;
}

// dd/mm/yyyy, with "/", "-" or "." between the parts.
std::optional<QString> dateWords(const QList<Atom>& atoms, Language language)
{
    if (atoms.size() != 5 || !isDigits(atoms[0], 2, 2) || !isDigits(atoms[2], 2, 2) || !isDigits(atoms[4], 4, 4))
        return std::nullopt;
    for (char separator : {'/', '-', '.'}) {
        if (isCharacter(atoms[1], separator) && isCharacter(atoms[3], separator)) {
            const QString s(QLatin1Char{separator});
            return language == Language::Spanish ? QStringLiteral("una fecha dd%1mm%1aaaa").arg(s)
                                                 : QStringLiteral("a date dd%1mm%1yyyy").arg(s);
        }
    }
    return std::nullopt;
}

// An optional sign, digits, and decimals after a point that may be left out.
std::optional<QString> numberWords(QList<Atom> atoms, Language language)
{
    const bool es = language == Language::Spanish;
    CharSet signs;
    signs.set('+');
    signs.set('-');
    bool signed_ = false;
    if (!atoms.isEmpty() && isClass(atoms[0]) && isSubset(atoms[0].chars, signs) && atoms[0].min == 0
        && atoms[0].max == 1) {
        signed_ = true;
        atoms.removeFirst();
    }
    if (atoms.size() != 2 || !isDigits(atoms[0], 1, kUnbounded))
        return std::nullopt;
    const Atom& decimals = atoms[1];
    if (isClass(decimals) || decimals.min != 0 || decimals.max != 1 || decimals.group.size() != 2
        || !isCharacter(decimals.group[0], '.') || !isClass(decimals.group[1]) || decimals.group[1].chars != kDigits
        || decimals.group[1].min < 1)
        return std::nullopt;
    const Atom& places = decimals.group[1];
    QString decimalsText;
    if (places.max == kUnbounded)
        decimalsText = es ? QStringLiteral("decimales opcionales tras un punto")
                          : QStringLiteral("optional decimals after a point");
    else
        decimalsText = es
            ? QStringLiteral("%1 decimales opcionales tras un punto").arg(countWords(places.min, places.max, language))
            : QStringLiteral("optional decimals after a point, %1 of them")
                  .arg(countWords(places.min, places.max, language));
    if (es)
        return QStringLiteral("un número: dígitos%1 y %2 (como 1500.50)")
            .arg(signed_ ? QStringLiteral(", con signo opcional,") : QString(), decimalsText);
    return QStringLiteral("a number: digits%1 and %2 (as 1500.50)")
        .arg(signed_ ? QStringLiteral(", an optional sign,") : QString(), decimalsText);
}

// One character of a class, then a class repeated: "a letter first, then
// letters and blanks".
std::optional<QString> firstThenRest(const QList<Atom>& atoms, Language language)
{
    if (atoms.size() != 2 || !isClass(atoms[0]) || !isClass(atoms[1]) || atoms[0].min != 1 || atoms[0].max != 1)
        return std::nullopt;
    const ClassWords first = classWords(atoms[0].chars, language);
    const ClassWords rest = classWords(atoms[1].chars, language);
    if (!first.ok || !rest.ok)
        return std::nullopt;
    const bool es = language == Language::Spanish;
    QString then = joined(rest.parts, language);
    if (atoms[1].max != kUnbounded)
        then = (es ? QStringLiteral("%1 caracteres entre: %2") : QStringLiteral("%1 characters of: %2"))
                   .arg(countWords(atoms[1].min, atoms[1].max, language), then);
    return es ? QStringLiteral("primero %1 y después %2").arg(first.one, then)
              : QStringLiteral("%1 first, then %2").arg(first.one, then);
}

QString asItIs(const QString& pattern, Language language)
{
    return language == Language::Spanish ? QStringLiteral("el patrón «%1»").arg(pattern)
                                         : QStringLiteral("the pattern \"%1\"").arg(pattern);
}

}  // namespace

QString patternInWords(const QString& pattern, Language language)
{
    std::optional<QList<Atom>> atoms = PatternReader(pattern).read();
    if (!atoms || atoms->isEmpty())
        return asItIs(pattern, language);
    // A pattern in one group: the group.
    while (atoms->size() == 1 && !atoms->first().group.isEmpty() && atoms->first().min == 1 && atoms->first().max == 1)
        atoms = atoms->first().group;
    if (const auto date = dateWords(*atoms, language))
        return *date;
    if (const auto number = numberWords(*atoms, language))
        return *number;
    if (atoms->size() == 1 && isClass(atoms->first())) {
        const ClassWords words = classWords(atoms->first().chars, language);
        if (words.ok)
            return repeatedClass(atoms->first(), words, language);
    }
    if (const auto words = firstThenRest(*atoms, language))
        return *words;
    return asItIs(pattern, language);
}
