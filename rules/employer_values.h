#pragma once
// What command "110" tells the service about the employer whose files follow.

#include <QString>

struct EmployerValues {
    QString employerRuc;    // taxpayer number, as received
    int employerSector = 0; // 0 none, 1 private, 2 public, 3 other entities
    int companySize = 0;    // 0 other, 1 micro, 2 small
    int processNumber = 0;  // written as num_proceso into every row
};
