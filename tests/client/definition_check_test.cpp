// The definition check: the demo definitions pass, and each kind of
// mistake that the service would silently ignore or misread is reported at
// its place.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "input/definition_check.h"
#include "facts/structure_table.h"

namespace {

// Builds a definition from the demo JSON file named after a structure code and adds a "path"
// entry, so each case below starts from a full demo definition and changes one thing.
QJsonObject demoDefinition(const QString& code)
{
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/demo/definitions/") + code + QStringLiteral(".json"));
    file.open(QIODevice::ReadOnly);
    QJsonObject definition = QJsonDocument::fromJson(file.readAll()).object();
    definition.insert(QStringLiteral("path"), QStringLiteral("/home/clerk/planilla.txt"));
    return definition;
}

// The demo catalogue's groups and its eight patterns.
CatalogueFacts demoCatalogue()
{
    // The last test passes default-constructed facts instead, and there an unknown group and a
    // pattern out of range go unreported.
    CatalogueFacts facts;
    facts.read = true;
    // Eight patterns is why a pattern number of 9, or one that is no number, is reported with the
    // words "1 to 8".
    facts.patternCount = 8;
    for (const char* group : {"N03", "N04", "D01", "N29", "N28", "N05", "N06", "D02", "N33", "N09", "D03", "D11", "N12",
                              "D04", "D05", "D08", "N25", "N24", "N30", "N10", "N17", "N08", "N32", "N14", "N11", "D06",
                              "D07", "D13", "D14", "OS1"})
        facts.groups.insert(QLatin1String(group));
    return facts;
}

QJsonObject withColumnKey(QJsonObject definition, int column, const QString& key, const QJsonValue& value)
{
    // QJsonArray and QJsonObject are values, so the changed column object must be put back into
    // the array and the array back into the definition; columns are counted from 1, so column 1 is
    // index 0.
    QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    QJsonObject object = columns.at(column - 1).toObject();
    object.insert(key, value);
    columns.replace(column - 1, object);
    definition.insert(QStringLiteral("columnas"), columns);
    return definition;
}

// Takes the definition by value, so the shared good definition is never changed, and nested calls
// apply two edits to one copy.
QJsonObject with(QJsonObject definition, const QString& key, const QJsonValue& value)
{
    definition.insert(key, value);
    return definition;
}

QStringList placesOf(const QList<DefinitionProblem>& problems)
{
    // Keeps the problems in the order they are reported, so comparing with the expected list also
    // checks that order, as in the five-digit code case where "codigo" comes before "funcion".
    QStringList places;
    for (const DefinitionProblem& problem : problems)
        places.append(problem.where);
    return places;
}

}  // namespace

TEST(DefinitionCheck, TheDemoDefinitionsPass)
{
    // Each structure in the table must have a demo file named by its code that yields no problem;
    // on failure the message lists every reported place.
    for (const StructureFacts& structure : allStructureFacts()) {
        const QList<DefinitionProblem> problems =
            checkDefinition(demoDefinition(QLatin1String(structure.code)), demoCatalogue());
        EXPECT_TRUE(problems.isEmpty()) << structure.code << ": " << placesOf(problems).join(QLatin1Char(' ')).toStdString();
    }
}

TEST(DefinitionCheck, EachMistakeIsReportedAtItsPlace)
{
    const QJsonObject good = demoDefinition(QStringLiteral("013000"));
    // The demo 013000 definition has five column objects; dropping the last leaves four while
    // "ncolumnas" still says five, which is reported at "ncolumnas" as "holds 4".
    QJsonArray fourColumns = good.value(QStringLiteral("columnas")).toArray();
    fourColumns.removeLast();
    // A place of "" stands for a problem of the whole definition, as when a 6000-character
    // description makes it too long and the text names the number 6144.
    struct Case {
        const char* name;
        QJsonObject definition;
        QStringList places;
        // Only the first problem's text is searched for these words, so a case with two places
        // takes its words from the first one.
        const char* words;  // in the first problem's text
    } cases[] = {
        {"rule name with a typo", with(good, "funcion", "f01300"), {"funcion"}, "\"f013000\""},
        {"rule of another structure", with(good, "funcion", "f010400"), {"funcion"}, "another structure"},
        {"no rule", with(good, "funcion", ""), {"funcion"}, "store no record"},
        {"column count as a text", with(good, "ncolumnas", "5"), {"ncolumnas"}, "a number without quotes"},
        {"column count against the objects", with(good, "columnas", fourColumns), {"ncolumnas"}, "holds 4"},
        {"structure code of five digits", with(with(good, "codigo", "01300"), "funcion", "f01300"),
         {"codigo", "funcion"}, "not one of the structures: 010400"},
        {"unknown key", with(good, "descripción", "x"), {"descripción"}, "unknown key"},
        {"required as a text", withColumnKey(good, 1, "ob", "true"), {"columnas[1].ob"}, "true or false"},
        {"unknown column rule", withColumnKey(good, 2, "fu", "fcFech"), {"columnas[2].fu"}, "fcFecha"},
        {"pattern outside the list", withColumnKey(good, 3, "pt", "9"), {"columnas[3].pt"}, "1 to 8"},
        {"pattern that is no number", withColumnKey(good, 3, "pt", "x"), {"columnas[3].pt"}, "1 to 8"},
        {"group the catalogue lacks", withColumnKey(good, 4, "pr", "N99"), {"columnas[4].pr"}, "\"N99\""},
        {"falling range", withColumnKey(good, 5, "lo", "9-3"), {"columnas[5].lo"}, "909"},
        {"length text with a letter", withColumnKey(good, 5, "lo", "&2x"), {"columnas[5].lo"}, "909"},
        {"too long for one request", with(good, "descripcion", QString(6000, QLatin1Char('x'))), {""}, "6144"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DefinitionProblem> problems = checkDefinition(c.definition, demoCatalogue());
        EXPECT_EQ(placesOf(problems), c.places);
        // When nothing is reported, the place comparison above has already failed, and first() is
        // not called on an empty list.
        if (!problems.isEmpty()) {
            EXPECT_TRUE(problems.first().text.contains(QString::fromUtf8(c.words)))
                << problems.first().text.toStdString();
        }
    }
}

TEST(DefinitionCheck, WithoutACatalogueGroupsAndPatternsAreLeftAlone)
{
    QJsonObject definition = withColumnKey(demoDefinition(QStringLiteral("013000")), 4, QStringLiteral("pr"), QStringLiteral("N99"));
    definition = withColumnKey(definition, 3, QStringLiteral("pt"), QStringLiteral("9"));
    // With default facts, the unknown group N99 on column 4 and pattern 9 on column 3 both pass,
    // unlike in the cases above.
    EXPECT_TRUE(checkDefinition(definition, CatalogueFacts()).isEmpty());
}
