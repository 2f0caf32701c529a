#include "rules/date_checks.h"

#include <QDate>

#include "rules/today.h"

namespace {

int numberOf(const QDate& date)
{
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

// The value of two ASCII digits, or -1.
int twoDigits(const QChar* p)
{
    const ushort high = p[0].unicode();
    const ushort low = p[1].unicode();
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return -1;
    return (high - '0') * 10 + (low - '0');
}

}  // namespace

QDate parseDate(const QString& text)
{
    // Read by hand: QDate::fromString builds a parser on every call, too slow
    // for a date column on every line. It reads "dd/MM/yyyy" as exactly two,
    // two and four ASCII digits, except that Qt 6 also takes a signed year
    // ("01/01/-2023"); a data file's date has no sign, so that is no date.
    if (text.size() != 10)
        return QDate();
    const QChar* p = text.constData();
    if (p[2] != QLatin1Char('/') || p[5] != QLatin1Char('/'))
        return QDate();
    const int day = twoDigits(p);
    const int month = twoDigits(p + 3);
    const int century = twoDigits(p + 6);
    const int year = twoDigits(p + 8);
    if (day < 0 || month < 0 || century < 0 || year < 0)
        return QDate();
    return QDate(century * 100 + year, month, day);  // invalid for 31/02, year 0, ...
}

int dateNumber(const QString& text)
{
    return numberOf(parseDate(text));
}

bool isValidDate(const QString& text)
{
    return parseDate(text).isValid();
}

bool isAdult(const QString& birthDate)
{
    return numberOf(today()) - dateNumber(birthDate) > 179999;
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
