// The date a 013100 run compared its affiliation dates with: read from the
// service's "195" reply, and said under each "ETR25.7" finding.

#include <gtest/gtest.h>

#include "in_language.h"
#include "report/expected_texts.h"
#include "session/service_session.h"

namespace {

// A date as if the service told it, always from validation "7"; an empty fromFile stands for
// another client's validation, as the wording cases below show.
CarriedDate carriedFrom(const QString& date, const QString& fromFile = QString())
{
    CarriedDate carried;
    carried.kind = CarriedDate::Carried;
    carried.date = date;
    carried.fromValidation = QStringLiteral("7");
    carried.fromFile = fromFile;
    return carried;
}

}  // namespace

TEST(CarriedDate, ReadFromTheServicesReply)
{
    // Each reply is the raw text a service sends: status, command "195" and a JSON body; only
    // status "00" gives a kind other than NotTold, with an empty "fecha" meaning NoneCarried. An
    // empty "hora" leaves carriedAt null, and the escaped character shows JSON escapes are
    // decoded.
    const struct {
        const char* name;
        const char* reply;
        CarriedDate::Kind kind;
        QString date;
        QString fromValidation;
        QDateTime at;
    } cases[] = {
        {"carried", R"(00|195|{"fecha":"01/03/2023","hora":"2026-12-17T14:03:07","validacion":"12"})",
         CarriedDate::Carried, "01/03/2023", "12", QDateTime(QDate(2026, 12, 17), QTime(14, 3, 7))},
        {"a date field outside ASCII, escaped", R"(00|195|{"fecha":"1\u00ba/03/2023","hora":"","validacion":"3"})",
         CarriedDate::Carried, QString::fromUtf8("1º/03/2023"), "3", QDateTime()},
        {"nothing carried since the service started", R"(00|195|{"fecha":"","hora":"","validacion":""})",
         CarriedDate::NoneCarried, "", "", QDateTime()},
        {"a service without the command", "96", CarriedDate::NotTold, "", "", QDateTime()},
        {"forgotten", "98|195", CarriedDate::NotTold, "", "", QDateTime()},
        {"its run has not begun", "94|195|912", CarriedDate::NotTold, "", "", QDateTime()},
    };
    for (const auto& c : cases) {
        // parseReply splits the raw text and carriedDateOf reads only that result, so the cases
        // need no running service.
        const CarriedDate carried = ServiceSession::carriedDateOf(parseReply(QString::fromLatin1(c.reply)));
        EXPECT_EQ(carried.kind, c.kind) << c.name;
        EXPECT_EQ(carried.date, c.date) << c.name;
        EXPECT_EQ(carried.fromValidation, c.fromValidation) << c.name;
        EXPECT_EQ(carried.carriedAt, c.at) << c.name;
    }
}

// The field of an affiliation before the carried date must reach that
// date, named with where it came from; without a date to name, the words
// of the finding's entry stay.
TEST(CarriedDate, TheExpectedAffiliationDateNamesTheDateAndItsFile)
{
    // The finding's general wording is expected whenever no usable date can be named.
    const CatalogueTexts texts;
    const QString general = QStringLiteral("a date on or after the start of the latest labour period");
    CarriedDate none;
    none.kind = CarriedDate::NoneCarried;
    // "31/02/2023" is carried but is no real date, so it falls back to the general wording like
    // the cases with nothing carried, not told or not asked.
    const struct {
        const char* name;
        std::optional<CarriedDate> carried;
        QString expected;
    } cases[] = {
        {"from a file of this command", carriedFrom("01/03/2023", "/data/noviembre/011100.txt"),
         "a date on or after 01/03/2023, the start of the last period of register type 1 in your file 011100.txt "
         "(validation 7)"},
        {"from another client's validation", carriedFrom("01/03/2023"),
         "a date on or after 01/03/2023, the start of the last period of register type 1 in the 011100 file of "
         "validation 7"},
        {"a carried text that is no date", carriedFrom("31/02/2023"), general},
        {"nothing carried", none, general},
        {"not told", CarriedDate(), general},
        {"not asked (another structure)", std::nullopt, general},
    };
    for (const auto& c : cases) {
        // Structure, JSON object and company size stay fixed; only the carried date changes
        // between cases.
        ExpectedTexts expected(QStringLiteral("013100"), QJsonObject(), texts, kMicroCompany, Language::English,
                               c.carried);
        // Column 6 is the affiliation date, the column ETR25.7 is reported on in structure 013100.
        EXPECT_EQ(expected.forFinding(QStringLiteral("ETR25.7"), 6, {}), c.expected) << c.name;
    }

    // In Spanish the check asks only that the date and the file name appear and the English words
    // "the start" do not, leaving the Spanish wording itself free.
    const InLanguage spanish(Language::Spanish);
    ExpectedTexts expected(QStringLiteral("013100"), QJsonObject(), texts, kMicroCompany, Language::Spanish,
                           carriedFrom("01/03/2023", "/data/noviembre/011100.txt"));
    const QString text = expected.forFinding(QStringLiteral("ETR25.7"), 6, {});
    EXPECT_TRUE(text.contains(QStringLiteral("01/03/2023")) && text.contains(QStringLiteral("011100.txt"))
                && !text.contains(QStringLiteral("the start")))
        << text.toStdString();
}
