#include "rules/date_checks.h"

#include <QDate>

#include "rules/today.h"

namespace {

int numberOf(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

int numberOf(const QDate& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    return date.isValid() ? numberOf(year, month, day) : 0;
}

bool isAdultBy(int birthDateNumber)
{
    return numberOf(today()) - birthDateNumber > 179999;
}

char16_t codeOf(QChar ch)
{
    return ch.unicode();
}

char16_t codeOf(char ch)
{
    return uchar(ch);
}

// The value of two ASCII digits, or -1.
template <typename Char>
int twoDigits(const Char* p)
{
    const char16_t high = codeOf(p[0]);
    const char16_t low = codeOf(p[1]);
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return -1;
    return (high - '0') * 10 + (low - '0');
}

// Read by hand: QDate::fromString builds a parser on every call, too slow
// for a date column on every line. It reads "dd/MM/yyyy" as exactly two,
// two and four ASCII digits, except that Qt 6 also takes a signed year
// ("01/01/-2023"); a data file's date has no sign, so that is no date.
// Reads the parts, which may still name no date (31/02, year 0, ...).
template <typename Char>
bool readDateOf(const Char* p, qsizetype size, int& year, int& month, int& day)
{
    if (size != 10)
        return false;
    if (codeOf(p[2]) != '/' || codeOf(p[5]) != '/')
        return false;
    day = twoDigits(p);
    month = twoDigits(p + 3);
    const int century = twoDigits(p + 6);
    const int inCentury = twoDigits(p + 8);
    year = century * 100 + inCentury;
    return day >= 0 && month >= 0 && century >= 0 && inCentury >= 0;
}

template <typename Char>
QDate parseDateOf(const Char* p, qsizetype size)
{
    int year = 0;
    int month = 0;
    int day = 0;
    return readDateOf(p, size, year, month, day) ? QDate(year, month, day) : QDate();
}

// The number straight from the parts, without a QDate and back.
template <typename Char>
int dateNumberOf(const Char* p, qsizetype size)
{
    int year = 0;
    int month = 0;
    int day = 0;
    return readDateOf(p, size, year, month, day) && QDate::isValid(year, month, day) ? numberOf(year, month, day) : 0;
}

}  // namespace

QDate parseDate(const QString& text)
{
    return parseDateOf(text.constData(), text.size());
}

QDate parseDate(QLatin1StringView text)
{
    return parseDateOf(text.data(), text.size());
}

int dateNumber(const QString& text)
{
    return dateNumberOf(text.constData(), text.size());
}

int dateNumber(QLatin1StringView text)
{
    return dateNumberOf(text.data(), text.size());
}

bool isValidDate(const QString& text)
{
    return dateNumber(text) != 0;
}

bool isValidDate(QLatin1StringView text)
{
    return dateNumber(text) != 0;
}

bool isAdult(const QString& birthDate)
{
    return isAdultBy(dateNumber(birthDate));
}

bool isAdult(QLatin1StringView birthDate)
{
    return isAdultBy(dateNumber(birthDate));
}

bool isLaterThanTodayPlus(const QString& date, int days)
{
    return numberOf(today().addDays(days)) < dateNumber(date);
}

bool isLaterThanTodayPlus(QLatin1StringView date, int days)
{
    return numberOf(today().addDays(days)) < dateNumber(date);
}

void checkDateOrder(Findings& findings, const QString& first, const QString& second,
                    const Identity& identity)
{
    const int f = dateNumber(first);
    const int s = dateNumber(second);
    if (f <= 0 || s <= 0 || s >= f)
        return;
    findings.add(QStringLiteral("ETR25.7"), 6, identity);
}
