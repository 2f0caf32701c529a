#pragma once
// What command "110" tells the service about the employer whose files follow.

#include <QString>

// Values of employerSector.
constexpr int kNoSector = 0;
constexpr int kPrivateSector = 1;
constexpr int kPublicSector = 2;
constexpr int kOtherEntitiesSector = 3;

// Values of companySize.
constexpr int kOtherCompany = 0;
constexpr int kMicroCompany = 1;
constexpr int kSmallCompany = 2;

struct EmployerValues {
    QString employerRuc;    // taxpayer number, as received
    int employerSector = 0; // 0 none, 1 private, 2 public, 3 other entities
    int companySize = 0;    // 0 other, 1 micro, 2 small
    int processNumber = 0;  // written as num_proceso into every row
};
