#pragma once
// Date tests on "dd/MM/yyyy" texts. Dates compare as integers yyyyMMdd;
// a text that is not a valid date has the number 0. Today comes from today().

#include <QDate>
#include <QLatin1StringView>
#include <QString>

#include "rules/finding.h"

// The date a "dd/MM/yyyy" text names (two, two and four ASCII digits, as
// QDate::fromString with that format reads it, but no signed year); an
// invalid QDate when it names none.
// The overloads on QLatin1StringView read a field's bytes, one per character.
QDate parseDate(const QString& text);
QDate parseDate(QLatin1StringView text);
// yyyyMMdd of a "dd/MM/yyyy" text, 0 when it is not a valid date.
int dateNumber(const QString& text);
int dateNumber(QLatin1StringView text);
bool isValidDate(const QString& text);
bool isValidDate(QLatin1StringView text);
// True when today's number minus the birth date's exceeds 179999, i.e. the
// eighteenth birthday is today or earlier (true for an invalid date).
bool isAdult(const QString& birthDate);
bool isAdult(QLatin1StringView birthDate);
// True when the date lies after today + days (false for an invalid date).
bool isLaterThanTodayPlus(const QString& date, int days);
bool isLaterThanTodayPlus(QLatin1StringView date, int days);
// Adds "ETR25.7" on column 6 when both dates are valid and `second` lies
// before `first`, carrying `identity`.
void checkDateOrder(Findings& findings, const QString& first, const QString& second,
                    const Identity& identity);
