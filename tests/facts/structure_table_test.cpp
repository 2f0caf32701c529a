// The facts table of the structures: what the client's database, the demo
// definitions and the key index expect of it, and a table a person can read
// (every column named, in both languages).

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "facts/structure_table.h"
#include "support/qt_printers.h"
#include "support/test_db.h"

namespace {

// The columns of `table` in the demo schema, in their order, "id" left out.
QStringList schemaColumns(QSqlDatabase& db, const QString& table)
{
    QStringList columns;
    // The record lists the table's fields in schema order. A table the database lacks gives an
    // empty record, and so an empty list.
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i) {
        // "id" is left out because storedColumns does not include it.
        if (record.fieldName(i) != QLatin1String("id"))
            columns.append(record.fieldName(i));
    }
    return columns;
}

TEST(StructureTable, StoredColumnsAreTheResultTablesOfTheDemoSchema)
{
    // Each structure's storedColumns must equal, in order, the columns of its result table in the
    // installed database.
    TestInstall install(false);
    QSqlDatabase db = install.connection();
    for (const StructureFacts& structure : allStructureFacts()) {
        SCOPED_TRACE(structure.code);
        EXPECT_EQ(structure.storedColumns, schemaColumns(db, QLatin1String(structure.resultTable)));
    }
}

TEST(StructureTable, NamesFollowTheStructureCode)
{
    QSet<QString> codes;
    for (const StructureFacts& structure : allStructureFacts()) {
        const QString code = QLatin1String(structure.code);
        SCOPED_TRACE(structure.code);
        EXPECT_EQ(code.size(), 6);
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        // Every name is derived from the six-digit code. For example, "010400" gives rule name
        // "f010400", and mid(2, 2) = "04" becomes 4, giving "testructura_4".
        EXPECT_EQ(QLatin1String(structure.ruleName), QLatin1Char('f') + code);
        // The code's two middle digits without a leading zero.
        EXPECT_EQ(QLatin1String(structure.resultTable),
                  QStringLiteral("testructura_") + QString::number(code.mid(2, 2).toInt()));
        // Lookups must return the same table entry, compared by pointer, and not merely an equal
        // copy.
        EXPECT_EQ(structureFactsByCode(code), &structure);
        EXPECT_EQ(structureFactsByRuleName(QLatin1String(structure.ruleName)), &structure);
        EXPECT_EQ(resultTableOf(code), QLatin1String(structure.resultTable));
    }
    EXPECT_EQ(structureFactsByCode(QStringLiteral("999999")), nullptr);
    // Rule names are case-sensitive: "f010400" belongs to a structure, but the uppercase form does
    // not.
    EXPECT_EQ(structureFactsByRuleName(QStringLiteral("F010400")), nullptr);
    EXPECT_EQ(resultTableOf(QStringLiteral("999999")), QString());
}

// A stored row: the process number, the line's fields, the line number.
TEST(StructureTable, StoredRowsHoldTheProcessNumberTheFieldsAndTheLineNumber)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        SCOPED_TRACE(structure.code);
        const QStringList& stored = structure.storedColumns;
        // The stored columns run from num_proceso at index 0, through the line's fields at indexes
        // 1 to columnCount, to numero_linea at columnCount + 1. With 41 columns, numero_linea sits
        // at index 42 and at least 43 entries are needed.
        ASSERT_GE(stored.size(), structure.columnCount() + 2);
        EXPECT_EQ(stored.first(), QStringLiteral("num_proceso"));
        EXPECT_EQ(stored.mid(1, 3), QStringList({"cod_tip_doc_ide", "num_doc_ide", "cod_pais"}));
        EXPECT_EQ(stored.at(structure.columnCount() + 1), QStringLiteral("numero_linea"));
    }
}

TEST(StructureTable, EveryColumnHasItsOwnNameInBothLanguages)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        SCOPED_TRACE(structure.code);
        EXPECT_FALSE(structure.records.spanish.isEmpty() || structure.records.english.isEmpty());
        QSet<QString> spanish;
        QSet<QString> english;
        // Column names are 1-based, so index 0 and columnCount + 1 give nullptr. Blankness is
        // judged after trimming, but uniqueness is judged on the exact text, separately for each
        // language.
        for (int c = 1; c <= structure.columnCount(); ++c) {
            const Words* name = structure.columnName(c);
            ASSERT_NE(name, nullptr);
            EXPECT_FALSE(name->spanish.trimmed().isEmpty() || name->english.trimmed().isEmpty()) << c;
            EXPECT_FALSE(spanish.contains(name->spanish)) << name->spanish.toStdString();
            EXPECT_FALSE(english.contains(name->english)) << name->english.toStdString();
            spanish.insert(name->spanish);
            english.insert(name->english);
        }
        EXPECT_EQ(structure.columnName(0), nullptr);
        EXPECT_EQ(structure.columnName(structure.columnCount() + 1), nullptr);
    }
}

