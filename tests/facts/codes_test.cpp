// The codes and texts that the service writes and ovanza-client reads back:
// set-up codes, line codes, column rules and the employer's texts.

#include <QSet>
#include <gtest/gtest.h>

#include "facts/column_rule_facts.h"
#include "facts/employer.h"
#include "facts/installation.h"
#include "facts/line_codes.h"
#include "facts/setup_codes.h"
#include "support/qt_printers.h"

namespace {

// Each set-up code must round-trip in both directions: the code gives its text, and the text gives
// back the very same table entry, compared by pointer. Each code must also carry a meaning in both
// languages.
TEST(SetupCodes, AreNineHundredToNineHundredNineWithoutNineHundredTwo)
{
    QStringList texts;
    for (const SetupCodeFacts& entry : allSetupCodes()) {
        texts.append(QLatin1String(entry.text));
        EXPECT_EQ(setupCodeText(entry.code), QLatin1String(entry.text));
        EXPECT_EQ(setupCodeWithText(QLatin1String(entry.text)), &entry);
        EXPECT_FALSE(entry.meaning.spanish.isEmpty() || entry.meaning.english.isEmpty()) << entry.text;
    }
    // The comparison is of ordered lists, so this is also the table's order, with 902 absent.
    EXPECT_EQ(texts, QStringList({"900", "901", "903", "904", "905", "906", "907", "908", "909"}));
    // Lookup by text is exact. The empty text, the absent 902, a prefix, a longer text and a
    // leading blank all find nothing.
    for (const char* other : {"", "902", "90", "9000", " 900"})
        EXPECT_EQ(setupCodeWithText(QLatin1String(other)), nullptr) << other;
}

// Two passes over allLineCodes. The first requires every text to be non-empty and unseen in the
// set. The second collects, in table order, the codes placed on the checked column.
TEST(LineCodes, AreDistinctAndOnlyTheColumnChecksNameTheirColumn)
{
    QSet<QString> texts;
    for (LineCode code : allLineCodes()) {
        const QString text = QLatin1String(lineCodeText(code));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        texts.insert(text);
    }
    QStringList onTheColumn;
    for (LineCode code : allLineCodes()) {
        if (lineCodePlace(code) == CodePlace::CheckedColumn)
            onTheColumn.append(QLatin1String(lineCodeText(code)));
    }
    // The list comparison is order-sensitive, so 38 and 39 come before 36 and 37 because that is
    // how they are listed.
    EXPECT_EQ(onTheColumn, QStringList({"EPR1.38", "EPR1.39", "EPR1.36", "EPR1.37"}));
}

TEST(ColumnRules, NamesAreExactAndEachReportingRuleOwnsItsCode)
{
    struct Case {
        const char* name;
        ColumnRuleKind kind;
        const char* reports;  // the code on column 0, "" for none
        ColumnDefault columnDefault;
    } cases[] = {
        {"fcFecha", ColumnRuleKind::DateCheck, "EPR1.43", ColumnDefault::None},
        {"fIndice11", ColumnRuleKind::DateDefault, "", ColumnDefault::EmptyDateAs1900},
        {"fIndice12", ColumnRuleKind::CountryDefault, "", ColumnDefault::EmptyCountryAsPeru},
        {"fcPositivo", ColumnRuleKind::NonNegativeCheck, "EPR1.40", ColumnDefault::None},
        {"fIndice13", ColumnRuleKind::ZeroCodeDefault, "", ColumnDefault::AlwaysZeroCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnRuleFacts* rule = columnRuleNamed(QLatin1String(c.name));
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->kind, c.kind);
        EXPECT_EQ(rule->columnDefault, c.columnDefault);
        // A rule without a finding compares as "". This lets a case's reports text both say
        // whether the rule reports and which code it reports.
        EXPECT_EQ(rule->finding ? QLatin1String(lineCodeText(*rule->finding)) : QLatin1String(""),
                  QLatin1String(c.reports));
        // The reverse lookup is only checked for reporting rules, and it must return the same
        // entry that the name lookup found.
        if (*c.reports) {
            EXPECT_EQ(columnRuleReporting(QLatin1String(c.reports)), rule);
        }
    }
    // Only "fIndice13" has no function to run.
    EXPECT_FALSE(columnRuleNamed(QStringLiteral("fIndice13"))->hasFunction);
    // Names are case-sensitive and not trimmed. Neither "fIndice14" nor "f010400" is a column
    // rule.
    for (const char* other : {"", "FCFECHA", "fcFecha ", "fIndice14", "f010400"})
        EXPECT_EQ(columnRuleNamed(QLatin1String(other)), nullptr) << other;
    // EPR1.38 is a line code, but no column rule reports it, so the reverse lookup finds nothing.
    EXPECT_EQ(columnRuleReporting(QStringLiteral("EPR1.38")), nullptr);
}

TEST(EmployerTexts, AreComparedExactlyAndNameTheirNumbers)
{
    EXPECT_EQ(sectorOfText(QStringLiteral("Sector Privado")), kPrivateSector);
    EXPECT_EQ(sectorOfText(QStringLiteral("Sector Publico")), kPublicSector);
    EXPECT_EQ(sectorOfText(QStringLiteral("Otras entidades")), kOtherEntitiesSector);
    // The texts are read as UTF-8 because one of them holds an accented character. Case, accents
    // and blanks all make a text unknown.
    for (const char* other : {"", "Sector privado", "Sector Público", " Sector Privado"})
        EXPECT_EQ(sectorOfText(QString::fromUtf8(other)), kNoSector) << other;
    EXPECT_EQ(companySizeOfText(QStringLiteral("Micro empresa")), kMicroCompany);
    EXPECT_EQ(companySizeOfText(QStringLiteral("Pequena empresa")), kSmallCompany);
    // An unknown size maps to kOtherCompany, whereas an unknown sector maps to kNoSector.
    for (const char* other : {"", "Mediana empresa", "micro empresa"})
        EXPECT_EQ(companySizeOfText(QLatin1String(other)), kOtherCompany) << other;
    for (const SectorText& entry : sectorTexts())
        EXPECT_EQ(sectorText(entry.sector), QLatin1String(entry.text));
    for (const CompanySizeText& entry : companySizeTexts())
        EXPECT_EQ(companySizeText(entry.size), QLatin1String(entry.text));
    // The fallback values have no text of their own and give a null QString.
    EXPECT_EQ(sectorText(kNoSector), QString());
    EXPECT_EQ(companySizeText(kOtherCompany), QString());
}

TEST(Installation, TheDatabaseLiesUnderAssetsData)
{
#ifdef Q_OS_WIN
    // On Windows the path is joined with backslashes.
    EXPECT_EQ(databasePathIn(QStringLiteral("C:\\ovanza")), QStringLiteral("C:\\ovanza\\assets\\data\\ovanza.db3"));
#else
    EXPECT_EQ(databasePathIn(QStringLiteral("/opt/ovanza")), QStringLiteral("/opt/ovanza/assets/data/ovanza.db3"));
#endif
}

}  // namespace
