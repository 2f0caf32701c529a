// The explanation table against the service's sources: every code that the
// service's line driver, key index, column rules and structure rules can
// write has a sentence in both languages, and a code that means different
// things in different places gets the sentence of its place.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "explanations.h"
#include "structures/structure.h"

namespace {

QString sourceText(const QString& relative)
{
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The codes written by the service: every "Exx1.2" literal of the folders
// that hold checks, the three-digit codes handed to the calls that record a
// finding, the line driver's numbered codes and the set-up codes.
QSet<QString> codesInSources()
{
    static const QRegularExpression lettered(QStringLiteral("\"(E[A-Z]{2}\\d+\\.\\d+)\""));
    static const QRegularExpression numbered(
        QStringLiteral("\\b(?:add|addError|report)\\s*\\([^;]*?\"(\\d{3})\""),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression setUp(
        QStringLiteral("(?:fail\\(\"|return QStringLiteral\\(\")(9\\d\\d)\""));
    QSet<QString> codes;
    for (const QString folder : {QStringLiteral("engine"), QStringLiteral("rules"), QStringLiteral("structures")}) {
        const QDir dir(QStringLiteral(OVANZA_SOURCE_DIR "/") + folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
            const QString text = sourceText(folder + QLatin1Char('/') + name);
            for (const QRegularExpression* pattern : {&lettered, &numbered, &setUp}) {
                for (const QRegularExpressionMatch& m : pattern->globalMatch(text))
                    codes.insert(m.captured(1));
            }
        }
    }
    return codes;
}

// Whether some structure and column get a sentence for `code`.
bool explainedSomewhere(const QString& code, Language language)
{
    static const QStringList structures = {QString(), "010400", "010500", "010600", "010900", "011000", "011100",
                                           "011700", "012300", "012900", "013000", "013100"};
    for (const QString& structure : structures) {
        for (int column = 0; column <= 41; ++column) {
            if (!explanationOf(code, structure, column, language).isEmpty())
                return true;
        }
    }
    return false;
}

}  // namespace

TEST(Explanations, EveryRepeatedKeyCodeIsExplainedForItsStructure)
{
    // Every duplicate-key code of every structure's descriptor.
    int found = 0;
    for (const Structure* structure : allStructures()) {
        const QString code = QLatin1String(structure->code);
        QStringList duplicateCodes;
        if (structure->duplicates.fixedCode)
            duplicateCodes.append(QLatin1String(structure->duplicates.fixedCode));
        for (const DuplicateCodes::ByText& byText : structure->duplicates.byKeyText)
            duplicateCodes.append(QLatin1String(byText.code));
        for (const QString& duplicate : duplicateCodes) {
            ++found;
            EXPECT_TRUE(isRepeatedKeyFinding(duplicate, code, 0)) << duplicate.toStdString() << " " << code.toStdString();
            EXPECT_FALSE(explanationOf(duplicate, code, 0, Language::Spanish).isEmpty()) << duplicate.toStdString();
        }
    }
    EXPECT_GE(found, 20);
}

TEST(Explanations, EveryCodeOfTheServiceIsExplainedInBothLanguages)
{
    const QSet<QString> codes = codesInSources();
    // The scan must find the codes at all: a handful that every build has.
    for (const char* code : {"001", "EPR1.39", "ETR24.5", "023", "053", "011", "006", "905"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    EXPECT_GT(codes.size(), 140);
    for (const QString& code : codes) {
        for (Language language : {Language::Spanish, Language::English})
            EXPECT_TRUE(explainedSomewhere(code, language))
                << code.toStdString() << (language == Language::Spanish ? " es" : " en");
    }
    // The free-text code and the uncoded repeated key.
    for (const char* code : {"666", ""})
        EXPECT_FALSE(explanationOf(QLatin1String(code), QStringLiteral("011100"), 0, Language::Spanish).isEmpty());
}

TEST(Explanations, ACodeGetsTheSentenceOfItsStructureAndColumn)
{
    struct Case {
        const char* name;
        const char* code;
        const char* structure;
        int column;
        const char* contains;  // in the English sentence
        bool repeatedKey;
    } cases[] = {
        {"013100 uses EPE1.1 for a repeated key", "EPE1.1", "013100", 0, "repeats the key", true},
        {"013100 accepts document type 26", "EPE1.1", "013100", 1, "24 or 26", false},
        {"other structures list seven types", "EPE1.1", "010400", 1, "22, 23 or 24.", false},
        {"bank account length", "EPR1.39", "013000", 5, "account number", false},
        {"length of any other column", "EPR1.39", "013000", 4, "\"lo\" length text", false},
        {"duplicate of bank accounts", "ETR24.1", "013000", 0, "repeats the key", true},
        {"periods' duplicate names its pair", "ETR2.19", "011100", 0, "worker type, 1-2", true},
        {"a duplicate code of one structure is nothing in another", "ETR24.1", "010400", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = explanationOf(QLatin1String(c.code), QLatin1String(c.structure), c.column, Language::English);
        if (*c.contains)
            EXPECT_TRUE(text.contains(QLatin1String(c.contains))) << text.toStdString();
        else
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        EXPECT_EQ(isRepeatedKeyFinding(QLatin1String(c.code), QLatin1String(c.structure), c.column), c.repeatedKey);
    }
}

TEST(Explanations, LanguageComesFromTheOptionElseFromLang)
{
    struct Case {
        const char* option;
        const char* lang;
        Language expected;
        bool ok;
    } cases[] = {
        {"", "es_PE.UTF-8", Language::Spanish, true}, {"", "C.UTF-8", Language::English, true},
        {"", "", Language::English, true},            {"en", "es_ES.UTF-8", Language::English, true},
        {"ES", "C", Language::Spanish, true},         {"fr", "es_PE", Language::English, false},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(chooseLanguage(QLatin1String(c.option), QLatin1String(c.lang), &ok), c.expected) << c.option << c.lang;
        EXPECT_EQ(ok, c.ok) << c.option;
    }
}
