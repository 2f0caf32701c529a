// layout CODE: each column of a structure with its name in the user's
// language, its length in words, whether it is required, its code list
// with the catalogue's name and its pattern in words; the same as JSON.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "cli/options.h"
#include "input/definition.h"
#include "render/layout_view.h"
#include "report/structure_layout.h"

namespace {

// Tests of the structure layout report. A demo definition is loaded with loadDefinition and
// combined with a small hand-built CatalogueTexts by structureLayout, in English or Spanish. The
// tests check each column's number, translated name, length in words, required flag, pattern and
// code list, then the text from layoutText and the JSON from layoutJson. A last test checks how
// parseOptions reads "--json" after the layout command. The catalogue helper builds a new
// CatalogueTexts on each call, so no layout shares one with another.
QJsonObject demoDefinitionOf(const QString& code)
{
    const LoadedDefinition loaded
        = loadDefinition(demoDefinitionPath(QStringLiteral(OVANZA_SOURCE_DIR "/demo"), code));
    // EXPECT rather than ASSERT, because ASSERT only works in a function returning void. A failed
    // load is reported with its error, and the test goes on with whatever object came back.
    EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    return loaded.object;
}

CatalogueTexts catalogue()
{
    CatalogueTexts texts;
    texts.read = true;
    // Only two patterns and one code list are given. The first test expects column 1 to take
    // "[0-9]+" from here, and the second expects only group D03 to get a name.
    texts.patterns = {QStringLiteral("[0-9]+"), QStringLiteral("[A-Za-z0-9]+")};
    texts.lists.insert(QStringLiteral("D03"), CodeList{QStringLiteral("Tipo de trabajador"), {}});
    return texts;
}

TEST(StructureLayout, EachColumnSaysItsNameLengthRequirementListAndPattern)
{
    // Structure 010400 is expected to have 41 columns, and column 6 is required while column 5 is
    // not.
    const QJsonObject definition = demoDefinitionOf(QStringLiteral("010400"));
    const struct {
        Language language;
        const char* fifthName;  // the column a user took for the first surname
        const char* fifthLength;
        const char* firstPattern;
    } cases[] = {
        {Language::English, "second surname (mother's)", "up to 40 characters", "digits only"},
        {Language::Spanish, "apellido materno", "hasta 40 caracteres", "solo dígitos"},
    };
    // The same definition and catalogue are laid out once per language. The numbers, flags and
    // pattern must stay the same, and only the words change.
    for (const auto& c : cases) {
        const StructureLayout layout = structureLayout(QStringLiteral("010400"), definition, catalogue(), c.language);
        ASSERT_EQ(layout.columns.size(), 41);
        // Column numbers count from 1 and the list counts from 0, so the fifth column is at index
        // 4 and has number 5.
        const LayoutColumn& fifth = layout.columns[4];
        EXPECT_EQ(fifth.number, 5);
        EXPECT_EQ(fifth.name, QString::fromUtf8(c.fifthName));
        EXPECT_EQ(fifth.lengthWords, QString::fromUtf8(c.fifthLength));
        EXPECT_FALSE(fifth.required);
        EXPECT_TRUE(layout.columns[5].required);
        EXPECT_EQ(layout.columns[0].pattern, QStringLiteral("[0-9]+"));
        EXPECT_EQ(layout.columns[0].patternWords, QString::fromUtf8(c.firstPattern));
        // The plain-text form must carry the name in the chosen language, not only the struct.
        EXPECT_TRUE(layoutText(layout).contains(QString::fromUtf8(c.fifthName)));
    }
}

TEST(StructureLayout, ACodeListCarriesTheCatalogueNameAndTheJsonKeepsItsKeys)
{
    const QJsonObject definition = demoDefinitionOf(QStringLiteral("010500"));
    const StructureLayout layout = structureLayout(QStringLiteral("010500"), definition, catalogue(), Language::English);
    // The raw "columnas" array is read again so that each column's code list can be compared with
    // the definition's own "pr" entry.
    const QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    int withList = 0;
    for (const LayoutColumn& column : layout.columns) {
        // The number is turned back into an array index: column 3 reads columnas[2]. An empty "pr"
        // means the column has no code list.
        const QString group = columns.at(column.number - 1).toObject().value(QStringLiteral("pr")).toString();
        EXPECT_EQ(column.codeList, group);
        // Only D03 is named in the catalogue, so every other group must come out with an empty
        // name.
        EXPECT_EQ(column.codeListName, group == QLatin1String("D03") ? QStringLiteral("Tipo de trabajador") : QString());
        withList += group.isEmpty() ? 0 : 1;
    }
    // Makes sure at least one column has a list, so the checks above are not passed by an empty
    // loop.
    EXPECT_GT(withList, 0);
    const QJsonObject json = QJsonDocument::fromJson(layoutJson(layout)).object();
    EXPECT_EQ(json.value(QStringLiteral("structure")).toString(), QStringLiteral("010500"));
    const QJsonArray shown = json.value(QStringLiteral("columns")).toArray();
    ASSERT_EQ(shown.size(), layout.columns.size());
    // All nine keys are checked, but only on the first exported column.
    for (const char* key : {"number", "name", "length", "lengthInWords", "required", "codeList", "codeListName",
                            "pattern", "patternInWords"})
        EXPECT_TRUE(shown.at(0).toObject().contains(QLatin1String(key))) << key;
    // Without the catalogue the list is named by its group alone.
    const StructureLayout bare = structureLayout(QStringLiteral("010500"), definition, CatalogueTexts(), Language::English);
    // With a default CatalogueTexts there are no pattern texts, so column 1's pattern comes out
    // empty.
    EXPECT_TRUE(bare.columns[0].pattern.isEmpty());
}

}  // namespace

namespace {

// The four cases cover "--json" as the last argument, "--json" followed by another option,
// "--json" followed by a file name, and no "--json". The first two must mean "-", the third keeps
// the name, and the fourth leaves jsonFile empty.
TEST(StructureLayout, ABareJsonAfterLayoutMeansTheStandardOutput)
{
    const struct {
        QStringList arguments;
        const char* jsonFile;
    } cases[] = {
        {{"layout", "010400", "--json"}, "-"},
        {{"--lang", "es", "layout", "010400", "--json", "--install", "/x"}, "-"},
        {{"layout", "010400", "--json", "columns.json"}, "columns.json"},
        {{"layout", "010400"}, ""},
    };
    for (const auto& c : cases) {
        // The default OptionSources gives parseOptions only the arguments to work from.
        const ClientOptions options = parseOptions(c.arguments, OptionSources());
        EXPECT_TRUE(options.error.isEmpty()) << options.error.toStdString();
        EXPECT_EQ(options.jsonFile, QLatin1String(c.jsonFile)) << c.arguments.join(' ').toStdString();
    }
    // validate keeps --json FILE: a bare one is a usage error.
    EXPECT_FALSE(parseOptions({"validate", "layout", "--structure", "010400", "--json"}, OptionSources()).error.isEmpty());
}

}  // namespace
