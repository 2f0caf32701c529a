#include "rules/date_checks.h"

#include <QDate>

#include "rules/today.h"

namespace {

int numberOf(const QDate& date)
{
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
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
template <typename Char>
QDate parseDateOf(const Char* p, qsizetype size)
{
    if (size != 10)
        return QDate();
    if (codeOf(p[2]) != '/' || codeOf(p[5]) != '/')
        return QDate();
    const int day = twoDigits(p);
    const int month = twoDigits(p + 3);
    const int century = twoDigits(p + 6);
    const int year = twoDigits(p + 8);
    if (day < 0 || month < 0 || century < 0 || year < 0)
        return QDate();
    return QDate(century * 100 + year, month, day);  // invalid for 31/02, year 0, ...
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
    return numberOf(parseDate(text));
}

int dateNumber(QLatin1StringView text)
{
    return numberOf(parseDate(text));
}

bool isValidDate(const QString& text)
{
    return parseDate(text).isValid();
}

bool isValidDate(QLatin1StringView text)
{
    return parseDate(text).isValid();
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

void checkDateOrder(Findings& findings, const QString& first, const QString& second,
                    const Identity& identity)
{
    const int f = dateNumber(first);
    const int s = dateNumber(second);
    if (f <= 0 || s <= 0 || s >= f)
        return;
    findings.add(QStringLiteral("ETR25.7"), 6, identity);
}
