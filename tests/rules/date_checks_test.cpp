/*
 * Tests the date helpers against a controllable today. setTodayForTesting fixes the day that
 * today() returns, and an invalid QDate hands today() back to the system clock, which the
 * fixture's TearDown does after every test. Table-driven cases check that only real days in the
 * exact dd/MM/yyyy form are valid, and that text and Latin-1 bytes give the same date and the same
 * yyyymmdd number. Further cases check the eighteen-year adult boundary, the comparison with today
 * plus a number of days, and the finding checkDateOrder adds when the second date falls before the
 * first.
 */
#include <gtest/gtest.h>

#include "rules/date_checks.h"
#include "rules/today.h"
#include "support/finding_text.h"

namespace {

QString text(const QDate& date)
{
    // Writes a QDate in the same dd/MM/yyyy form the checks read, so dates built with addDays and
    // addYears can be fed straight to them.
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Every test here runs on a fixed today and gives the clock back at the end.
class DateChecks : public ::testing::Test {
protected:
    // Without this reset, a day fixed by one test would still be returned by today() in every
    // later test.
    void TearDown() override { setTodayForTesting(QDate()); }
};

TEST_F(DateChecks, TodayIsTheFixedDateOrTheClock)
{
    setTodayForTesting(QDate(2023, 12, 15));
    EXPECT_EQ(today(), QDate(2023, 12, 15));
    setTodayForTesting(QDate());
    for (int call = 0; call < 2; ++call) {  // the second call reads the kept day
        // Reading the clock before and after the call brackets it, so the check holds even if the
        // date changes during the call.
        const QDate before = QDate::currentDate();
        const QDate now = today();
        const QDate after = QDate::currentDate();
        EXPECT_TRUE(now == before || now == after) << now.toString().toStdString();
    }
}

struct ValidCase {
    const char* name;
    const char* text;
    bool valid;
};

// A valid date needs exactly two digits, a slash, two digits, a slash and four digits, a year from
// 0001 upward and a day that exists. Signs, blanks, other separators and letters that look like
// digits are all refused.
const ValidCase kValidCases[] = {
    {"Ordinary", "15/12/2023", true},
    {"LeapDay", "29/02/2024", true},
    {"LastPossibleDay", "31/12/9999", true},
    {"Empty", "", false},
    {"NoSuchDay", "31/02/2023", false},
    {"LeapDayInCommonYear", "29/02/2023", false},
    {"LeapDayInCentury", "29/02/1900", false},
    {"IsoForm", "2023-12-31", false},
    {"MonthThirteen", "01/13/2023", false},
    {"DayZero", "00/01/2023", false},
    {"YearZero", "01/01/0000", false},
    {"SingleDigitDay", "1/12/2023", false},
    {"TwoDigitYear", "01/12/23", false},
    {"OtherSeparator", "01.12.2023", false},
    {"TrailingBlank", "01/12/2023 ", false},
    {"LeadingBlank", " 01/12/2023", false},
    {"LetterForDigit", "0l/12/2023", false},
    {"SignedYear", "01/01/-2023", false},
    {"SignedDay", "+1/12/2023", false},
};

class IsValidDate : public DateChecks, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(IsValidDate, AcceptsOnlyRealDaysInTheFixedForm)
{
    const ValidCase& c = GetParam();
    const QString value = QString::fromLatin1(c.text);
    EXPECT_EQ(isValidDate(value), c.valid);
    EXPECT_EQ(parseDate(value).isValid(), c.valid);
    // parseDate must give exactly the QDate that Qt parses, not just agree with it on validity.
    if (value.size() == 10) {  // the form Qt's own parser reads the same way
        EXPECT_EQ(parseDate(value), QDate::fromString(value, QStringLiteral("dd/MM/yyyy")));
    }
}

// A date column is read from the line's bytes: the same date, and the same
// number as the date Qt parses from the text.
TEST_P(IsValidDate, ReadsBytesAsTheirText)
{
    const ValidCase& c = GetParam();
    const QLatin1StringView bytes(c.text);
    const QDate date = parseDate(QString::fromLatin1(c.text));
    EXPECT_EQ(isValidDate(bytes), c.valid);
    EXPECT_EQ(parseDate(bytes), date);
    // The number is the date as yyyymmdd: 15/12/2023 gives 2023*10000 + 12*100 + 15 = 20231215. An
    // invalid date gives 0.
    const int expected = date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
    EXPECT_EQ(dateNumber(bytes), expected);
    EXPECT_EQ(dateNumber(QString::fromLatin1(c.text)), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, IsValidDate, ::testing::ValuesIn(kValidCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateChecks, DateNumberIsYearMonthDayOrZero)
{
    EXPECT_EQ(dateNumber("15/12/2023"), 20231215);
    // A year below 1000 gives a seven-digit number: 999*10000 + 2*100 + 1 = 9990201.
    EXPECT_EQ(dateNumber("01/02/0999"), 9990201);
    EXPECT_EQ(dateNumber(""), 0);
    EXPECT_EQ(dateNumber("31/02/2023"), 0);
    // Because the year comes first, comparing the numbers orders the dates, even across a year
    // boundary.
    EXPECT_LT(dateNumber("31/12/2023"), dateNumber("01/01/2024"));
}

struct AdultCase {
    const char* name;
    QDate today;
    const char* birthDate;
    bool adult;
};

// A birth date counts as adult from its eighteenth anniversary on. A birth on 29/02 reaches it on
// 01/03 in a common year, not on 28/02. Empty or invalid birth dates count as adult.
const AdultCase kAdultCases[] = {
    {"EighteenthBirthdayToday", QDate(2023, 12, 15), "15/12/2005", true},
    {"EighteenthBirthdayTomorrow", QDate(2023, 12, 14), "15/12/2005", false},
    {"BirthdayAcrossTheYearEnd", QDate(2024, 1, 1), "01/01/2006", true},
    {"DayBeforeBirthdayAcrossTheYearEnd", QDate(2023, 12, 31), "01/01/2006", false},
    {"LeapDayBirthNotYetOnTheTwentyEighth", QDate(2022, 2, 28), "29/02/2004", false},
    {"LeapDayBirthOnTheFirstOfMarch", QDate(2022, 3, 1), "29/02/2004", true},
    {"Child", QDate(2023, 12, 15), "01/06/2015", false},
    {"BornInTheFuture", QDate(2023, 12, 15), "01/01/2030", false},
    {"EmptyCountsAsFarPast", QDate(2023, 12, 15), "", true},
    {"InvalidCountsAsFarPast", QDate(2023, 12, 15), "31/02/2020", true},
};

class IsAdult : public DateChecks, public ::testing::WithParamInterface<AdultCase> {};

TEST_P(IsAdult, EighteenthBirthdayTodayOrEarlier)
{
    const AdultCase& c = GetParam();
    // Each row fixes its own today; TearDown gives the clock back afterwards.
    setTodayForTesting(c.today);
    EXPECT_EQ(isAdult(QString::fromLatin1(c.birthDate)), c.adult);
}

INSTANTIATE_TEST_SUITE_P(Births, IsAdult, ::testing::ValuesIn(kAdultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateChecks, AdultExactlyEighteenYearsBeforeTodayOnAnyDay)
{
    // For 29/02/2024, addYears(-18) gives 28/02/2006, because 2006 has no 29 February. That day
    // must count as adult, while 01/03/2006 must not.
    for (const QDate& day : {QDate(2023, 12, 15), QDate(2024, 2, 29), QDate(2024, 1, 1)}) {
        setTodayForTesting(day);
        const QDate eighteenYearsAgo = day.addYears(-18);
        EXPECT_TRUE(isAdult(text(eighteenYearsAgo))) << text(day).toStdString();
        EXPECT_FALSE(isAdult(text(eighteenYearsAgo.addDays(1)))) << text(day).toStdString();
    }
}

struct LaterCase {
    const char* name;
    int dateOffset;  // days from today
    int days;
    bool later;
};

// A date is later only when it falls strictly after today plus days, so the limit day itself is
// not later. A negative number of days moves the limit before today, which makes today itself
// later.
const LaterCase kLaterCases[] = {
    {"TodayWithZeroDays", 0, 0, false},
    {"TomorrowWithZeroDays", 1, 0, true},
    {"LimitItself", 30, 30, false},
    {"DayAfterTheLimit", 31, 30, true},
    {"YesterdayWithZeroDays", -1, 0, false},
    {"NegativeDaysPutTheLimitInThePast", 0, -1, true},
    {"DayOfANegativeLimit", -1, -1, false},
};

class IsLaterThanTodayPlus : public DateChecks,
                             public ::testing::WithParamInterface<LaterCase> {};

TEST_P(IsLaterThanTodayPlus, ComparesWithTodayPlusDays)
{
    const LaterCase& c = GetParam();
    // Near the year's end, so that the limits fall in the next year.
    const QDate fixedToday(2023, 12, 15);
    setTodayForTesting(fixedToday);
    // For example, offset 31 with days 30 gives 15/01/2024, one day past the limit 14/01/2024, so
    // the date is later.
    EXPECT_EQ(isLaterThanTodayPlus(text(fixedToday.addDays(c.dateOffset)), c.days), c.later);
}

TEST_P(IsLaterThanTodayPlus, ReadsBytesAsTheirText)
{
    const LaterCase& c = GetParam();
    const QDate fixedToday(2023, 12, 15);
    setTodayForTesting(fixedToday);
    // toLatin1 gives the bytes the view reads; the QByteArray date must stay alive while the view
    // is used.
    const QByteArray date = text(fixedToday.addDays(c.dateOffset)).toLatin1();
    EXPECT_EQ(isLaterThanTodayPlus(QLatin1StringView(date), c.days), c.later);
}

INSTANTIATE_TEST_SUITE_P(Limits, IsLaterThanTodayPlus, ::testing::ValuesIn(kLaterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateChecks, InvalidDateIsNeverLater)
{
    setTodayForTesting(QDate(2023, 12, 15));
    // Even with a limit 100000 days in the past, an unreadable date is never reported as later.
    for (const char* value : {"", "32/12/2023", "2024-01-01"})
        EXPECT_FALSE(isLaterThanTodayPlus(QString::fromLatin1(value), -100000)) << value;
}

struct OrderCase {
    const char* name;
    const char* first;
    const char* second;
    bool finding;
};

// Only two valid dates with the second strictly earlier give a finding. An empty or invalid date
// on either side gives none.
const OrderCase kOrderCases[] = {
    {"EqualDates", "15/12/2023", "15/12/2023", false},
    {"SecondOneDayBefore", "15/12/2023", "14/12/2023", true},
    {"SecondBeforeAcrossTheYear", "01/01/2024", "31/12/2023", true},
    {"SecondAfter", "15/12/2023", "16/12/2023", false},
    {"FirstEmpty", "", "14/12/2023", false},
    {"SecondEmpty", "15/12/2023", "", false},
    {"SecondInvalid", "15/12/2023", "31/02/2023", false},
    {"FirstInvalid", "31/02/2024", "15/12/2023", false},
};

class CheckDateOrder : public DateChecks, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CheckDateOrder, ReportsASecondDateBeforeTheFirstOnColumnSix)
{
    const OrderCase& c = GetParam();
    Findings findings;
    // The earlier finding shows that checkDateOrder appends to the list and does not replace it,
    // so any new finding sits at index 1.
    findings.addText("earlier finding", 0);
    const Identity identity{"01", "12345678", "604"};

    checkDateOrder(findings, QString::fromLatin1(c.first), QString::fromLatin1(c.second), identity);

    ASSERT_EQ(findings.size(), c.finding ? 2 : 1);
    if (c.finding) {
        EXPECT_EQ(findingText(findings.at(1)), findingText({"ETR25.7", 6, identity, ""}));
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, CheckDateOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
