#pragma once
// The start date of the last period of register type "1" that structure
// 011100 received, read by structure 013100. Process-wide, never cleared;
// safe to read and write from any thread.

#include <QString>

QString lastPeriodStartDate();
void setLastPeriodStartDate(const QString& date);
