/*
 * Tests the text helpers row by row. The letter and email checks run on both QString and
 * QLatin1StringView over the same bytes, and the two must agree. isValidEmail is also compared
 * against a regular expression over thousands of generated addresses, and is run from several
 * threads at once. The byte helpers are held to QString's own trimming and integer reading.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "rules/value_checks.h"

namespace {

struct CountCase {
    const char* name;
    const char* text;
    const char* sub;
    int count;
};

// Hits may overlap, so abababa holds aba at 0, 2 and 4, giving 3. An empty substring matches at
// each of the 3 positions of abc and once more at its end, giving 4.
const CountCase kCountCases[] = {
    {"OverlappingPair", "aaa", "aa", 2},
    {"OverlappingRun", "0000000", "0", 7},
    {"OverlappingTriple", "abababa", "aba", 3},
    {"Separate", "x-y-z", "-", 2},
    {"Absent", "123456", "7", 0},
    {"CaseSensitive", "ABC", "abc", 0},
    {"LongerThanText", "ab", "abc", 0},
    {"EmptyText", "", "a", 0},
    {"EmptySubAtEveryPositionAndTheEnd", "abc", "", 4},
};

class CountOccurrences : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountOccurrences, CountsOverlappingHits)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(countOccurrences(QString::fromLatin1(c.text), QString::fromLatin1(c.sub)), c.count);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountOccurrences, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    const char* name;
    QString text;
    bool hasLetter;
};

// Only ASCII letters count, so the non-ASCII row is false. @, [, ` and { sit just outside A-Z and
// a-z in ASCII, testing both edges of each range.
const LetterCase kLetterCases[] = {
    {"LowerCaseLetter", "1234a678", true},
    {"UpperCaseLetter", "1234A678", true},
    {"LetterAtTheEnd", "1234567z", true},
    {"DigitsAndDash", "123-456", false},
    {"DigitsAndBlanks", " 12 34 ", false},
    {"Empty", "", false},
    {"LatinOneLetterIsNotAscii", QString::fromLatin1("12\xf1" "4"), false},
    {"PunctuationNextToLetters", "@[`{", false},
};

class ContainsLetter : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ContainsLetter, FindsAsciiLettersOfEitherCase)
{
    EXPECT_EQ(containsLetter(GetParam().text), GetParam().hasLetter);
}

TEST_P(ContainsLetter, ReadsBytesAsTheirText)
{
    // toLatin1 gives back the bytes the text was built from, so both overloads see the same
    // characters.
    const QByteArray bytes = GetParam().text.toLatin1();
    EXPECT_EQ(containsLetter(QLatin1StringView(bytes)), GetParam().hasLetter);
}

INSTANTIATE_TEST_SUITE_P(Texts, ContainsLetter, ::testing::ValuesIn(kLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EmailCase {
    const char* name;
    QString text;
    bool valid;
};

// Valid means three or more characters before the @, then a label of two or more, a single dot,
// and a letter ending of two or more. At most one more such ending may follow. As DotInDomain
// shows, the label itself may hold no dot.
const EmailCase kEmailCases[] = {
    {"Plain", "ana@correo.com", true},
    {"UpperCase", "ANA@CORREO.COM", true},
    {"TwoEndings", "ana.perez@correo.com.pe", true},
    {"SymbolsBeforeAt", "a.b-c_d@correo.pe", true},
    {"DashAndUnderscoreAfterAt", "ana@mi-co_rreo.pe", true},
    {"ThreeCharactersBeforeAt", "ana@co.pe", true},
    {"TwoCharactersBeforeAt", "an@correo.com", false},
    {"OneCharacterAfterAt", "ana@c.com", false},
    {"NoDotAfterAt", "ana@correocom", false},
    {"OneLetterEnding", "ana@correo.c", false},
    {"DigitInEnding", "ana@correo.c0m", false},
    {"ThreeEndings", "ana@correo.com.pe.xx", false},
    {"DotInDomain", "ana@co.rreo.com.pe", false},
    {"TwoAts", "ana@@correo.com", false},
    {"BlankBefore", " ana@correo.com", false},
    {"BlankAfter", "ana@correo.com ", false},
    {"StartsWithPoint", ".ana@correo.com", false},
    {"AccentedLetter", QString::fromLatin1("and\xe9@correo.com"), false},
    {"Empty", "", false},
};

class IsValidEmail : public ::testing::TestWithParam<EmailCase> {};

TEST_P(IsValidEmail, MatchesTheWholeAddress)
{
    EXPECT_EQ(isValidEmail(GetParam().text), GetParam().valid);
}

TEST_P(IsValidEmail, ReadsBytesAsTheirText)
{
    const QByteArray bytes = GetParam().text.toLatin1();
    EXPECT_EQ(isValidEmail(QLatin1StringView(bytes)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Addresses, IsValidEmail, ::testing::ValuesIn(kEmailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The address rule reads characters one by one; it accepts exactly what this
// expression accepts, on every address built from these parts and on every
// one-character change of each (a character replaced, added or removed).
TEST(IsValidEmailByCharacters, AgreesWithTheExpressionOnEveryNearbyAddress)
{
    // anchoredPattern forces the whole text to match, and the leading \b requires a word character
    // first, which is why a leading point fails.
    const QRegularExpression expression(
        QRegularExpression::anchoredPattern(QStringLiteral(
            "\\b[a-zA-Z0-9_\\.\\-]{3,}@[a-zA-Z0-9_-]{2,}\\.[a-zA-Z]{2,}(\\.[a-zA-Z]{2,})?\\b")),
        QRegularExpression::CaseInsensitiveOption);
    // Parts are chosen around the limits: local parts of two and three characters, symbols at
    // either end, a stray @ or blank; one-letter, dotted and empty labels; and endings with
    // digits, a third level or a trailing point.
    const QStringList locals = {"ana", "an", "a.b", "_ab", ".ab", "-ab", "ab-", "a@b", "A9_", "ab c"};
    const QStringList labels = {"co", "c", "c-1", "_x", "c.o", ""};
    const QStringList endings = {"pe", "p", "PE", "p1", "pe.com", "pe.c", "pe.com.xx", "pe."};
    // These characters are used in the one-character edits. They mix accepted ones with non-ASCII
    // bytes and characters outside every accepted set.
    const QString alphabet = QString::fromLatin1("aZ09_.-@ \xe9\xf1\xb5\xff|");
    QStringList addresses;
    // 10 local parts × 6 labels × 8 endings give 480 base addresses.
    for (const QString& local : locals)
        for (const QString& label : labels)
            for (const QString& ending : endings)
                addresses << local + "@" + label + "." + ending;
    int checked = 0;
    int valid = 0;
    // Counts every comparison and how many the expression accepts, so the closing checks can show
    // that both outcomes were well covered.
    const auto agree = [&](const QString& text) {
        ++checked;
        const bool expected = expression.match(text).hasMatch();
        valid += expected ? 1 : 0;
        EXPECT_EQ(isValidEmail(text), expected) << text.toStdString();
    };
    for (const QString& address : addresses) {
        agree(address);
        // i runs up to size inclusive so a character can also be appended. Removing and replacing
        // need an existing character at i, hence the i < size guards.
        for (qsizetype i = 0; i <= address.size(); ++i) {
            if (i < address.size())
                agree(QString(address).remove(i, 1));
            for (const QChar ch : alphabet) {
                agree(QString(address).insert(i, ch));
                if (i < address.size())
                    agree(QString(address).replace(i, 1, ch));
            }
        }
    }
    // Both answers occur often, so the agreement says something.
    EXPECT_GT(valid, 1000);
    EXPECT_GT(checked - valid, 1000);
}

// Validations run on their own threads; each checks addresses at the same time.
TEST(IsValidEmailThreads, GivesTheSameAnswersOnConcurrentThreads)
{
    // Mismatches are counted in an atomic rather than asserted inside the threads, and are checked
    // once after every thread has joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&wrong] {
            for (int round = 0; round < 200; ++round) {
                for (const EmailCase& c : kEmailCases) {
                    if (isValidEmail(c.text) != c.valid)
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace

// A line's identity is trimmed and read as a number on its bytes: exactly as
// its text would be, Latin-1 blanks (NBSP, NEL) and odd numbers included.
TEST(FieldBytes, TrimAndReadNumbersAsTheirText)
{
    // The values cover blanks, signs, inner blanks, hex and exponent forms, digit counts around
    // the 32-bit limit and a letter O in place of a zero. QString::toInt gives 0 when it cannot
    // read a base-10 int, so 99999999999 and 0x1A must give 0 here too.
    const QByteArray values[] = {"", " ", "01", " 01 ", "\t04\r", "\xa0" "07\x85", "0", "-3", "+1", " 12",
                                 "1 2", "0x1A", "1e2", "123456789", "1234567890", "99999999999", "00000000012",
                                 "\xb9", "604", "6O4"};
    for (const QByteArray& value : values) {
        const QLatin1StringView bytes(value);
        const QString text = QString::fromLatin1(value);
        // Each failure prints the value in hex, as some values have no printable form.
        EXPECT_EQ(QString(trimmedBytes(bytes)), text.trimmed()) << value.toHex().toStdString();
        EXPECT_EQ(toIntAsText(bytes), text.toInt()) << value.toHex().toStdString();
    }
}
