#pragma once
// What command "110" tells the service about the employer whose files follow.

#include <QString>

#include "facts/employer.h"

struct EmployerValues {
    QString employerRuc;    // taxpayer number, as received
    int employerSector = kNoSector; // an EmployerSector: 0 none, 1 private, 2 public, 3 other entities
    int companySize = kOtherCompany; // a CompanySize: 0 other, 1 micro, 2 small
    int processNumber = 0;  // written as num_proceso into every row
};