TEST(StructureTable, RuleFindingsLieOnTheStructuresColumnsAndAreDeclaredOnce)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        SCOPED_TRACE(structure.code);
        QSet<QPair<QString, int>> seen;
        for (const RuleFinding& finding : structure.ruleFindings) {
            const QPair<QString, int> pair(QLatin1String(finding.code), finding.column);
            EXPECT_FALSE(pair.first.isEmpty());
            // A finding's column may be 0 or any column from 1 to columnCount. Each (code, column)
            // pair is declared once, and ruleMayReport must agree with it.
            EXPECT_TRUE(finding.column >= 0 && finding.column <= structure.columnCount()) << finding.code;
            EXPECT_FALSE(seen.contains(pair)) << finding.code << "@" << finding.column;
            seen.insert(pair);
            EXPECT_TRUE(structure.ruleMayReport(pair.first, pair.second));
        }
        // No structure declares EPE1.1 on column 2.
        EXPECT_FALSE(structure.ruleMayReport(QStringLiteral("EPE1.1"), 2));
    }
}

// Every demo definition describes lines of its structure's column count.
TEST(StructureTable, ColumnCountsAreThoseOfTheDemoDefinitions)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        SCOPED_TRACE(structure.code);
        // Reads the structure's demo definition from the source tree under demo/definitions, in a
        // file named after the code.
        const QJsonObject definition =
            QJsonDocument::fromJson(sourceFile(QStringLiteral("demo/definitions/%1.json").arg(QLatin1String(structure.code))).toUtf8())
                .object();
        EXPECT_EQ(definition.value(QStringLiteral("ncolumnas")).toInt(), structure.columnCount());
        EXPECT_EQ(definition.value(QStringLiteral("funcion")).toString(), QLatin1String(structure.ruleName));
        EXPECT_TRUE(structureCodesWithColumns(structure.columnCount()).contains(QLatin1String(structure.code)));
    }
    // Among all structures, only 010400 has 41 columns, and none has 40.
    EXPECT_EQ(structureCodesWithColumns(41), QStringList{QStringLiteral("010400")});
    EXPECT_TRUE(structureCodesWithColumns(40).isEmpty());
}

TEST(StructureTable, RepeatedKeysHaveAFixedCodeOrCodesByKeyText)
{
    for (const StructureFacts& structure : allStructureFacts()) {
        SCOPED_TRACE(structure.code);
        const DuplicateCodes& duplicates = structure.duplicates;
        // Exactly one of the two ways is set: either a fixed code or a list of codes looked up by
        // key text.
        EXPECT_NE(duplicates.fixedCode == nullptr, duplicates.byKeyText.isEmpty());
        for (const DuplicateCodes::ByText& entry : duplicates.byKeyText)
            EXPECT_FALSE(entry.record.spanish.isEmpty() || entry.record.english.isEmpty()) << entry.code;
        EXPECT_FALSE(duplicates.codes().isEmpty());
        EXPECT_FALSE(duplicates.codes().contains(QString()));
    }
}

// Each case builds a DuplicateCodes in place from a fixed code and its by-text entries, given as
// text, code and record.
struct CodeForCase {
    const char* name;
    DuplicateCodes codes;
    const char* key;
    const char* expected;
};

// The entries' record texts play no part in codeFor, so they are left empty.
const Words kNoWords;

// A fixed code wins for any key, even an empty one. Otherwise the entries are tried in list order,
// and an entry counts only if the first occurrence of its text in the key comes after position 0.
// "01-5-4-" finds "-4-" at 4 and gives A, even though "-5-" comes earlier in the key. "-4--4-"
// finds "-4-" first at 0, so it gives "" despite the later occurrence.
const CodeForCase kCodeForCases[] = {
    {"FixedCodeWhateverTheKey", {"EPE1.12", {{"-1-", "X", kNoWords}}}, "01-1-", "EPE1.12"},
    {"FixedCodeForAnEmptyKey", {"EPE1.12", {}}, "", "EPE1.12"},
    {"FirstTextFoundDecides", {nullptr, {{"-4-", "A", kNoWords}, {"-5-", "B", kNoWords}}}, "01-5-4-", "A"},
    {"LaterTextWhenTheFirstIsMissing", {nullptr, {{"-4-", "A", kNoWords}, {"-5-", "B", kNoWords}}}, "01-5-", "B"},
    {"TextAtTheKeysStartCountsAsNotFound", {nullptr, {{"-4-", "A", kNoWords}}}, "-4-01", ""},
    {"OnlyTheFirstOccurrenceCounts", {nullptr, {{"-4-", "A", kNoWords}}}, "-4--4-", ""},
    {"NoTextFound", {nullptr, {{"-4-", "A", kNoWords}}}, "01-6-", ""},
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

}  // namespace
