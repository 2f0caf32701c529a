// The explanation table against the facts that the service and the client
// share: every finding that a structure can get, from the line checks, the
// key index or its rule, has a sentence of its own in both languages that
// names its column, no entry stands for a place the service cannot report,
// and a code that means different things in different places gets the
// sentence of its place.

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "words/explanations.h"
#include "facts/line_codes.h"
#include "facts/structure_table.h"

namespace {

// A finding's code with its column, where 0 stands for the whole line.
struct Place {
    QString code;
    int column;
};

// Every (code, column) a line of `structure` can get.
QList<Place> findingsOf(const StructureFacts& structure)
{
    // Line codes tied to a column produce one place per column from 1 to columnCount, so a
    // five-column structure gives five places for each such code.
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
    // Repeated-key findings are placed on column 0; when the structure's key has no fixed code an
    // empty code is added too, which is why the empty code gets its own sentence check further
    // down.
    for (const QString& code : structure.duplicates.codes())
        places.append({code, 0});
    if (!structure.duplicates.fixedCode)
        places.append({QString(), 0});  // a key whose text selects no code
    // Rule findings keep the column their rule names.
    for (const RuleFinding& finding : structure.ruleFindings)
        places.append({QLatin1String(finding.code), finding.column});
    return places;
}

bool isColumnCheckCode(const QString& code)
{
    // Only line codes placed on a checked column count; whole-line codes and codes that come from
    // duplicates or rules return false.
    for (LineCode line : allLineCodes()) {
        if (code == QLatin1String(lineCodeText(line)) && lineCodePlace(line) == CodePlace::CheckedColumn)
            return true;
    }
    return false;
}

// The structures an entry is written for.
QList<const StructureFacts*> structuresOf(const FindingText& entry)
{
    QList<const StructureFacts*> structures;
    // Entries list their structures as codes separated by blanks; an empty list means every
    // structure in the table.
    const QStringList codes = QString::fromLatin1(entry.structures).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const StructureFacts& structure : allStructureFacts()) {
        if (codes.isEmpty() || codes.contains(QLatin1String(structure.code)))
            structures.append(&structure);
    }
    return structures;
}

// Both languages are checked in each loop that uses this array.
const Language kLanguages[] = {Language::Spanish, Language::English};

}  // namespace

TEST(Explanations, EveryFindingOfEveryStructureHasASentenceNamingItsColumnInBothLanguages)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        const QString code = QLatin1String(structure.code);
        for (const Place& place : findingsOf(structure)) {
            for (Language language : kLanguages) {
                SCOPED_TRACE(std::string(structure.code) + " " + place.code.toStdString() + "@"
                             + std::to_string(place.column) + (language == Language::Spanish ? " es" : " en"));
                const QString sentence = explanationOf(place.code, code, place.column, language);
                EXPECT_FALSE(sentence.isEmpty());
                // The column's name must appear as it is said in that language, and a remaining
                // "{" would show a column mark left unreplaced.
                if (place.column > 0) {
                    EXPECT_TRUE(sentence.contains(inLanguage(*structure.columnName(place.column), language)))
                        << sentence.toStdString();
                }
                EXPECT_FALSE(sentence.contains(QLatin1Char('{'))) << sentence.toStdString();
            }
        }
    }
}

TEST(Explanations, ARuleFindingGetsAnEntryWrittenForItsColumn)
{
    // Only the checks of every column against its definition have one
    // sentence for any column; every other code has entries for the columns
    // where it means what they say.
    for (const StructureFacts& structure : allStructureFacts()) {
        for (const Place& place : findingsOf(structure)) {
            // Repeated-key findings are left out here; the case table below checks them by name.
            if (isRepeatedKeyFinding(place.code, QLatin1String(structure.code), place.column))
                continue;
            const FindingText* entry = findingTextOf(place.code, QLatin1String(structure.code), place.column);
            ASSERT_NE(entry, nullptr) << structure.code << " " << place.code.toStdString() << "@" << place.column;
            // Column-check codes may have one entry for any column; every other code's entry must
            // list the column it is reported on.
            if (!isColumnCheckCode(place.code)) {
                EXPECT_TRUE(entry->columns.contains(place.column))
                    << structure.code << " " << place.code.toStdString() << "@" << place.column;
            }
        }
    }
}

TEST(Explanations, NoEntryStandsForAPlaceTheServiceCannotReport)
{
    // The opposite direction: each entry must name at least one existing structure, and each of
    // its columns must be one where every such structure can report its code.
    for (const FindingText& entry : allFindingTexts()) {
        const QList<const StructureFacts*> structures = structuresOf(entry);
        EXPECT_FALSE(structures.isEmpty()) << entry.code << " names no structure: " << entry.structures;
        // kAnyColumn is allowed only on column-check codes, and such an entry skips the per-column
        // search.
        if (entry.columns.contains(kAnyColumn)) {
            EXPECT_TRUE(isColumnCheckCode(QLatin1String(entry.code))) << entry.code << " is written for any column";
            continue;
        }
        for (const StructureFacts* structure : structures) {
            for (int column : entry.columns) {
                bool reported = false;
                // findingsOf is rebuilt for every column of every structure; "reported" stays true
                // once any place matches.
                for (const Place& place : findingsOf(*structure))
                    reported = reported || (place.code == QLatin1String(entry.code) && place.column == column);
                EXPECT_TRUE(reported) << structure->code << " never reports " << entry.code << " on column " << column;
            }
        }
    }
}

