// The explanation table against the facts that the service and the client
// share: every finding that a structure can get, from the line checks, the
// key index or its rule, has a sentence in both languages, and a code that
// means different things in different places gets the sentence of its place.

#include <gtest/gtest.h>

#include "explanations.h"
#include "facts/line_codes.h"
#include "facts/structure_table.h"

namespace {

struct Place {
    QString code;
    int column;
};

// Every (code, column) a line of `structure` can get.
QList<Place> findingsOf(const StructureFacts& structure)
{
    QList<Place> places;
    for (LineCode code : allLineCodes()) {
        const QString text = QLatin1String(lineCodeText(code));
        if (lineCodePlace(code) == CodePlace::WholeLine) {
            places.append({text, 0});
        } else {
            for (int column = 1; column <= structure.columnCount(); ++column)
                places.append({text, column});
        }
    }
    for (const QString& code : structure.duplicates.codes())
        places.append({code, 0});
    if (!structure.duplicates.fixedCode)
        places.append({QString(), 0});  // a key whose text selects no code
    for (const RuleFinding& finding : structure.ruleFindings)
        places.append({QLatin1String(finding.code), finding.column});
    return places;
}

}  // namespace

TEST(Explanations, EveryFindingOfEveryStructureIsExplainedInBothLanguages)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        const QString code = QLatin1String(structure.code);
        for (const Place& place : findingsOf(structure)) {
            for (Language language : {Language::Spanish, Language::English})
                EXPECT_FALSE(explanationOf(place.code, code, place.column, language).isEmpty())
                    << structure.code << " " << place.code.toStdString() << "@" << place.column
                    << (language == Language::Spanish ? " es" : " en");
        }
    }
}

TEST(Explanations, EveryRepeatedKeyCodeIsExplainedForItsStructureOnly)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        const QString code = QLatin1String(structure.code);
        for (const QString& duplicate : structure.duplicates.codes()) {
            SCOPED_TRACE(code.toStdString() + " " + duplicate.toStdString());
            EXPECT_TRUE(isRepeatedKeyFinding(duplicate, code, 0));
            EXPECT_FALSE(isRepeatedKeyFinding(duplicate, code, 1));
            const QString sentence = explanationOf(duplicate, code, 0, Language::English);
            EXPECT_TRUE(sentence.startsWith(QStringLiteral("The record repeats the key (")))
                << sentence.toStdString();
            for (const StructureFacts& other : allStructureFacts()) {
                if (!other.duplicates.codes().contains(duplicate))
                    EXPECT_FALSE(isRepeatedKeyFinding(duplicate, QLatin1String(other.code), 0)) << other.code;
            }
        }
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
        {"periods' duplicate names its pair", "ETR2.19", "011100", 0, "worker type, category 1 and register type 2", true},
        {"establishments' duplicate names its category", "EPF9.3", "012300", 0, "(category 5)", true},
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
