#pragma once
// The state that one validation leaves for later ones (the last period
// start date of a 011100 run, read by 013100 runs), with where it came
// from. Process-wide, never cleared; safe from any thread.

#include <QDateTime>
#include <QString>

#include "structures/structure.h"

// The run that carried the state: its validation number and when it
// ended. An empty number: no run has carried anything since the service
// started (the date is then empty, and no date is compared).
struct CarriedOrigin {
    QString validationNumber;
    QDateTime carriedAt;
};

// The carried state as a run takes it, with its origin.
struct CarriedSnapshot {
    CarriedState state;
    CarriedOrigin origin;
};

CarriedState carriedState();
CarriedSnapshot carriedSnapshot();
// Replaces the carried date; `origin` says which run carried it and when.
void setLastPeriodStartDate(const QString& date, const CarriedOrigin& origin = CarriedOrigin());
