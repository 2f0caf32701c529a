#pragma once
// Today's date for the date rules. Tests fix it so that results do not
// depend on the day they run.

#include <QDate>

// The fixed date when one is set, otherwise QDate::currentDate().
QDate today();
// Fixes today's date for every thread; an invalid date restores the clock.
void setTodayForTesting(const QDate& date);
