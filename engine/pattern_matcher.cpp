#include "engine/pattern_matcher.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

PatternMatcher::~PatternMatcher()
{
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
    jit_ = pcre2_jit_compile_16(code_, PCRE2_JIT_COMPLETE) == 0;
    matchData_ = pcre2_match_data_create_from_pattern_16(code_, nullptr);
    return matchData_ != nullptr;
}

bool PatternMatcher::matches(const QString& value) const
{
    if (!code_ || !matchData_)
        return false;
    const auto subject = reinterpret_cast<PCRE2_SPTR16>(value.utf16());
    const int result = jit_ ? pcre2_jit_match_16(code_, subject, PCRE2_SIZE(value.size()), 0, 0, matchData_, nullptr)
                            : pcre2_match_16(code_, subject, PCRE2_SIZE(value.size()), 0, 0, matchData_, nullptr);
    return result >= 0;
}
