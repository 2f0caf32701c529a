/*
 * Matches field values against patterns with PCRE2, compiled up to three ways. There is a UTF-16
 * form with UTF, used for texts and as the fallback. A byte form is added when the pattern is
 * Latin-1 and cannot change its matching mode. ClassRun tables are added when the pattern is one
 * class run, filled by asking the byte form about each of the 256 bytes. The Latin-1 matches tries
 * tables, then bytes, then text. Each compiled form keeps one match data block that every match
 * reuses.
 */
#include "engine/pattern_matcher.h"

#include <QRegularExpression>

// Width 0 makes both the 8-bit and 16-bit functions available, under their suffixed names only.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

namespace {

bool isLatin1(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() > 0xff)
            return false;
    }
    return true;
}

// Whether the pattern may switch on case-insensitive matching ("(?i)",
// "(?i:", "(?mi)", ...) or set options with a leading "(*" verb. Errs
// towards yes: a "(?" whose option letters hold an "i" anywhere.
bool mayChangeMatchingMode(const QString& pattern)
{
    // A yes only moves matching to the text form. For example, "(?mi)" is caught at its "i", while
    // "(?:" stops the scan at ":".
    if (pattern.contains(QLatin1String("(*")))
        return true;
    for (qsizetype at = pattern.indexOf(QLatin1String("(?")); at >= 0;
         at = pattern.indexOf(QLatin1String("(?"), at + 2)) {
        for (qsizetype i = at + 2; i < pattern.size(); ++i) {
            const QChar ch = pattern.at(i);
            if (ch == QLatin1Char('i'))
                return true;
            if (!ch.isLetter() && ch != QLatin1Char('^') && ch != QLatin1Char('-'))
                break;
        }
    }
    return false;
}

// Without UTF, and never switched on by the pattern: a byte is a character.
constexpr uint32_t kByteOptions = PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;

// Asks the expression engine, byte by byte, which bytes a class matches.
bool classMembers(const QString& characterClass, ClassRun::Members& members)
{
    // Each byte is matched as a one-byte subject against the anchored class. Any result other than
    // a match or no match makes the table unknown and returns false, which leaves no table.
    const QByteArray pattern = QRegularExpression::anchoredPattern(characterClass).toLatin1();
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code_8* code = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern.constData()),
                                         PCRE2_SIZE(pattern.size()), kByteOptions, &error, &offset, nullptr);
    pcre2_match_data_8* data = code ? pcre2_match_data_create_from_pattern_8(code, nullptr) : nullptr;
    bool known = data != nullptr;
    for (int b = 0; known && b < 256; ++b) {
        const unsigned char subject = static_cast<unsigned char>(b);
        const int result = pcre2_match_8(code, &subject, 1, 0, 0, data, nullptr);
        members[size_t(b)] = result >= 0;
        known = result >= 0 || result == PCRE2_ERROR_NOMATCH;
    }
    pcre2_match_data_free_8(data);
    pcre2_code_free_8(code);
    return known;
}

}  // namespace

// The PCRE2 free functions do nothing on null, so a form that was never made costs nothing here.
PatternMatcher::~PatternMatcher()
{
    pcre2_match_data_free_8(matchData8_);
    pcre2_code_free_8(code8_);
    pcre2_match_data_free_16(matchData_);
    pcre2_code_free_16(code_);
}

bool PatternMatcher::compile(const QString& anchoredPattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The options QRegularExpression compiles with by default.
    code_ = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(anchoredPattern.utf16()), PCRE2_SIZE(anchoredPattern.size()),
                             PCRE2_UTF, &error, &offset, nullptr);
    if (!code_)
        return false;
    // Without JIT, matches falls back to the interpreter for this code.
    jit_ = pcre2_jit_compile_16(code_, PCRE2_JIT_COMPLETE) == 0;
    matchData_ = pcre2_match_data_create_from_pattern_16(code_, nullptr);
    if (!matchData_)
        return false;
    // The byte form is optional. When it fails, code8_ stays null and Latin-1 values go through
    // text.
    compileForBytes(anchoredPattern);
    return true;
}

void PatternMatcher::compileForBytes(const QString& anchoredPattern)
{
    // Without UTF, caseless matching folds only ASCII letters, and a non-Latin-1 pattern character
    // has no byte form.
    if (!isLatin1(anchoredPattern) || mayChangeMatchingMode(anchoredPattern))
        return;
    const QByteArray latin1 = anchoredPattern.toLatin1();
    int error = 0;
    PCRE2_SIZE offset = 0;
    code8_ = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(latin1.constData()), PCRE2_SIZE(latin1.size()),
                             kByteOptions, &error, &offset, nullptr);
    if (!code8_)
        return;  // e.g. "\x{100}", which only the text form can hold
    jit8_ = pcre2_jit_compile_8(code8_, PCRE2_JIT_COMPLETE) == 0;
    matchData8_ = pcre2_match_data_create_from_pattern_8(code8_, nullptr);
    // The byte code is dropped so that matchesBytes reports false and matching goes through text.
    if (!matchData8_) {
        pcre2_code_free_8(code8_);
        code8_ = nullptr;
        return;
    }
    // Tables are tried only once the byte form exists, as classMembers compiles with the same byte
    // options.
    recogniseClassRun(anchoredPattern);
}

void PatternMatcher::recogniseClassRun(const QString& anchoredPattern)
{
    // QRegularExpression::anchoredPattern wraps the pattern as "\A(?:...)\z".
    const QLatin1StringView open("\\A(?:");
    const QLatin1StringView close(")\\z");
    if (!anchoredPattern.startsWith(open) || !anchoredPattern.endsWith(close))
        return;
    // The wrapper is stripped: "\A(?:abc)\z" gives "abc". A pattern not in that wrapper gets no
    // tables.
    const QString pattern = anchoredPattern.mid(open.size(), anchoredPattern.size() - open.size() - close.size());
    auto run = std::make_unique<ClassRun>();
    if (run->recognise(pattern, classMembers))
        classRun_ = std::move(run);
}

bool PatternMatcher::matches(const QString& value) const
{
    if (!code_ || !matchData_)
        return false;
    const auto subject = reinterpret_cast<PCRE2_SPTR16>(value.utf16());
    // Anchoring comes from the pattern's \A and \z, so a match covers the whole value, and size
    // counts UTF-16 units.
    const int result = jit_ ? pcre2_jit_match_16(code_, subject, PCRE2_SIZE(value.size()), 0, 0, matchData_, nullptr)
                            : pcre2_match_16(code_, subject, PCRE2_SIZE(value.size()), 0, 0, matchData_, nullptr);
    return result >= 0;
}

bool PatternMatcher::matches(QLatin1StringView value) const
{
    if (classRun_)
        return classRun_->matches(value);
    if (!code8_) {
        // Latin-1 turns each byte into the code point of equal value. text_ is reused across
        // calls, which is one reason a matcher serves one thread.
        text_ = value;
        return matches(text_);
    }
    const auto subject = reinterpret_cast<PCRE2_SPTR8>(value.data());
    const int result = jit8_ ? pcre2_jit_match_8(code8_, subject, PCRE2_SIZE(value.size()), 0, 0, matchData8_, nullptr)
                             : pcre2_match_8(code8_, subject, PCRE2_SIZE(value.size()), 0, 0, matchData8_, nullptr);
    return result >= 0;
}
