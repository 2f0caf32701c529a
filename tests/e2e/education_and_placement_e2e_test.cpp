// Structures 012900, 012300, 011700 and 011000 through the running service:
// the demo sample of each structure is validated with its demo definition,
// and the stored result rows and error rows are read back with plain SQL.

#include <gtest/gtest.h>

#include "support/demo_sample_run.h"

namespace {

// Each expected result row starts with this number, as in "77|01|45678912|…".
const int kProcessNumber = 77;
// The employer of the run; the 011000 sample names it as a placing company.
const QString kEmployerRuc = QStringLiteral("20600123450");

using Case = DemoSampleCase;

class DemoSampleRun : public DemoServiceTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DemoSampleRun, StoresGoodLinesAndReportsBadOnes)
{
    // The employer is set before expectSampleResult, so every case runs with the same employer.
    service.setEmployer(kEmployerRuc, QStringLiteral("Sector Privado"), QStringLiteral("Micro empresa"),
                        kProcessNumber);
    expectSampleResult(GetParam(), kProcessNumber);
}

const Case kCases[] = {
    {"HigherEducation", "012900", "testructura_29", 11,
     {"77|01|45678912|604|11|1|110001|000123|2005|1",
      "77|04|00123456789|604|13|1|130002|000456|1998|2",
      "77|07|AB1234567|076|11|0|000000000|000000|0000|3",
      "77|01|45678916|604|11|1|110002|000789|1949|7",
      "77|03|45678917|604|11|1|110001|000123|1949|8"},
     {"4 6 ETR23.1 01 45678913 604",
      "5 7 ETR23.2 01 45678914 604",
      "6 6 ETR23.3 01 45678915 604",
      "7 8 ETR23.5 01 45678916 604",
      "8 1 EPE1.1 03 45678917 604",
      "8 8 ETR23.5 03 45678917 604",
      "9 2 EPE1.2 01 4567891 604",
      "10 0 ETR23.11 01 45678912 604",
      "11 8 EPR1.36 01 45678918 604"}},
    {"PeopleAtEstablishments", "012300", "testructura_23", 9,
     {"77|01|45678912|604|4|0001|1",
      "77|01|45678912|604|5|0002|2",
      "77|09|12345|604|5|0001|3"},
     {"4 4 EPR1.37 01 45678913 604",
      "5 1 EPE1.1 11 45678914 604",
      "5 1 EPE1.1 11 45678914 604",
      "6 1 EPE1.1 11 45678915 604",
      "7 0 ETE2.3 01 45678912 604",
      "8 0 EPF9.3 01 45678912 604",
      "9 3 EPE1.7 07 AB123 604"}},
    {"OtherCompaniesEstablishments", "011700", "testructura_17", 8,
     {"77|01|45678912|604|20100543215|0001|1",
      "77|07|AB1234567|076|10456789019|0002|2",
      "77|01|45678917|604|20600123450|0003|8"},
     {"3 4 023 01 45678913 604",
      "4 4 023 01 45678914 604",
      "5 3 EPE1.21 01 45678915 076",
      "6 0 ETR11.4 01 45678912 604",
      "7 4 EPR1.39 01 45678916 604"}},
    {"PlacedPersonnel", "011000", "testructura_10", 7,
     {"77|01|45678912|604|20100543215|1|1",
      "77|07|AB1234567|076|15123456782||2",
      "77|23|123456789|604|20500332213|3|3"},
     {"4 4 023 01 45678913 604",
      "5 4 ETE1.3 01 45678914 604",
      "6 5 EPR1.37 01 45678915 604",
      "7 0 EPR1.13 01 45678912 604"}},
};

// demoSampleCaseName names each instance, so a failure shows the case name.
INSTANTIATE_TEST_SUITE_P(Structures, DemoSampleRun, ::testing::ValuesIn(kCases), demoSampleCaseName);

}  // namespace
