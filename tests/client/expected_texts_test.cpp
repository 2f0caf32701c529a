// What a field must hold, in words: length texts, patterns and code lists of
// a definition and its catalogue, and what the structure rules demand, some
// of it decided by the finding's own line.

#include <QJsonArray>
#include <gtest/gtest.h>

#include "report/expected_texts.h"
#include "words/pattern_words.h"
#include "support/qt_printers.h"

namespace {

// lo is the length text, pt the number of a catalogue pattern counted from 1, pr a code-list group
// and ob the required flag; all but ob are stored as texts.
QJsonObject column(const char* lo, const char* pt = "", const char* pr = "", bool required = false)
{
    return QJsonObject{{QStringLiteral("lo"), QLatin1String(lo)},
                       {QStringLiteral("pt"), QLatin1String(pt)},
                       {QStringLiteral("pr"), QLatin1String(pr)},
                       {QStringLiteral("ob"), required}};
}

CatalogueTexts catalogue()
{
    CatalogueTexts texts;
    texts.read = true;
    // Pattern "1" of a column refers to the first entry, "[0-9]+", and "2" to the second, which is
    // why column 5 gives "digits only" and column 2 "letters and digits only".
    texts.patterns = {QStringLiteral("[0-9]+"), QStringLiteral("[A-Za-z0-9]+")};
    texts.lists.insert(QStringLiteral("N03"), CodeList{QStringLiteral("Tipo de documento de identidad"),
                                                       {{QStringLiteral("01"), QStringLiteral("DNI")},
                                                        {QStringLiteral("04"), QStringLiteral("CARNÉ DE EXTRANJERÍA")}}});
    CodeList regimes{QStringLiteral("Régimen laboral"), {}};
    // Nine regimes with descriptions "R" plus the code, so the small-company case can show which
    // of them are left out.
    for (const char* code : {"01", "16", "17", "18", "19", "20", "21", "26", "99"})
        regimes.codes.append({QLatin1String(code), QStringLiteral("R") + QLatin1String(code)});
    texts.lists.insert(QStringLiteral("N33"), regimes);
    // D04 has no description and fifteen codes with empty texts, so its words carry no parenthesis
    // and show the list cut after twelve codes.
    CodeList many{QString(), {}};
    for (int i = 1; i <= 15; ++i)
        many.codes.append({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QString()});
    texts.lists.insert(QStringLiteral("D04"), many);
    return texts;
}

// The bank-account structure with a code list on its bank code.
QJsonObject accounts()
{
    // Column 1 is a required 2-character field, column 2 up to 15 letters and digits and required,
    // columns 3 and 4 three characters of digits with 4 tied to list D04, and column 5 up to 20
    // digits and required; the findings below refer to these by number.
    return QJsonObject{{QStringLiteral("ncolumnas"), 5},
                       {QStringLiteral("columnas"), QJsonArray{column("2", "1", "", true), column("&15", "2", "", true),
                                                               column("3", "1"), column("3", "1", "D04"),
                                                               column("&20", "1", "", true)}}};
}

}  // namespace

TEST(ExpectedTexts, LengthTextsInWords)
{
    struct Case {
        const char* lo;
        const char* en;
        const char* es;
    } cases[] = {
        {"2", "exactly 2 characters", "exactamente 2 caracteres"},
        {"1", "exactly 1 character", "exactamente 1 carácter"},
        {"&15", "up to 15 characters", "hasta 15 caracteres"},
        {"8.2", "8 digits and 2 decimals", "8 dígitos y 2 decimales"},
        {"&8.2", "up to 8 digits and 2 decimals", "hasta 8 dígitos y 2 decimales"},
        {"&7.&2", "up to 7 digits and up to 2 decimals", "hasta 7 dígitos y hasta 2 decimales"},
        {"8.&1", "8 digits and up to 1 decimal", "8 dígitos y hasta 1 decimal"},
        {"3-10", "3 to 10 characters", "de 3 a 10 caracteres"},
        {"0", "any length", "cualquier longitud"},
    };
    for (const Case& c : cases) {
        LengthSpec spec;
        // parse must accept every length text here; a failed parse stops the test at that case.
        ASSERT_TRUE(spec.parse(QLatin1String(c.lo))) << c.lo;
        EXPECT_EQ(lengthInWords(spec, Language::English), QString::fromUtf8(c.en));
        EXPECT_EQ(lengthInWords(spec, Language::Spanish), QString::fromUtf8(c.es));
    }
}

