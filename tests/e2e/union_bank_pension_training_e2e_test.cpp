// Structures 013100, 013000, 010600 and 010900 through the running service:
// the demo sample of each structure is validated with its demo definition,
// and the stored result rows and error rows are read back with plain SQL.
// A last test validates a 011100 file and then a 013100 file in the same
// service, so that the affiliation is compared with the period start that
// the first validation left behind.

#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/demo_sample_run.h"

namespace {

const int kProcessNumber = 55;
// A private-sector company that is neither of the two employers for which
// structure 010600 reserves pensioner types and regimes.
const QString kEmployerRuc = QStringLiteral("20100070970");
const QString kPrivateSector = QStringLiteral("Sector Privado");
const QString kMicroCompany = QStringLiteral("Micro empresa");

class ServiceRun : public DemoServiceTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DemoServiceTest::SetUp());
        service.setEmployer(kEmployerRuc, kPrivateSector, kMicroCompany, kProcessNumber);
    }
};

using Case = DemoSampleCase;

class DemoSample : public ServiceRun, public ::testing::WithParamInterface<Case> {};

TEST_P(DemoSample, StoresGoodLinesAndReportsBadOnes)
{
    expectSampleResult(GetParam(), kProcessNumber);
}

// The employer is a private micro company; no 011100 file was validated.
const Case kCases[] = {
    {"UnionAffiliations", "013100", "testructura_31", 12,
     {"55|01|45678912|604|1|20100001|15/03/2019||1",
      "55|04|000123456|604|1|20100002|01/02/2018|31/12/2022|2",
      "55|26|AB1234|076|1|20100003|10/10/2020||3"},
     {"4 4 ETR25.2 01 45678913 604",
      "5 5 ETR25.3 01 45678914 604",
      "5 5 ETR25.3 01 45678914 604",
      "6 5 ETR25.3 01 45678915 604",
      "7 6 ETR25.4 01 45678916 604",
      "7 7 ETR25.5 01 45678916 604",
      "8 6 ETR25.8 01 45678917 604",
      "9 7 ETR25.6 01 45678918 604",
      "10 0 EPE1.1 01 45678912 604",
      "11 0 EPR1.43 01 45678919 604",
      "12 1 EPE1.1 11 45678920 604"}},
    {"BankAccounts", "013000", "testructura_30", 13,
     {"55|01|45678912|604|011|011123456789012345|1",
      "55|01|45678913|604|002|0021234567890|2",
      "55|01|45678914|604|018|01812355412345678907|3",
      "55|07|AB1234567|076|999|12345678|4"},
     {"5 5 EPR1.39 01 45678915 604",
      "6 5 ETR24.4 01 45678916 604",
      "7 5 ETR24.5 01 45678917 604",
      "8 5 ETR24.6 01 45678918 604",
      "9 5 ETR24.7 01 45678919 604",
      "10 5 ETR24.7 01 45678920 604",
      "11 0 ETR24.1 01 45678912 604",
      "12 2 EPE1.2 01 4567891 604",
      "13 5 EPR1.36 01 45678921 604"}},
    {"Pensioners", "010600", "testructura_6", 11,
     {"55|01|45678912|604||09|123456ABCDE1|1|1",
      "55|01|45678913|604|24|12||2|2",
      "55|07|AB1234567|076||21|654321XYZAB1|3|3"},
     {"4 4 EPN2.3 01 45678914 604",
      "5 4 EPN2.4 01 45678915 604",
      "5 5 EPN3.5 01 45678915 604",
      "5 5 EPN3.2 01 45678915 604",
      "6 5 EPN3.9 01 45678916 604",
      "7 5 EPN3.2 01 45678917 604",
      "7 5 EPN3.4 01 45678917 604",
      "8 4 EPN2.1 01 45678918 604",
      "9 7 EPR1.37 01 45678919 604",
      "10 0 EPR1.11 01 45678912 604",
      "11 5 EPR1.37 01 45678920 604"}},
    {"PeopleInTraining", "010900", "testructura_9", 9,
     {"55|01|45678912|604|01|1|05|03|0|0|1|0|1",
      "55|01|45678913|604|02||||||||2",
      "55|07|AB1234567|076|03|2|10|10|1|1|0|1|3"},
     {"4 4 EPF1.2 01 45678914 604",
      "5 4 EPF1.2 01 45678915 604",
      "5 6 EPF3.2 01 45678915 604",
      "6 5 EPF2.1 01 45678916 604",
      "6 6 EPF3.1 01 45678916 604",
      "6 7 EPF4.1 01 45678916 604",
      "6 8 EPF6.1 01 45678916 604",
      "6 9 EPF7.1 01 45678916 604",
      "6 10 EPF5.1 01 45678916 604",
      "6 11 EPF8.1 01 45678916 604",
      "7 7 EPF4.1 01 45678917 604",
      "8 0 EPR1.12 01 45678912 604",
      "9 4 EPR1.36 01 45678918 604"}},
};

INSTANTIATE_TEST_SUITE_P(Structures, DemoSample, ::testing::ValuesIn(kCases), demoSampleCaseName);

// A plain 011100 definition: identity, category, register type, the two
// period dates, the type code and the health-provider code.
QJsonObject periodsDefinition(const QString& path)
{
    const QString digits = QStringLiteral("1");
    const QString date = QStringLiteral("3");
    return definition(QStringLiteral("011100"), path,
                      {column("2", true, true, digits), column("&15", true, true, QStringLiteral("2")),
                       column("3", true, true, digits), column("1", true, true, digits),
                       column("1", true, true, digits), column("10", false, false, date),
                       column("10", false, false, date), column("&2", false, false, digits),
                       column("&2", false, false, digits)},
                      QStringLiteral("f011100"));
}

// The latest period of register type "1" starts on 01/03/2023: an
// affiliation the day before is reported, one on that day is stored.
TEST_F(ServiceRun, AffiliationBeforeTheLatestPeriodStart)
{
    QTemporaryDir dataDir;
    const QString periods = writeDataFile(dataDir.path(), QStringLiteral("periods.txt"),
                                          "01|45678912|604|1|1|01/03/2023||01||\n");
    const QString affiliations = writeDataFile(dataDir.path(), QStringLiteral("affiliations.txt"),
                                               "01|45678912|604|1|20100001|28/02/2023||\n"
                                               "01|45678913|604|1|20100002|01/03/2023||\n");

    EXPECT_EQ(validate(periodsDefinition(periods)).value("avance").toInt(), 100);
    EXPECT_EQ(validate(demoDefinition(QStringLiteral("013100"), affiliations)).value("avance").toInt(), 100);

    EXPECT_EQ(joined(errorRows(QStringLiteral("013100"), kProcessNumber)), "1 6 ETR25.7 01 45678912 604");
    EXPECT_EQ(joined(resultRows(QStringLiteral("testructura_31"))),
              "55|01|45678913|604|1|20100002|01/03/2023||2");
}

}  // namespace
