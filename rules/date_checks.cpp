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
    // QDate::fromString builds a parser on every call, too slow for a date
    // column on every line. For "dd/MM/yyyy" it accepts exactly two, two and
    // four ASCII digits, so ten characters are read here directly; any other
    // length (only a signed year such as "-2072" can be valid) goes to Qt.
    if (text.size() != 10)
        return text.isEmpty() ? QDate() : QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    const QChar* p = text.constData();
    if (p[2] != QLatin1Char('/') || p[5] != QLatin1Char('/'))
        return QDate();
    const int day = twoDigits(p);
    const int month = twoDigits(p + 3);
    const int century = twoDigits(p + 6);
    const int year = twoDigits(p + 8);
    if (day < 0 || month < 0 || century < 0 || year < 0)
        return QDate();
    return QDate(century * 100 + year, month, day);  // invalid for day 31/02, year 0, ...
}

int dateNumber(const QString& text)
{
    const QDate date = parseDate(text);
    // Years outside 1..9999 do not write back as eight digits.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return 0;
    return numberOf(date);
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

void checkDateOrder(ErrorList& errors, const QString& first, const QString& second,
                    const QString& tipDoc, const QString& numDoc, const QString& codPais)
{
    const int f = dateNumber(first);
    const int s = dateNumber(second);
    if (f <= 0 || s <= 0 || s >= f)
        return;
    addError(errors, QStringLiteral("ETR25.7"), 6, tipDoc, numDoc, codPais);
}