TEST(ExpectedTexts, CommonPatternsInWordsOthersAsTheyAre)
{
    struct Case {
        const char* pattern;
        const char* en;
    } cases[] = {
        // The demo catalogue's patterns.
        {"[0-9]+", "digits only"},
        {"[A-Za-z0-9]+", "letters and digits only"},
        {"[0-9]{2}/[0-9]{2}/[0-9]{4}", "a date dd/mm/yyyy"},
        {"[-+]?[0-9]+(\\.[0-9]+)?", "a number: digits, an optional sign, and optional decimals after a point (as 1500.50)"},
        {"[A-Za-zÀ-ÖØ-öø-ÿ][A-Za-zÀ-ÖØ-öø-ÿ .'´-]*",
         "a letter first, then letters (Ñ and accented letters too), blanks, dots, hyphens and apostrophes (' ´)"},
        {"[0-9]{4}", "exactly 4 digits"},
        {"[A-Za-zÀ-ÖØ-öø-ÿ0-9][A-Za-zÀ-ÖØ-öø-ÿ0-9 .,'´\"#°ºª/()-]*",
         "a letter or a digit first, then letters (Ñ and accented letters too), digits, blanks, dots, commas, "
         "hyphens, slashes, apostrophes (' ´) and the signs \" # ( ) ª ° º"},
        {"[A-Za-zÀ-ÖØ-öø-ÿ0-9-]+", "letters (Ñ and accented letters too), digits and hyphens only"},
        // Other ways of writing them.
        {"^\\d{8}$", "exactly 8 digits"},
        {"\\d{5,9}", "5 to 9 digits"},
        {"[A-Z]{3}", "exactly 3 characters: capital letters"},
        {"[A-ZÑ ]+", "capital letters, Ñ and blanks only"},
        {"[A-ZÑ][A-ZÑ ]*", "a letter first, then capital letters, Ñ and blanks"},
        {"(?:[0-9]+)", "digits only"},
        {"\\d{2}-\\d{2}-\\d{4}", "a date dd-mm-yyyy"},
        {"[0-9]+(\\.[0-9]{1,2})?", "a number: digits and optional decimals after a point, 1 to 2 of them (as 1500.50)"},
        // Said as they are: alternation, any character, negated classes, partial ranges.
        {"01|04|07", "the pattern \"01|04|07\""},
        {".+", "the pattern \".+\""},
        {"[^|]+", "the pattern \"[^|]+\""},
        {"[0-5]+", "the pattern \"[0-5]+\""},
        {"[A-Z]{3}[0-9]+", "the pattern \"[A-Z]{3}[0-9]+\""},
    };
    // Anchors and non-capturing groups read the same as without them, as "^\\d{8}$" and
    // "(?:[0-9]+)" show; alternation, ".", negated classes, partial ranges such as [0-5] and mixed
    // sequences are quoted unchanged after "the pattern".
    for (const Case& c : cases)
        EXPECT_EQ(patternInWords(QString::fromUtf8(c.pattern), Language::English), QString::fromUtf8(c.en)) << c.pattern;
    // The Spanish date wording writes the year as aaaa.
    EXPECT_EQ(patternInWords(QStringLiteral("[0-9]+"), Language::Spanish), QStringLiteral("solo dígitos"));
    EXPECT_EQ(patternInWords(QStringLiteral("[0-9]{2}/[0-9]{2}/[0-9]{4}"), Language::Spanish),
              QStringLiteral("una fecha dd/mm/aaaa"));
}

TEST(ExpectedTexts, CodeListsNameTheFirstDozenWithTheirDescriptions)
{
    const CatalogueTexts texts = catalogue();
    EXPECT_EQ(codeListInWords(texts, QStringLiteral("N03"), Language::English),
              QString::fromUtf8("a code of list N03 (Tipo de documento de identidad): 01 DNI; 04 CARNÉ DE EXTRANJERÍA"));
    // D04 has fifteen codes: the first twelve are named and the remaining 15 − 12 = 3 are summed
    // up as "y 3 más".
    const QString many = codeListInWords(texts, QStringLiteral("D04"), Language::Spanish);
    EXPECT_TRUE(many.startsWith(QStringLiteral("un código de la lista D04: 01; 02;"))) << many.toStdString();
    EXPECT_TRUE(many.endsWith(QStringLiteral("; 12; y 3 más"))) << many.toStdString();
    // A group missing from the catalogue still yields a sentence saying the catalogue has none,
    // not an empty text.
    EXPECT_EQ(codeListInWords(texts, QStringLiteral("X99"), Language::English),
              QStringLiteral("a code of list X99 (the catalogue has none)"));
    // Code 04 is found in N03 and gets its description; 07 is not in the list and is printed bare.
    EXPECT_EQ(someCodesInWords(texts, QStringLiteral("N03"), {QStringLiteral("04"), QStringLiteral("07")}, Language::English),
              QString::fromUtf8("one of the codes: 04 CARNÉ DE EXTRANJERÍA; 07"));
}

