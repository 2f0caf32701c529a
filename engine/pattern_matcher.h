#pragma once
// Whole-value pattern matching for the check threads, straight on PCRE2
// (the library Qt's regular expressions use), compiled once per checker:
// a match allocates nothing and takes no lock, where a QRegularExpression
// builds a match object per call and serialises threads that share it.
// Matches exactly what QRegularExpression gives for the same pattern text
// with default options. Used by one thread.

#include <QString>
#include <vector>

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

private:
    pcre2_real_code_16* code_ = nullptr;
    pcre2_real_match_data_16* matchData_ = nullptr;
    bool jit_ = false;
};
