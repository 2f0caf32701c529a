#include <gtest/gtest.h>

#include <QRegularExpression>

#include "structures/descriptors.h"
#include "support/qt_printers.h"

namespace {

struct StructureEntry {
    const char* code;
    const char* ruleName;
    StructureRule rule;
    const char* table;
};

const StructureEntry kEntries[] = {
    {"010400", "f010400", f010400, "testructura_4"},
    {"010500", "f010500", f010500, "testructura_5"},
    {"010600", "f010600", f010600, "testructura_6"},
    {"010900", "f010900", f010900, "testructura_9"},
    {"011000", "f011000", f011000, "testructura_10"},
    {"011100", "f011100", f011100, "testructura_11"},
    {"011700", "f011700", f011700, "testructura_17"},
    {"012300", "f012300", f012300, "testructura_23"},
    {"012900", "f012900", f012900, "testructura_29"},
    {"013000", "f013000", f013000, "testructura_30"},
    {"013100", "f013100", f013100, "testructura_31"},
};

class StructureRegistry : public ::testing::TestWithParam<StructureEntry> {};

TEST_P(StructureRegistry, FindsTheStructureByCodeAndByRuleName)
{
    const StructureEntry& e = GetParam();
    const Structure* byCode = structureByCode(QString::fromLatin1(e.code));
    ASSERT_NE(byCode, nullptr);
    EXPECT_EQ(structureByRuleName(QString::fromLatin1(e.ruleName)), byCode);
    EXPECT_EQ(QLatin1String(byCode->code), QLatin1String(e.code));
    EXPECT_EQ(QLatin1String(byCode->ruleName), QLatin1String(e.ruleName));
    EXPECT_EQ(byCode->rule, e.rule);
    EXPECT_EQ(QLatin1String(byCode->table), QLatin1String(e.table));
    // Every row starts with the process number and the identity; the line
    // number follows the fields (010400 adds the adult flag after it).
    const QStringList& columns = byCode->columns;
    ASSERT_GE(columns.size(), 5);
    EXPECT_EQ(columns.mid(0, 4),
              QStringList({"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais"}));
    EXPECT_TRUE(columns.contains(QStringLiteral("numero_linea")));
}

INSTANTIATE_TEST_SUITE_P(Structures, StructureRegistry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(StructureRegistry, HoldsTheElevenStructuresInCodeOrder)
{
    QStringList codes;
    for (const Structure* structure : allStructures())
        codes.append(QLatin1String(structure->code));
    QStringList expected;
    for (const StructureEntry& e : kEntries)
        expected.append(QLatin1String(e.code));
    EXPECT_EQ(codes, expected);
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

// --- duplicate-key codes ---

struct DuplicateCase {
    const char* code;
    const char* fixedCode;  // nullptr: chosen by the key's text
    QList<DuplicateCodes::ByText> byKeyText;
};

// "text=code" for each entry, in order.
QStringList byTextEntries(const QList<DuplicateCodes::ByText>& entries)
{
    QStringList texts;
    for (const DuplicateCodes::ByText& entry : entries)
        texts.append(QLatin1String(entry.text) + QLatin1Char('=') + QLatin1String(entry.code));
    return texts;
}

const DuplicateCase kDuplicateCases[] = {
    {"010400", "EPE1.12", {}},
    {"010500", "EPR1.10", {}},
    {"010600", "EPR1.11", {}},
    {"010900", "EPR1.12", {}},
    {"011000", "EPR1.13", {}},
    {"011100",
     nullptr,
     {{"-1-1-", "ETR1.14"},
      {"-1-2-", "ETR2.19"},
      {"-1-3-", "ETR15.28"},
      {"-1-4-", "ETR16.23"},
      {"-1-5-", "ETR17.18"},
      {"-2-1-", "EPN1.10"},
      {"-4-1-", "ETE3.10"},
      {"-4-5-", "ETE4.14"},
      {"-5-1-", "EPF10.12"}}},
    {"011700", "ETR11.4", {}},
    {"012300", nullptr, {{"-4-", "ETE2.3"}, {"-5-", "EPF9.3"}}},
    {"012900", "ETR23.11", {}},
    {"013000", "ETR24.1", {}},
    {"013100", "EPE1.1", {}},
};

class StructureDuplicates : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(StructureDuplicates, DescriptorHoldsItsCodes)
{
    const DuplicateCase& c = GetParam();
    const Structure* structure = structureByCode(QString::fromLatin1(c.code));
    ASSERT_NE(structure, nullptr);
    const DuplicateCodes& codes = structure->duplicates;
    if (c.fixedCode) {
        EXPECT_EQ(QLatin1String(codes.fixedCode), QLatin1String(c.fixedCode));
    } else {
        EXPECT_EQ(codes.fixedCode, nullptr);
    }
    EXPECT_EQ(byTextEntries(codes.byKeyText), byTextEntries(c.byKeyText));
}

INSTANTIATE_TEST_SUITE_P(Structures, StructureDuplicates, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& info) { return std::string(info.param.code); });

struct CodeForCase {
    const char* name;
    DuplicateCodes codes;
    const char* key;
    const char* expected;
};

const CodeForCase kCodeForCases[] = {
    {"FixedCodeWhateverTheKey", {"EPE1.12", {{"-1-", "X"}}}, "01-1-", "EPE1.12"},
    {"FixedCodeForAnEmptyKey", {"EPE1.12", {}}, "", "EPE1.12"},
    {"FirstTextFoundDecides", {nullptr, {{"-4-", "A"}, {"-5-", "B"}}}, "01-5-4-", "A"},
    {"LaterTextWhenTheFirstIsMissing", {nullptr, {{"-4-", "A"}, {"-5-", "B"}}}, "01-5-", "B"},
    {"TextAtTheKeysStartCountsAsNotFound", {nullptr, {{"-4-", "A"}}}, "-4-01", ""},
    {"OnlyTheFirstOccurrenceCounts", {nullptr, {{"-4-", "A"}}}, "-4--4-", ""},
    {"NoTextFound", {nullptr, {{"-4-", "A"}}}, "01-6-", ""},
    {"NoCodesAtAll", {nullptr, {}}, "01-4-", ""},
};

class DuplicateCodeFor : public ::testing::TestWithParam<CodeForCase> {};

TEST_P(DuplicateCodeFor, FixedCodeFirstThenTheFirstTextAfterTheKeysStart)
{
    const CodeForCase& c = GetParam();
    EXPECT_EQ(c.codes.codeFor(QString::fromLatin1(c.key)), QLatin1String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, DuplicateCodeFor, ::testing::ValuesIn(kCodeForCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(normalised(kStructure010600.insertStatement()), normalised(engineText));
    EXPECT_EQ(kStructure010600.insertStatement(),
              QStringLiteral("INSERT INTO testructura_6 (num_proceso, cod_tip_doc_ide, num_doc_ide, "
                             "cod_pais, cod_tip_pen, cod_reg_pen, cod_cuspp, cod_tip_pago, "
                             "numero_linea) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

}  // namespace
