#include <gtest/gtest.h>

#include "rules/column_rules.h"
#include "rules/rule_registry.h"
#include "structures/structure_rules.h"

namespace {

struct ColumnLookupCase {
    const char* name;
    QString ruleName;
    ColumnRule expected;
};

const ColumnLookupCase kColumnLookups[] = {
    {"Date", "fcFecha", fcFecha},
    {"Index11", "fIndice11", fIndice11},
    {"Index12", "fIndice12", fIndice12},
    {"Positive", "fcPositivo", fcPositivo},
    {"Empty", "", nullptr},
    {"Null", QString(), nullptr},
    {"Capitals", "FCFECHA", nullptr},
    {"FirstLetterCapital", "FcFecha", nullptr},
    {"TrailingBlank", "fcFecha ", nullptr},
    {"Index13IsNotInTheTable", "fIndice13", nullptr},
    {"StructureRuleName", "f010400", nullptr},
};

class FindColumnRule : public ::testing::TestWithParam<ColumnLookupCase> {};

TEST_P(FindColumnRule, ComparesNamesExactly)
{
    EXPECT_EQ(findColumnRule(GetParam().ruleName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, FindColumnRule, ::testing::ValuesIn(kColumnLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindStructureRule, TableHoldsTheElevenStructuresInCodeOrder)
{
    const QStringList expected = {"f010400", "f010500", "f010600", "f010900",
                                  "f011000", "f011100", "f011700", "f012300",
                                  "f012900", "f013000", "f013100"};
    QStringList names;
    for (const auto& entry : kStructureRules)
        names.append(QString::fromLatin1(entry.name));
    EXPECT_EQ(names, expected);
}

TEST(FindStructureRule, EveryNameFindsItsFunction)
{
    for (const auto& entry : kStructureRules)
        EXPECT_EQ(findStructureRule(QString::fromLatin1(entry.name)), entry.function) << entry.name;
}

TEST(FindStructureRule, UnknownNamesFindNothing)
{
    for (const QString& name : {QString(), QString(""), QString("F010400"), QString("f010400 "),
                                QString("010400"), QString("f999999"), QString("fcFecha")})
        EXPECT_EQ(findStructureRule(name), nullptr) << name.toStdString();
}

TEST(ErrorList, NewListIsEmpty)
{
    const ErrorList errors;
    EXPECT_FALSE(errors.hasErrors());
    EXPECT_FALSE(errors.hasAttributes());
    EXPECT_EQ(errors.count, 0);
}

TEST(ErrorList, FindingsKeepTheirOrderAndForm)
{
    ErrorList errors;
    addError(errors, "EPE1.2", 2, "01", "1234567", "604");
    addDocError(errors, "EPR1.43", "07", " X ", "");
    addTextError(errors, "UNIQUE constraint failed", 0);

    EXPECT_TRUE(errors.hasErrors());
    EXPECT_FALSE(errors.hasAttributes());
    EXPECT_EQ(errors.count, 3);
    const QVariantList expected = {
        QVariantMap{{"cod", "EPE1.2"}, {"col", 2}, {"tipDoc", "01"}, {"numDoc", "1234567"},
                    {"codPais", "604"}},
        QVariantMap{{"cod", "EPR1.43"}, {"col", 0}, {"tipDoc", "07"}, {"numDoc", " X "},
                    {"codPais", ""}},
        QVariantMap{{"cod", 666}, {"des", "UNIQUE constraint failed"}, {"col", 0}},
    };
    EXPECT_EQ(errors.findings, expected);
    // The JSON and SQL layers read the codes by type: text for coded findings.
    EXPECT_EQ(errors.findings.at(0).toMap().value("cod").typeId(), QMetaType::QString);
    EXPECT_EQ(errors.findings.at(2).toMap().value("cod").typeId(), QMetaType::Int);
}

}  // namespace
