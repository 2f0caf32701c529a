#pragma once
// Whole-value pattern matching for the check threads, straight on PCRE2
// (the library Qt's regular expressions use), compiled once per checker:
// a match allocates nothing and takes no lock, where a QRegularExpression
// builds a match object per call and serialises threads that share it.
// Matches exactly what QRegularExpression gives for the same pattern text
// with default options. Used by one thread.
//
// A line's field is matched on its bytes, one byte per character (Latin-1),
// with the pattern compiled for single bytes and without UTF: for such a
// subject that gives what the UTF-16 match of its text gives, as long as the
// pattern is Latin-1 itself and matches case-sensitively (without UTF only
// ASCII letters fold case). Any other pattern matches the field's text.
// A pattern that is a run of one character class goes by tables of bytes.

#include <QLatin1StringView>
#include <QString>
#include <memory>

#include "engine/class_run.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

class PatternMatcher {
public:
    PatternMatcher() = default;
    ~PatternMatcher();
    PatternMatcher(const PatternMatcher&) = delete;
    PatternMatcher& operator=(const PatternMatcher&) = delete;

    // Compiles `anchoredPattern` (a QRegularExpression::anchoredPattern
    // text). False when it does not compile; such a pattern matches nothing,
    // as a QRegularExpression that is not valid.
    bool compile(const QString& anchoredPattern);
    bool matches(const QString& value) const;
    // The same for a value given as Latin-1 bytes.
    bool matches(QLatin1StringView value) const;
    // Whether matches(QLatin1StringView) works on the bytes themselves, and
    // whether it does so with tables of bytes (ClassRun) rather than the engine.
    bool matchesBytes() const { return code8_ != nullptr; }
    bool matchesByTables() const { return classRun_ != nullptr; }

private:
    void compileForBytes(const QString& anchoredPattern);
    void recogniseClassRun(const QString& anchoredPattern);

    pcre2_real_code_16* code_ = nullptr;
    pcre2_real_match_data_16* matchData_ = nullptr;
    bool jit_ = false;
    pcre2_real_code_8* code8_ = nullptr;
    pcre2_real_match_data_8* matchData8_ = nullptr;
    bool jit8_ = false;
    std::unique_ptr<ClassRun> classRun_;  // the pattern's shape, when it is a run of a class
    mutable QString text_;  // a value's text, when the bytes cannot be matched as they are
};
