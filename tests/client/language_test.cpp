// The language of what the client writes: chosen by --lang, else by the
// locale of messages, and the Spanish translation embedded in the program.

#include <gtest/gtest.h>

#include "words/language.h"
#include "cli/options.h"

namespace {

// Builds an environment that holds only the listed variables, so chooseLanguage never sees the
// variables of the machine running the test. An empty list gives an empty environment, which the
// table expects to give English.
QProcessEnvironment environmentOf(const QList<QPair<QString, QString>>& variables)
{
    QProcessEnvironment environment;
    for (const auto& variable : variables)
        environment.insert(variable.first, variable.second);
    return environment;
}

// Each row pairs an option and an environment with the language and ok flag expected. A non-empty
// --lang wins, compared without case ("ES"); else LC_ALL, then LC_MESSAGES, then LANG decide, an
// empty value counting as unset. Only a language part of "es" gives Spanish, so "est" and "eu_ES"
// give English. An unknown option such as "fr" gives English with ok false.
TEST(Language, TheOptionElseTheLocaleOfMessagesAsTheCLibraryChoosesIt)
{
    struct Case {
        const char* option;
        QList<QPair<QString, QString>> environment;
        Language expected;
        bool ok;
    } cases[] = {
        {"", {{"LANG", "es_PE.UTF-8"}}, Language::Spanish, true},
        {"", {{"LANG", "es"}}, Language::Spanish, true},
        {"", {{"LANG", "C.UTF-8"}}, Language::English, true},
        {"", {}, Language::English, true},
        {"", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, Language::Spanish, true},
        {"", {{"LANG", "es_PE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::English, true},
        {"", {{"LANG", "es_PE.UTF-8"}, {"LC_ALL", "C"}}, Language::English, true},
        {"", {{"LC_MESSAGES", "en_US"}, {"LC_ALL", "es_PE"}}, Language::Spanish, true},
        {"", {{"LANG", "es_PE.UTF-8"}, {"LC_ALL", ""}}, Language::Spanish, true},  // empty is unset
        {"", {{"LANG", "eu_ES.UTF-8"}}, Language::English, true},  // Basque in Spain
        {"", {{"LANG", "es@euro"}}, Language::Spanish, true},
        {"", {{"LANG", "es-PE"}}, Language::Spanish, true},
        {"", {{"LANG", "est"}}, Language::English, true},  // begins like Spanish, is not
        {"", {{"LC_NUMERIC", "es_PE.UTF-8"}}, Language::English, true},  // numbers, not messages
        {"en", {{"LANG", "es_ES.UTF-8"}}, Language::English, true},
        {"ES", {{"LANG", "C"}}, Language::Spanish, true},
        {"fr", {{"LANG", "es_PE"}}, Language::English, false},
    };
    for (const Case& c : cases) {
        // Starts true so that a call that succeeds without touching it still reads as success.
        bool ok = true;
        EXPECT_EQ(chooseLanguage(QLatin1String(c.option), environmentOf(c.environment), &ok), c.expected)
            << c.option << " " << environmentOf(c.environment).toStringList().join(' ').toStdString();
        EXPECT_EQ(ok, c.ok) << c.option;
    }
}

// languageOption reads the raw arguments before the command line is parsed. It takes "--lang X",
// "--lang=X" or "-lang X", and the last one given wins. It gives an empty string when the value is
// missing, when the option comes after "--", or for a longer name such as --language.
TEST(Language, TheLangOptionIsFoundBeforeTheCommandLineIsRead)
{
    struct Case {
        QStringList arguments;
        const char* value;
    } cases[] = {
        {{"validate", "f.txt", "--lang", "es", "--structure", "013000"}, "es"},
        {{"--lang=en", "stop"}, "en"},
        {{"-lang", "es"}, "es"},
        {{"--lang", "es", "--lang", "en"}, "en"},
        {{"validate", "--lang"}, ""},
        {{"validate", "--", "--lang", "es"}, ""},
        {{"--language", "es"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOption(c.arguments), QLatin1String(c.value)) << c.arguments.join(' ').toStdString();
}

TEST(Language, TheSpanishTranslationIsEmbeddedAndEnglishComesBack)
{
    // Switching to Spanish must succeed with no file beside the program. Switching back is
    // asserted too, so later tests in the same process do not run in Spanish.
    ASSERT_TRUE(useLanguage(Language::Spanish));
    EXPECT_EQ(seeHelpText(), QStringLiteral("Vea \"ovanza-client --help\"."));
    EXPECT_TRUE(usageText().startsWith(QStringLiteral("Uso:")));
    ASSERT_TRUE(useLanguage(Language::English));
    EXPECT_EQ(seeHelpText(), QStringLiteral("See \"ovanza-client --help\"."));
}

}  // namespace
