// The one list of structures binds every entry of the facts table to a rule,
// and the engine finds a structure by its code and by its rule's name.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "structures/rule_groups.h"
#include "structures/structure.h"
#include "support/demo_catalogue.h"
#include "support/qt_printers.h"

namespace {

TEST(StructureRegistry, BindsEveryFactsEntryOnceInItsOrder)
{
    const QList<StructureFacts>& table = allStructureFacts();
    const QList<Structure>& structures = allStructures();
    ASSERT_EQ(structures.size(), table.size());
    std::set<StructureRule> rules;
    for (qsizetype i = 0; i < table.size(); ++i) {
        EXPECT_EQ(structures.at(i).facts, &table.at(i)) << table.at(i).code;
        EXPECT_NE(structures.at(i).rule, nullptr) << table.at(i).code;
        rules.insert(structures.at(i).rule);
    }
    EXPECT_EQ(rules.size(), size_t(table.size())) << "two structures share a rule";
}

// A group name the catalogue does not know resolves to a group that refuses
// every value; the demo catalogue holds every group the rules name.
TEST(StructureRegistry, EveryGroupTheRulesNameIsInTheDemoCatalogue)
{
    const RuleGroups groups(demoCatalogue());
    for (int g = 0; g < int(RuleGroup::Unnamed); ++g)
        EXPECT_FALSE(groups[RuleGroup(g)].isEmpty()) << "group " << g;
    EXPECT_TRUE(groups[RuleGroup::Unnamed].isEmpty());
}

TEST(StructureRegistry, FindsEachStructureByCodeAndByRuleName)
{
    for (const Structure& structure : allStructures()) {
        SCOPED_TRACE(structure.facts->code);
        EXPECT_EQ(structureByCode(QLatin1String(structure.facts->code)), &structure);
        EXPECT_EQ(structureByRuleName(QLatin1String(structure.facts->ruleName)), &structure);
    }
}

TEST(StructureRegistry, UnknownNamesAndCodesFindNothing)
{
    for (const QString& name : {QString(), QString(""), QString("F010400"), QString("f010400 "),
                                QString("010400"), QString("f999999"), QString("fcFecha")})
        EXPECT_EQ(structureByRuleName(name), nullptr) << name.toStdString();
    for (const QString& code : {QString(), QString(""), QString("10400"), QString(" 010400"),
                                QString("f010400"), QString("999999")})
        EXPECT_EQ(structureByCode(code), nullptr) << code.toStdString();
}

// The statement as the engine prepared it for 010600, blanks and
// placeholders aside.
TEST(StructureInsertStatement, MatchesTheEnginesStatement)
{
    const QString engineText = QStringLiteral(
        "INSERT INTO testructura_6 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , "
        "cod_tip_pen , cod_reg_pen , cod_cuspp , cod_tip_pago, numero_linea) VALUES (?, ?, ?, ?, "
        "?, ?, ?, ?, ?)");
    const auto normalised = [](QString text) {
        text.replace(QRegularExpression(QStringLiteral(":param\\d+")), QStringLiteral("?"));
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    const Structure* pensioners = structureByCode(QStringLiteral("010600"));
    ASSERT_NE(pensioners, nullptr);
    EXPECT_EQ(normalised(pensioners->insertStatement()), normalised(engineText));
    EXPECT_EQ(pensioners->insertStatement(2),
              QStringLiteral("INSERT INTO testructura_6 (num_proceso, cod_tip_doc_ide, num_doc_ide, "
                             "cod_pais, cod_tip_pen, cod_reg_pen, cod_cuspp, cod_tip_pago, "
                             "numero_linea) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

}  // namespace
