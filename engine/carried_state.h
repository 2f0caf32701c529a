#pragma once
// The state that one validation leaves for later ones (the last period
// start date of a 011100 run, read by 013100 runs). Process-wide, never
// cleared; safe from any thread.

#include <QString>

#include "structures/structure.h"

CarriedState carriedState();
void setLastPeriodStartDate(const QString& date);