TEST(Explanations, TheCodeListsOfTheTableAreListsOfTheDemoCatalogue)
{
    QFile catalogue(QStringLiteral(OVANZA_SOURCE_DIR "/demo/catalogue.sql"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    QSet<QString> lists;
    const QString text = QString::fromUtf8(catalogue.readAll());
    // Matches each "('name', 'C'" pair in the SQL text and keeps the quoted name; only these names
    // count as lists.
    static const QRegularExpression declaration(QStringLiteral("\\('(\\w+)', 'C'"));
    for (auto it = declaration.globalMatch(text); it.hasNext();)
        lists.insert(it.next().captured(1));
    for (const FindingText& entry : allFindingTexts()) {
        // expected.group is a C string; an empty one means the entry expects no list and is
        // skipped.
        if (*entry.expected.group) {
            EXPECT_TRUE(lists.contains(QLatin1String(entry.expected.group))) << entry.code << " " << entry.expected.group;
            // A sentence that names a list names the list it expects.
            static const QRegularExpression named(QStringLiteral("list[a]? ([A-Z]+[0-9]+)"));
            for (Language language : kLanguages) {
                const QString sentence = QString::fromUtf8(language == Language::Spanish ? entry.es : entry.en);
                const QRegularExpressionMatch match = named.match(sentence);
                if (match.hasMatch()) {
                    EXPECT_EQ(match.captured(1), QLatin1String(entry.expected.group))
                        << entry.code << " " << sentence.toStdString();
                }
            }
        }
    }
}

TEST(Explanations, ACodeGetsTheSentenceOfItsStructureAndColumn)
{
    // The cases pair one code with different structures and columns: EPE1.1 is a repeated key in
    // 013100 but a document-type finding in 010400, and ETR24.1 is a repeated key in 013000 and
    // has no sentence in 010400.
    struct Case {
        const char* name;
        const char* code;
        const char* structure;
        int column;
        const char* contains;  // in the English sentence
        bool repeatedKey;
    } cases[] = {
        {"013100 uses EPE1.1 for a repeated key", "EPE1.1", "013100", 0, "repeats the key", true},
        {"013100 accepts document type 26", "EPE1.1", "013100", 1, "(here 26 too)", false},
        {"other structures name the document type", "EPE1.1", "010400", 1, "\"document type\" does not hold", false},
        {"special situation is column 19, list D05", "ETR21.1", "010500", 19,
         "\"special situation indicator\" is not in list D05", false},
        {"double taxation agreement is column 22, list N25", "ETR20.1", "010500", 22,
         "\"agreement indicator\" is not in list N25 (agreements to avoid double taxation)", false},
        {"occupational category, list N24", "ETR4.1", "010500", 21, "\"occupational category\" is not in", false},
        {"a pensioner's end reason", "EPN1.8", "011100", 8, "a pensioner's period", false},
        {"both dates missing, on the start date", "EPR1.15", "011100", 6, "Both dates are missing", false},
        {"both dates given, on the end date", "EPR1.15", "011100", 7, "Both dates are given", false},
        {"bank account's minimum", "EPR1.39", "013000", 5, "fewer than 6 characters", false},
        {"length of any other column", "EPR1.39", "013000", 4, "\"bank code\" does not have the length", false},
        {"a street number in capitals", "EPR1.36", "010400", 29, "\"address 2: street number\"", false},
        {"duplicate of bank accounts", "ETR24.1", "013000", 0, "repeats the key", true},
        {"periods' duplicate names its pair", "ETR2.19", "011100", 0, "worker type, category 1 and register type 2", true},
        {"establishments' duplicate names its category", "EPF9.3", "012300", 0, "(category 5)", true},
        {"a duplicate code of one structure is nothing in another", "ETR24.1", "010400", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = explanationOf(QLatin1String(c.code), QLatin1String(c.structure), c.column, Language::English);
        // An empty "contains" means the code must have no English sentence at that place.
        if (*c.contains)
            EXPECT_TRUE(text.contains(QLatin1String(c.contains))) << text.toStdString();
        else
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        EXPECT_EQ(isRepeatedKeyFinding(QLatin1String(c.code), QLatin1String(c.structure), c.column), c.repeatedKey);
    }
    // The free-text code and the uncoded repeated key.
    for (const char* code : {"666", ""})
        EXPECT_FALSE(explanationOf(QLatin1String(code), QStringLiteral("011100"), 0, Language::Spanish).isEmpty());
}

TEST(Explanations, ColumnMarksBecomeTheColumnsNames)
{
    // "{c}" names the finding's column, "{c-1}" and "{c+1}" its neighbours and "{N}" column N; a
    // column the structure lacks is named "column N", a "{" without a known mark stays, and names
    // are quoted with "" in English and « » in Spanish.
    struct Case {
        const char* text;
        int column;
        Language language;
        const char* expected;
    } cases[] = {
        {"{c}", 5, Language::English, "\"account number\""},
        {"{c-1} and {c}", 5, Language::Spanish, "«código del banco» and «número de cuenta»"},
        {"{1}, {c+1}", 4, Language::English, "\"document type\", \"account number\""},
        {"{9}", 1, Language::English, "\"column 9\""},
        {"no marks {here", 1, Language::English, "no marks {here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withColumnNames(QLatin1String(c.text), QStringLiteral("013000"), c.column, c.language),
                  QString::fromUtf8(c.expected))
            << c.text;
    // Column 0 is named as the whole line.
    EXPECT_EQ(columnNameOf(QStringLiteral("013000"), 0, Language::Spanish), QStringLiteral("toda la línea"));
}
