// The check threads' pattern matcher gives what QRegularExpression gives for
// the same pattern, whole value against whole value.

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/pattern_matcher.h"

TEST(PatternMatcher, AgreesWithQtOnWholeValues)
{
    const QStringList patterns = {
        "[0-9]+", "[0-9]{3}", "a|ab", "[A-Z0-9]{2}", "[A-Za-zÑñÁÉÍÓÚáéíóú .'-]+", "^\\d{8}$", "(01|04|07)", "[a-z]*", "\\w+@\\w+\\.com",
        "([0-9",  // does not compile: matches nothing
    };
    const QStringList values = {"", "0", "01", "12345678", "1234567X", "ab", "AB", "ÑANDÚ", "O'BRIEN-PÉREZ",
                                "a@b.com", "07", "0401", " 01", "01 ", "123", "1234", "a123"};
    for (const QString& pattern : patterns) {
        const QRegularExpression qt(QRegularExpression::anchoredPattern(pattern));
        PatternMatcher matcher;
        EXPECT_EQ(matcher.compile(QRegularExpression::anchoredPattern(pattern)), qt.isValid()) << pattern.toStdString();
        for (const QString& value : values)
            EXPECT_EQ(matcher.matches(value), qt.match(value).hasMatch())
                << pattern.toStdString() << " on \"" << value.toStdString() << '"';
    }
}

// A line's field is matched on its bytes (Latin-1) where the pattern allows:
// the answer must be Qt's on the field's text, for the catalogue's kind of
// patterns and for those that must fall back to the text (case-insensitive,
// option verbs, characters beyond Latin-1).
TEST(PatternMatcher, MatchesBytesAsQtMatchesTheirText)
{
    struct PatternCase {
        const char* pattern;  // UTF-8
        bool onBytes;         // matched on the bytes themselves
    };
    const PatternCase patterns[] = {
        {"[A-Za-zÀ-ÖØ-öø-ÿ][A-Za-zÀ-ÖØ-öø-ÿ .'´-]*", true},
        {"[0-9]{2}/[0-9]{2}/[0-9]{4}", true},
        {"\\w+", true},
        {"[[:alpha:]]+", true},
        {"\\p{Lu}+", true},
        {"\\s*x\\s*", true},
        {"(?:ab|é)+", true},
        {"ñ.", true},
        {"(?i)[a-zé]+", false},
        {"(?mi:ÑANDÚ)", false},
        {"\\w(*COMMIT)\\w*", false},
        {"a|\\x{100}", false},
        {"[a-zĀ]+", false},
    };
    const QByteArray values[] = {"", "abc", "ABC", "\xd1" "AND\xda", "\xf1" "and\xfa", "\xe9", "\xc9", "ab\xe9" "ab",
                                 "12/05/2020", "O'BRIEN-P\xc9REZ", "\xa0x\xa0", " x ", "x\x85", "\xf1" "a", "A1_\xdf"};
    for (const PatternCase& p : patterns) {
        const QString pattern = QRegularExpression::anchoredPattern(QString::fromUtf8(p.pattern));
        const QRegularExpression qt(pattern);
        PatternMatcher matcher;
        ASSERT_TRUE(matcher.compile(pattern)) << p.pattern;
        EXPECT_EQ(matcher.matchesBytes(), p.onBytes) << p.pattern;
        for (const QByteArray& value : values)
            EXPECT_EQ(matcher.matches(QLatin1StringView(value)), qt.match(QString::fromLatin1(value)).hasMatch())
                << p.pattern << " on " << value.toHex().toStdString();
    }
}

// The catalogue's usual pattern, one class repeated or one character of a
// class and then a repeated class, goes by tables of bytes: the answers must
// stay Qt's, counts and bounds included; other shapes stay with the engine.
TEST(PatternMatcher, RunsOfAClassMatchByTablesAsQt)
{
    struct PatternCase {
        const char* pattern;  // UTF-8
        bool byTables;
    };
    const PatternCase patterns[] = {
        {"[0-9]+", true},
        {"[0-9]{4}", true},
        {"[0-9]{2,3}", true},
        {"[a-c]{2,}", true},
        {"[^0-9]*", true},
        {"[a-z]?", true},
        {"[ab]", true},
        {"[A-Za-zÀ-ÖØ-öø-ÿ][A-Za-zÀ-ÖØ-öø-ÿ .'´-]*", true},
        {"[A-Za-zÀ-ÖØ-öø-ÿ0-9][A-Za-zÀ-ÖØ-öø-ÿ0-9 .,'´\"#°ºª/()-]*", true},
        {"[a][0-9]{2}", true},
        {"[-+]x", false},
        {"[]a]+", false},
        {"[[:digit:]]+", false},
        {"[0-9]+?", false},
        {"[0-9]{,3}", false},
        {"[\\d]+", false},
        {"[a-z]{3}[0-9]", false},
        {"[0-9]{2}/[0-9]{2}", false},
    };
    const QByteArray values[] = {"", "1", "12", "123", "1234", "12345", "ab", "abc", "aaaa", "a1", "a12", "a123",
                                 "\xd1" "u", "x", "-x", "+x", "]a", "{,3}", "1{,3}", "ab ", "O'BRIEN-P\xc9REZ",
                                 "AV. ESPA\xd1" "A 123 (B)", "12/05", "\xff", "\xb4" "a"};
    for (const PatternCase& p : patterns) {
        const QString pattern = QRegularExpression::anchoredPattern(QString::fromUtf8(p.pattern));
        const QRegularExpression qt(pattern);
        PatternMatcher matcher;
        ASSERT_EQ(matcher.compile(pattern), qt.isValid()) << p.pattern;
        EXPECT_EQ(matcher.matchesByTables(), p.byTables) << p.pattern;
        for (const QByteArray& value : values)
            EXPECT_EQ(matcher.matches(QLatin1StringView(value)), qt.match(QString::fromLatin1(value)).hasMatch())
                << p.pattern << " on " << value.toHex().toStdString();
    }
}
