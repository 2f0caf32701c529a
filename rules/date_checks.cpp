#include "rules/date_checks.h"

#include <QDate>

#include "rules/today.h"

namespace {

int numberOf(const QDate& date)
{
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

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
