// The service's summary entries said for a person: an accumulated column's
// total named by its column, a zero total and an empty "cod_hash" left out;
// and why a run
// without a structure rule stored nothing.

#include <QJsonArray>
#include <gtest/gtest.h>

#include "words/summary_words.h"
#include "support/qt_printers.h"

// Tests readableSummary and nothingStoredText. readableSummary turns the service's summary
// entries, each a name and a value, into lines a person can read. nothingStoredText says why a run
// stored no record. The definition built here marks only columns 16 and 20 as accumulated ("ac").
// Entries with a blank name are matched to those columns in order, and the expected texts use the
// client's own column names for structure 010500 in English and Spanish.
TEST(SummaryWords, TotalsAreNamedByTheirColumnsAndZeroTotalsAndAnEmptyHashAreLeftOut)
{
    QJsonArray columns;
    // There are 23 columns and only 16 and 20 are accumulated. Blank entries therefore take column
    // 16, then column 20, and a third has no column left, as the case expecting "\"\": 3" shows.
    for (int c = 1; c <= 23; ++c)
        columns.append(QJsonObject{{QStringLiteral("ac"), c == 16 || c == 20}});
    const QJsonObject definition{{QStringLiteral("columnas"), columns}};
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> entries;
        QStringList expected;
    } cases[] = {
        {"two totals and an empty hash",
         {{" ", "3.250"}, {" ", "12.500"}, {"cod_hash", ""}},
         {"total of column 16 \"pay amount\": 3.250", "total of column 20 \"payment type\": 12.500"}},
        {"a zero total is left out, the next total keeps its column",
         {{" ", "0.000"}, {" ", "12.500"}},
         {"total of column 20 \"payment type\": 12.500"}},
        {"a hash with a value", {{"cod_hash", "ab12"}}, {"check code (cod_hash): ab12"}},
        {"an attribute of its own", {{"importe", "3.500"}}, {"importe: 3.500"}},
        {"a blank attribute beyond the accumulated columns", {{" ", "1"}, {" ", "2"}, {" ", "3"}},
         {"total of column 16 \"pay amount\": 1", "total of column 20 \"payment type\": 2", "\"\": 3"}},
        {"nothing", {}, {}},
    };
    // The case name is printed with any mismatch, so a failure shows which entry list broke.
    for (const Case& c : cases)
        EXPECT_EQ(readableSummary(c.entries, definition, QStringLiteral("010500"), Language::English), c.expected) << c.name;
    // The Spanish form quotes the column name with « and » instead of straight quotes.
    EXPECT_EQ(readableSummary({{" ", "1500.000"}}, definition, QStringLiteral("010500"), Language::Spanish),
              QStringList{QString::fromUtf8("total de la columna 16 «monto de la remuneración»: 1500.000")});
}

TEST(SummaryWords, NothingStoredSaysWhyAndWhatToGive)
{
    // The function given, "f01300", is not "f" followed by the structure code. The text proposes
    // "f013000", which is "f" with 013000 appended.
    EXPECT_EQ(nothingStoredText(QStringLiteral("f01300"), QStringLiteral("013000"), Language::English),
              QStringLiteral("No record was stored: \"f01300\" is no structure rule, so the service only checked the "
                             "lines column by column. Give \"f013000\" in \"funcion\"."));
    // With no function name the Spanish text opens in another way, saying what the definition does
    // not name.
    EXPECT_TRUE(nothingStoredText(QString(), QStringLiteral("999999"), Language::Spanish)
                    .startsWith(QString::fromUtf8("No se guardó ningún registro: la definición no nombra")));
}
