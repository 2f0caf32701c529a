/*
 * Runs structure "010400" over single lines and checks the findings and the stored row for each.
 * Each line is the adult identity-card line plus per-case field changes. Each case picks a holder,
 * whose field changes are applied first, and then its own changes, which can overwrite them. Both
 * fixtures fix today's date before each test, so ages are reckoned against 15/12/2023. A stored
 * row is expected to be the process number, then the line's fields with the birth date turned
 * month first, then the line number and the mayor_edad flag; a line with findings is expected to
 * store nothing.
 */
#include <gtest/gtest.h>

#include "rules/today.h"
#include "support/line_edits.h"
#include "support/structure_run.h"

namespace {

// Put in front of every stored row; the store test below passes other values to show the column
// follows the employer values.
const int kProcessNumber = 14;
// Expected in the stored column just after the fields, index 42 for this 41-field line.
const qint64 kLineNumber = 3;
// A person born on 15/12/2005 comes of age today.
const QDate kToday(2023, 12, 15);

// An adult identity-card holder with a telephone, an e-mail address, a first
// address and that address as domicile.
const QStringList kAdultDniLine = {
    "01", "45678912", "604", "25/12/1980", "QUISPE", "MAMANI", "ROSA", "2", "9589", "",
    "987654321", "rosa.quispe@gmail.com",
    // first address: street type, name, number, flat .. reference, location
    "01", "AV LOS OLIVOS", "123", "", "", "", "", "", "", "", "", "", "", "150101",
    // second address
    "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "1"};

// Who holds the line; everybody but the adult identity-card holder has the
// first address checked.
enum class Holder { AdultDni, MinorDni, Foreigner };

// Field changes that turn the adult line into the chosen holder. The minor's birth date falls one
// day after the date eighteen years before kToday, so the holder is still seventeen. The foreigner
// gets document type 04, a nine-digit number and nationality 9013, which together pass the
// foreign-document checks (ForeignerWithKnownNationalityIsStored).
FieldValues holderFields(Holder holder)
{
    switch (holder) {
    case Holder::AdultDni:
        return {};
    case Holder::MinorDni:
        return {{4, "16/12/2005"}};  // eighteen tomorrow
    case Holder::Foreigner:
        return {{1, "04"}, {2, "001234567"}, {9, "9013"}};
    }
    // Reached only for a value outside the enum, and then the line stays that of the adult.
    return {};
}

// Blanks the first address's street type, name, number and location (fields 13, 14, 15 and 26),
// leaving no first address at all.
const FieldValues kNoFirstAddress = {{13, ""}, {14, ""}, {15, ""}, {26, ""}};
// Fills the second address's street type, name, number and location (fields 27, 28, 29 and 40),
// the same four fields the first address uses.
const FieldValues kSecondAddress = {{27, "02"}, {28, "JR UNION"}, {29, "45"}, {40, "150102"}};

// How a case expects the row: none, or stored with "1" or with an empty text in the last column,
// mayor_edad.
enum class Stored { No, WithAdultFlag, WithoutAdultFlag };

// One parameter of the test: the holder, the field changes laid over that holder's line, and the
// expected findings and row.
struct Case {
    const char* name;
    Holder holder;
    // Field number to new text; field numbers count from 1, so field 4 is the birth date at index
    // 3 of the line.
    FieldValues changes;
    QStringList findings;  // "code@column", in order
    Stored stored;
};

// Lets googletest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

QStringList lineOf(const Case& c)
{
    // Holder changes go in first and the case's changes second, so a case can overwrite a holder
    // field, as the foreigner cases do with nationality, field 9.
    return withFields(withFields(kAdultDniLine, holderFields(c.holder)), c.changes);
}

class F010400Test : public ::testing::TestWithParam<Case> {
protected:
    // Every age-dependent case relies on this fixed day; TearDown passes a null QDate at the end
    // of each test.
    void SetUp() override { setTodayForTesting(kToday); }
    void TearDown() override { setTodayForTesting(QDate()); }
};

// A record is stored only without findings, with the birth date month first
// and "1" in mayor_edad for an adult identity-card holder.
TEST_P(F010400Test, FindingsAndStoredRow)
{
    const Case& c = GetParam();
    const QStringList fields = lineOf(c);
    EmployerValues employer;
    employer.processNumber = kProcessNumber;

    // Runs the structure once over the line, with an employer that carries only the process
    // number.
    const StructureRun run = runStructure(structureOf("010400"), fields, employer, kLineNumber);

    // Joined into one text, so both the codes and their order must match.
    EXPECT_EQ(joinedText(run.findings), joinedText(c.findings));
    // Each finding is also checked against the line's own fields by the shared helper.
    expectFindingsCarryFields(run.result.findings, fields);
    // A case with findings must leave no row at all.
    if (c.stored == Stored::No) {
        EXPECT_TRUE(run.rows.isEmpty());
        return;
    }
    // Otherwise exactly one row is expected.
    ASSERT_EQ(run.rows.size(), 1);
    const QString& birthDate = fields.at(3);
    // Swaps day and month: for "25/12/1980", mid(3,3) gives "12/", left(3) gives "25/" and mid(6)
    // gives "1980", so "12/25/1980". The slicing relies on the dd/mm/yyyy form of every birth date
    // that reaches this point.
    const QString monthFirst = birthDate.mid(3, 3) + birthDate.left(3) + birthDate.mid(6);
    // The row starts with the process number, which shifts every field one place right, so field n
    // lands at index n.
    QStringList expected = QStringList{QString::number(kProcessNumber)} + fields;
    // Index 4 therefore holds the birth date, field 4.
    expected[4] = monthFirst;
    // Then the line number and the adult flag: "1" only for WithAdultFlag, an empty text
    // otherwise.
    expected << QString::number(kLineNumber)
             << (c.stored == Stored::WithAdultFlag ? QStringLiteral("1") : QString());
    EXPECT_EQ(joinedText(run.rows.first()), joinedText(expected));
}

// Each case lists only what differs from its holder's line, and its name becomes the test's name.
// A finding points to a column, or to 0 where it names no single field, as EDR1.4 does.
// ForeignDocumentWithBlankNationalityIsReportedTwice expects the same finding twice, so repeated
// findings are kept, not merged. EighteenthBirthdayTodayNeedsNoAddress and
// AdultDniFirstAddressIsNotChecked show that an adult identity-card holder's first address goes
// unchecked, even on the eighteenth birthday itself.
const Case kCases[] = {
    // Identity, nationality, sex and age
    {"AdultDniHolderIsStored", Holder::AdultDni, {}, {}, Stored::WithAdultFlag},
    {"MinorDniHolderIsStoredWithoutAdultFlag", Holder::MinorDni, {}, {}, Stored::WithoutAdultFlag},
    {"EighteenthBirthdayTodayNeedsNoAddress", Holder::AdultDni,
     joinChanges({kNoFirstAddress, {{4, "15/12/2005"}}}), {}, Stored::WithAdultFlag},
    {"DocumentTypeOutsideTheList", Holder::AdultDni, {{1, "03"}}, {"EPE1.1@1"}, Stored::No},
    {"DniNumberOfSevenDigits", Holder::AdultDni, {{2, "4567891"}}, {"EPE1.2@2"}, Stored::No},
    {"DniIssuedAbroad", Holder::AdultDni, {{3, "076"}}, {"EPE1.21@3"}, Stored::No},
    {"ForeignDocumentWithoutNationality", Holder::Foreigner, {{9, ""}}, {"EPE1.16@9"}, Stored::No},
    {"ForeignDocumentWithBlankNationalityIsReportedTwice", Holder::Foreigner, {{9, " "}},
     {"EPE1.16@9", "EPE1.16@9"}, Stored::No},
    {"ForeignDocumentWithUnknownNationality", Holder::Foreigner, {{9, "1234"}}, {"EPE1.16@9"},
     Stored::No},
    {"ForeignerWithKnownNationalityIsStored", Holder::Foreigner, {}, {}, Stored::WithoutAdultFlag},
    {"DniWithForeignNationality", Holder::AdultDni, {{9, "9013"}}, {"053@9"}, Stored::No},
    {"DniWithoutNationality", Holder::AdultDni, {{9, ""}}, {}, Stored::WithAdultFlag},
    {"SexCodeOutsideCatalogue", Holder::AdultDni, {{8, "3"}}, {"EPE1.8@8"}, Stored::No},
    {"SexCodeEmpty", Holder::AdultDni, {{8, ""}}, {}, Stored::WithAdultFlag},
    {"AdultWithMinorsDocument", Holder::AdultDni, {{1, "11"}, {2, "A1234"}},
     {"EPE1.1@1", "EPE1.22@1"}, Stored::No},
    {"MinorWithMinorsDocument", Holder::MinorDni, {{1, "11"}, {2, "A1234"}}, {"EPE1.1@1"},
     Stored::No},
    {"MinorsDocumentWithoutBirthDateCountsAsAdult", Holder::AdultDni,
     {{1, "11"}, {2, "A1234"}, {4, ""}}, {"EPE1.1@1", "EPE1.22@1"}, Stored::No},

    // Telephone
    {"LimaNumberOfSevenDigits", Holder::AdultDni, {{10, "1"}, {11, "4567890"}}, {},
     Stored::WithAdultFlag},
    {"LimaNumberOfSixDigits", Holder::AdultDni, {{10, "1"}, {11, "456789"}}, {"EPE1.25@11"},
     Stored::No},
    {"ProvinceNumberOfSixDigits", Holder::AdultDni, {{10, "44"}, {11, "234567"}}, {},
     Stored::WithAdultFlag},
    {"ProvinceNumberIsCountedTrimmed", Holder::AdultDni, {{10, "44"}, {11, " 234567 "}}, {},
     Stored::WithAdultFlag},
    {"ProvinceNumberOfSevenDigits", Holder::AdultDni, {{10, "44"}, {11, "2345678"}},
     {"EPE1.25@11"}, Stored::No},
    {"AreaCodeOutsideCatalogueSkipsTheNumber", Holder::AdultDni, {{10, "99"}, {11, "1"}},
     {"EPE1.17@10"}, Stored::No},
    {"AreaCodeWithBlankNumber", Holder::AdultDni, {{10, "44"}, {11, " "}}, {"EPE1.18@11"},
     Stored::No},
    {"MobileNumberStartingWithEight", Holder::AdultDni, {{11, "887654321"}}, {"EPE1.24@11"},
     Stored::No},
    {"MobileNumberOfEightDigits", Holder::AdultDni, {{11, "98765432"}}, {"EPE1.24@11"},
     Stored::No},
    {"NoTelephone", Holder::AdultDni, {{11, " "}}, {}, Stored::WithAdultFlag},

    // E-mail
    {"EmailInCapitals", Holder::AdultDni, {{12, "ROSA.QUISPE@GMAIL.COM"}}, {},
     Stored::WithAdultFlag},
    {"EmailWithTwoCharactersBeforeTheAt", Holder::AdultDni, {{12, "ro@gmail.com"}},
     {"EPE1.19@12"}, Stored::No},
    {"EmailOfGovernmentDomain", Holder::AdultDni, {{12, "rosa@gob.pe"}}, {"EPE1.27@12"},
     Stored::No},
    {"EmailWithDotOnlyBeforeTheAtTakesTheRestAsDomain", Holder::AdultDni, {{12, "rosa.q@com"}},
     {"EPE1.19@12", "EPE1.27@12"}, Stored::No},
    {"SentenceSayingThereIsNoEmail", Holder::AdultDni, {{12, "notengocorreo"}},
     {"EPE1.19@12", "EPE1.26@12"}, Stored::No},
    {"NoEmailWordsAfterTheAtDoNotCount", Holder::AdultDni, {{12, "rosa@notengocorreo.com"}}, {},
     Stored::WithAdultFlag},

    // First address
    {"ForeignerWithoutFirstAddress", Holder::Foreigner, kNoFirstAddress, {"EDR1.2@26"}, Stored::No},
    {"MinorDniWithoutFirstAddress", Holder::MinorDni, kNoFirstAddress, {}, Stored::WithoutAdultFlag},
    {"LocationOutsideCatalogue", Holder::Foreigner, {{26, "999999"}}, {"EPR1.37@26"}, Stored::No},
    {"AddressWithNeitherStreetNorZone", Holder::Foreigner,
     {{13, ""}, {14, ""}, {15, ""}, {18, "MZ A"}}, {"EDR1.4@0"}, Stored::No},
    {"AddressWithoutStreetNeedsBlockKilometreOrBuilding", Holder::Foreigner,
     {{13, ""}, {14, ""}, {15, ""}, {23, "01"}, {24, "LOS PINOS"}}, {"EDR1.5@18"}, Stored::No},
    {"AddressWithoutStreetWithBuilding", Holder::Foreigner,
     {{13, ""}, {14, ""}, {15, ""}, {21, "B2"}, {23, "01"}, {24, "LOS PINOS"}}, {},
     Stored::WithoutAdultFlag},
    {"StreetTypeOutsideCatalogueSkipsTheStreet", Holder::Foreigner, {{13, "77"}, {14, ""}},
     {"EDR1.9@13"}, Stored::No},
    {"StreetWithoutName", Holder::Foreigner, {{14, ""}}, {"EDR1.9@14"}, Stored::No},
    {"StreetNumberSnInCapitals", Holder::Foreigner, {{15, "SN"}}, {"EPR1.36@15"}, Stored::No},
    {"StreetWithoutNumberNeedsReference", Holder::Foreigner, {{15, "sn"}}, {"EDR1.6@25"},
     Stored::No},
    {"StreetWithoutNumberWithReference", Holder::Foreigner, {{15, "sn"}, {25, "FRENTE AL PARQUE"}},
     {}, Stored::WithoutAdultFlag},
    {"StreetNumberWithKilometre", Holder::Foreigner, {{20, "12"}}, {"EDR1.7@20"}, Stored::No},
    {"StreetWithEmptyNumber", Holder::Foreigner, {{15, ""}}, {"EDR1.30@15"}, Stored::No},
    {"FirstZoneTypeOutsideCatalogue", Holder::Foreigner, {{23, "77"}, {24, "X"}}, {"EDR1.9@23"},
     Stored::No},
    {"FirstZoneWithoutName", Holder::Foreigner, {{23, "01"}, {24, " "}}, {"EDR1.8@24"},
     Stored::No},
    {"AdultDniFirstAddressIsNotChecked", Holder::AdultDni, {{13, "77"}, {26, "999999"}}, {},
     Stored::WithAdultFlag},

    // Second address
    {"BothAddressesWithSecondAsDomicile", Holder::AdultDni,
     joinChanges({kSecondAddress, {{41, "2"}}}), {}, Stored::WithAdultFlag},
    {"SecondLocationOutsideCatalogue", Holder::AdultDni,
     joinChanges({kSecondAddress, {{40, "999999"}}}), {"EPR1.37@40"}, Stored::No},
    {"SecondAddressWithNeitherStreetNorZone", Holder::AdultDni, {{40, "150102"}, {34, "5"}},
     {"EDR1.4@0"}, Stored::No},
    {"SecondAddressWithoutStreetNeedsBlockKilometreOrBuilding", Holder::AdultDni,
     {{40, "150102"}, {37, "02"}, {38, "SANTA ROSA"}}, {"EDR1.5@32"}, Stored::No},
    {"SecondStreetTypeOutsideCatalogue", Holder::AdultDni,
     joinChanges({kSecondAddress, {{27, "77"}}}), {"EDR1.9@27"}, Stored::No},
    {"SecondStreetWithoutName", Holder::AdultDni, joinChanges({kSecondAddress, {{28, ""}}}),
     {"EDR1.9@28"}, Stored::No},
    {"SecondStreetNumberSnInCapitals", Holder::AdultDni,
     joinChanges({kSecondAddress, {{29, "SN"}}}), {"EPR1.36@29"}, Stored::No},
    {"SecondStreetWithoutNumberNeedsReferenceAndBlock", Holder::AdultDni,
     joinChanges({kSecondAddress, {{29, "sn"}}}), {"EDR1.6@39", "EDR1.5@32"}, Stored::No},
    {"SecondStreetWithoutNumberWithReferenceAndBlock", Holder::AdultDni,
     joinChanges({kSecondAddress, {{29, "sn"}, {39, "ESQUINA"}, {32, "B"}}}), {},
     Stored::WithAdultFlag},
    {"SecondStreetNumberWithKilometre", Holder::AdultDni,
     joinChanges({kSecondAddress, {{34, "3"}}}), {"EDR1.7@34"}, Stored::No},
    {"SecondStreetWithEmptyNumber", Holder::AdultDni, joinChanges({kSecondAddress, {{29, ""}}}),
     {"EDR1.30@29"}, Stored::No},
    {"SecondZoneTypeOutsideCatalogue", Holder::AdultDni,
     joinChanges({kSecondAddress, {{37, "77"}, {38, "X"}}}), {"EDR1.8@37"}, Stored::No},
    {"SecondZoneWithoutName", Holder::AdultDni, joinChanges({kSecondAddress, {{37, "01"}}}),
     {"EDR1.8@38"}, Stored::No},

    // Domicile
    {"DomicileTwoWithOnlyFirstAddress", Holder::AdultDni, {{41, "2"}}, {"EDR1.26@41"}, Stored::No},
    {"DomicileEmptyWithOnlyFirstAddress", Holder::AdultDni, {{41, ""}}, {}, Stored::WithAdultFlag},
    {"DomicileTwoWithOnlySecondAddress", Holder::MinorDni,
     joinChanges({kNoFirstAddress, kSecondAddress, {{41, "2"}}}), {}, Stored::WithoutAdultFlag},
    {"DomicileThreeWithOnlySecondAddress", Holder::MinorDni,
     joinChanges({kNoFirstAddress, kSecondAddress, {{41, "3"}}}), {"006@41", "EDR1.27@41"},
     Stored::No},
    {"DomicileThreeWithBothAddresses", Holder::AdultDni,
     joinChanges({kSecondAddress, {{41, "3"}}}), {"006@41", "EDR1.10@41"}, Stored::No},
    {"DomicileBlankWithBothAddressesIsNoCodeButNoChoice", Holder::AdultDni,
     joinChanges({kSecondAddress, {{41, " "}}}), {"EDR1.10@41"}, Stored::No},
    {"DomicileWithoutAnyAddress", Holder::MinorDni, joinChanges({kNoFirstAddress, {{41, "3"}}}),
     {"006@41"}, Stored::No},

    // Findings of several steps come in step order.
    {"FindingsInStepOrder", Holder::Foreigner,
     {{41, "2"}, {12, "notengocorreo"}, {8, "3"}, {9, "1234"}, {15, "SN"}, {1, "03"}},
     {"EPE1.1@1", "EPE1.8@8", "EPE1.19@12", "EPE1.26@12", "EPR1.36@15", "EDR1.26@41"},
     Stored::No},
};

// Names each instance after its case, so names must stay unique and made only of letters, digits
// and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Records, F010400Test, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Same fixed day as F010400Test, for the plain tests that look at stored columns directly.
class F010400StoreTest : public ::testing::Test {
protected:
    void SetUp() override { setTodayForTesting(kToday); }
    void TearDown() override { setTodayForTesting(QDate()); }
};

TEST_F(F010400StoreTest, RowCarriesTheEmployersProcessNumberAndTheRecordsLine)
{
    struct Run {
        int processNumber;
        qint64 lineNumber;
    };
    // Two runs with different process and line numbers, so a row that carried a constant would
    // fail at least one of them.
    const Run runs[] = {{7, 1}, {1234, 98765}};
    QList<QStringList> rows;
    for (const Run& run : runs) {
        EmployerValues employer;
        employer.processNumber = run.processNumber;
        // Each run uses the unchanged adult line; the rows of both runs are gathered and compared
        // afterwards.
        rows += runStructure(structureOf("010400"), kAdultDniLine, employer, run.lineNumber).rows;
    }
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows.at(i).first(), QString::number(runs[i].processNumber));
        // Index 42 follows the process number at 0 and the 41 fields at 1 to 41.
        EXPECT_EQ(rows.at(i).at(42), QString::number(runs[i].lineNumber));
        // The adult line's birth date 25/12/1980, stored month first.
        EXPECT_EQ(rows.at(i).at(4), QStringLiteral("12/25/1980"));
    }
}

// A person who is not an adult identity-card holder gets an empty text in
// mayor_edad, not a null value.
TEST_F(F010400StoreTest, AdultFlagOfOthersIsAnEmptyText)
{
    // The minor's line brings no findings, so a row is stored, but without the adult flag.
    const QStringList minorLine = withFields(kAdultDniLine, holderFields(Holder::MinorDni));

    // A default EmployerValues is enough here, since only the flag column is looked at.
    const StructureRun run =
        runStructure(structureOf("010400"), minorLine, EmployerValues(), kLineNumber);

    ASSERT_TRUE(run.result.row.has_value());
    // Looked up by name in the structure's stored columns rather than by position, then checked to
    // be the last column of the row.
    const int adultFlag = int(structureOf("010400").facts->storedColumns.indexOf(QStringLiteral("mayor_edad")));
    ASSERT_EQ(adultFlag, run.result.row->size() - 1);
    const RowValue& value = run.result.row->at(adultFlag);
    // A Null kind and an empty text would both read as empty, so the kind is checked first and the
    // text second.
    EXPECT_NE(value.kind(), RowValue::Kind::Null);
    EXPECT_EQ(storedText(value), QString());
}

}  // namespace
