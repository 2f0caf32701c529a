#pragma once
// Runs a part of a test in a language: installs its translation for the
// lifetime of the object and English (the source texts) again afterwards.

#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "words/language.h"

class InLanguage {
public:
    explicit InLanguage(Language language) { EXPECT_TRUE(useLanguage(language)); }
    ~InLanguage() { useLanguage(Language::English); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// What `text` gives in Spanish.
inline QString inSpanish(const std::function<QString()>& text)
{
    const InLanguage spanish(Language::Spanish);
    return text();
}