TEST(ExpectedTexts, EachFindingGetsWhatItsFieldMustHold)
{
    const CatalogueTexts texts = catalogue();
    // Built once from the structure code, the definition, the catalogue texts, a company size and
    // a language; forFinding then answers per finding code, column and the finding's line split
    // into fields.
    ExpectedTexts expected(QStringLiteral("013000"), accounts(), texts, kMicroCompany, Language::English);
    // Six entries for five columns, the last empty; index 0 holds column 1, so fields[0] "01" is
    // the document type and fields[3] "011" the bank code.
    const QStringList line = {"01", "4567891A", "604", "011", "0111234567890123456", ""};
    // EPR1.39 on column 5 merges a minimum of 6 with the column's "&20" into "6 to 20 characters";
    // EPR1.36 on column 2 gives the document-type demand when "4567891A" fits pattern 2 but holds
    // a letter under type 01, and the column's own pattern when "45-678" breaks it.
    struct Case {
        const char* name;
        const char* code;
        int column;
        QStringList fields;
        const char* expected;
    } cases[] = {
        {"the column's length", "EPR1.39", 1, line, "exactly 2 characters"},
        {"the account's minimum and the column's length", "EPR1.39", 5, line, "6 to 20 characters"},
        {"the column's pattern", "EPR1.36", 5, line, "digits only"},
        {"letters in a document number that fits its pattern", "EPR1.36", 2, line,
         "no letters (document types 01, 04, 09, 22 and 23)"},
        {"a document number that breaks its pattern", "EPR1.36", 2, {"01", "45-678", "604", "011", "1", ""},
         "letters and digits only"},
        {"the column's code list", "EPR1.37", 4, line, "a code of list D04: 01; 02; 03; 04; 05; 06; 07; 08; 09; 10; 11; 12; and 3 more"},
        {"a required column", "EPR1.38", 2, line, "a value (required): up to 15 characters; letters and digits only"},
        {"the field count", "001", 0, line, "5 fields, each ending with \"|\""},
        {"the length of the line's document type", "EPE1.2", 2, line, "exactly 8 characters (document type 01)"},
        {"the lengths of the line's bank", "ETR24.6", 5, line, "18 or 20 characters (bank 011)"},
        {"a fixed demand", "EPE1.21", 3, line, "604"},
        {"the document types, described", "EPE1.1", 1, line,
         "one of the codes: 01 DNI; 04 CARNÉ DE EXTRANJERÍA; 07; 09; 22; 23; 24"},
        {"a date rule on the line", "EPR1.43", 0, line, "a real date, dd/mm/yyyy"},
        {"nothing brief for a free text", "666", 0, line, ""},
        {"an unknown code", "X1", 3, line, ""},
    };
    // "666" and the unknown "X1" must give an empty text; column 0 is used for findings not tied
    // to one column, such as the field count and the date rule.
    for (const Case& c : cases)
        EXPECT_EQ(expected.forFinding(QLatin1String(c.code), c.column, c.fields), QString::fromUtf8(c.expected)) << c.name;

    // The labour regimes a private employer may report depend on its size.
    const QJsonObject labour{{QStringLiteral("ncolumnas"), 23}};
    ExpectedTexts small(QStringLiteral("010500"), labour, texts, kSmallCompany, Language::English);
    EXPECT_EQ(small.forFinding(QStringLiteral("ETR3.3"), 4, {}),
              QStringLiteral("one of the codes: 01 R01; 17 R17; 18 R18; 19 R19; 20 R20; 26 R26; 99 R99"));
    // The digits of a landline depend on the area code.
    ExpectedTexts personal(QStringLiteral("010400"), QJsonObject(), texts, kMicroCompany, Language::Spanish);
    // Twelve empty fields; fields[9] is column 10, the area code, and the finding is on column 11:
    // area code 1 asks for 7 digits, 44 for 6.
    QStringList phone(12);
    phone[9] = QStringLiteral("1");
    EXPECT_EQ(personal.forFinding(QStringLiteral("EPE1.25"), 11, phone), QStringLiteral("7 dígitos (código de larga distancia 1)"));
    phone[9] = QStringLiteral("44");
    EXPECT_EQ(personal.forFinding(QStringLiteral("EPE1.25"), 11, phone), QStringLiteral("6 dígitos (código de larga distancia 44)"));
}
