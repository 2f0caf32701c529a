// The demo sample of every structure through the running service: each is
// validated with its demo definition, and the stored result rows and error
// rows are read back with plain SQL.

#include <QFile>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/client_run.h"
#include "support/demo_sample_run.h"

namespace personal_labour_period {

// Structures 010400, 010500 and 011100 through the running service: the demo
// sample of each structure is validated with its demo definition for a
// private employer of company size 0, and the stored result rows and the
// error rows are read back with plain SQL.

namespace {

const int kProcessNumber = 77;
const QString kEmployerRuc = QStringLiteral("20100066603");
const QString kPrivateSector = QStringLiteral("Sector Privado");
// Neither micro nor small: company size 0.
const QString kOtherSize = QStringLiteral("Mediana empresa");
// How the result rows here write a null value.
const QString kNull = QStringLiteral("<null>");

// The fields of every line of a demo sample, read as Latin-1.
QList<QStringList> sampleFields(const QString& structureCode)
{
    QList<QStringList> lines;
    QFile file(demoSamplePath(structureCode));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList fields = QString::fromLatin1(line).split(QLatin1Char('|'));
        fields.removeLast();  // after the final bar
        lines.append(fields);
    }
    return lines;
}

class PersonalLabourPeriodSamples : public DemoServiceTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DemoServiceTest::SetUp());
        service.setEmployer(kEmployerRuc, kPrivateSector, kOtherSize, kProcessNumber);
    }

    // The free descriptions of a structure's error rows that have one.
    QStringList errorDescriptions(const QString& structureCode)
    {
        QStringList texts;
        QSqlQuery query(install.connection(QStringLiteral("check")));
        query.prepare(QStringLiteral(
            "SELECT numero_linea, error_descripcion_libre FROM resumen_error WHERE cod_planilla = ? "
            "AND error_descripcion_libre <> '' ORDER BY id"));
        query.addBindValue(structureCode);
        EXPECT_TRUE(query.exec());
        while (query.next())
            texts.append(query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString());
        return texts;
    }
};

// Good lines are stored with the birth date month first and the adult flag;
// lines with findings are not stored.
TEST_F(PersonalLabourPeriodSamples, PersonalData)
{
    const QList<QStringList> lines = sampleFields(QStringLiteral("010400"));
    struct Stored {
        int line;
        const char* birthDate;
        const char* adultFlag;
    };
    const Stored stored[] = {
        {1, "12/25/1980", "1"}, {2, "03/10/1975", ""}, {3, "05/10/2015", ""}, {4, "02/02/1990", ""}};
    QStringList expectedRows;
    for (const Stored& s : stored) {
        QStringList fields = lines.at(s.line - 1);
        fields[3] = QLatin1String(s.birthDate);
        expectedRows.append(QString::number(kProcessNumber) + QLatin1Char('|') + fields.join(QLatin1Char('|'))
                            + QLatin1Char('|') + QString::number(s.line) + QLatin1Char('|')
                            + QLatin1String(s.adultFlag));
    }
    const QStringList expectedErrors = {
        "5 9 053 01 45678913 604",
        "5 11 EPE1.25 01 45678913 604",
        "6 12 EPE1.19 04 001234568 604",
        "6 12 EPE1.26 04 001234568 604",
        "6 26 EDR1.2 04 001234568 604",
        "7 1 EPE1.1 11 A1234 604",
        "7 1 EPE1.22 11 A1234 604",
        "8 15 EPR1.36 04 001234569 604",
        "8 41 EDR1.26 04 001234569 604",
        "9 6 EPR1.38 01 45678914 604",
        "10 0 EPR1.43 01 45678915 604",
        "11 0 EPE1.12 01 45678912 604",
        "12 0 001   ",
    };

    expectSampleResult({"PersonalData", "010400", "testructura_4", 12, expectedRows, expectedErrors},
                       kProcessNumber, kNull);
    // The Latin-1 street name arrives as the same characters.
    EXPECT_TRUE(resultRows(QStringLiteral("testructura_4"), kNull)
                    .value(0)
                    .contains(QString::fromUtf8("AV ESPAÑA")));
}

// Ordinary Peruvian names and addresses pass the demo installation: Ñ,
// accented letters in either case, apostrophes, hyphens, dots and blanks,
// written one byte per character as the service reads them. Characters no
// name or address holds are still found. The same lines saved as UTF-8 pass
// through ovanza-client, which sends the service a Latin-1 copy.
TEST_F(PersonalLabourPeriodSamples, PeruvianNamesPassAndRealFaultsAreFound)
{
    // An adult with a DNI and one address: columns 5 to 7 the surnames and
    // given names, 14 the street, 18 the block, 24 the zone.
    const QStringList base = sampleFields(QStringLiteral("010400")).at(0);
    struct Line {
        const char* second;
        const char* first;
        const char* given;
        const char* street;
        const char* block;
        const char* zone;
        const char* finding;  // "column code", or nullptr when the line is stored
    } lines[] = {
        {"CÁCERES", "NUÑEZ", "JOSÉ MARÍA", "AV ESPAÑA", "", "", nullptr},
        {"D´ANGELO", "O'BRIAN", "MARÍA-JOSÉ", "JR. UNIÓN N° 345", "Ñ", "STA. ROSA", nullptr},
        {"de la Cruz", "Gonçalves", "Ma. del Carmen", "AV. O'HIGGINS 1200 (ALT. CDRA. 12)", "4-B", "", nullptr},
        {"PEÑA", "GÜERE", "ÁNGEL", "CALLE STA. ROSA", "", "LOS ÁLAMOS", nullptr},
        {"QUISPE", "MAMANI", "JUAN2", "AV ESPAÑA", "", "", "7 EPR1.36"},
        {"QUISPE", "MAMANI", " ROSA", "AV ESPAÑA", "", "", "7 EPR1.36"},
        {"QUISPE", "MAMANI", "ROSA", "AV. SOL $5", "", "", "14 EPR1.36"},
        {"QUISPE", "MAMANI", "ROSA", "AV ESPAÑA", "4/B", "", "18 EPR1.36"},
    };
    QByteArray latin1;
    QByteArray goodUtf8;
    QStringList expectedErrors;
    int stored = 0;
    for (int i = 0; i < int(std::size(lines)); ++i) {
        const Line& line = lines[i];
        QStringList fields = base;
        const QString documentNumber = QString::number(45678930 + i);
        fields[1] = documentNumber;
        fields[4] = QString::fromUtf8(line.second);
        fields[5] = QString::fromUtf8(line.first);
        fields[6] = QString::fromUtf8(line.given);
        fields[13] = QString::fromUtf8(line.street);
        fields[17] = QString::fromUtf8(line.block);
        fields[23] = QString::fromUtf8(line.zone);
        const QString text = fields.join(QLatin1Char('|')) + QStringLiteral("|\n");
        latin1 += text.toLatin1();
        if (line.finding) {
            const QString where = QString::fromLatin1(line.finding);
            expectedErrors.append(QStringLiteral("%1 %2 %3 01 %4 604")
                                      .arg(i + 1)
                                      .arg(where.section(QLatin1Char(' '), 0, 0), where.section(QLatin1Char(' '), 1, 1),
                                           documentNumber));
        } else {
            goodUtf8 += text.toUtf8();
            ++stored;
        }
    }
    QTemporaryDir dataDir;
    const QString latin1File = writeDataFile(dataDir.path(), QStringLiteral("personas-latin1.txt"), latin1);

    const QJsonObject progress = validate(demoDefinition(QStringLiteral("010400"), latin1File));
    EXPECT_EQ(progress.value("avance").toInt(), 100);
    EXPECT_EQ(joined(errorRows(QStringLiteral("010400"), kProcessNumber)), joined(expectedErrors));
    const QStringList rows = resultRows(QStringLiteral("testructura_4"));
    EXPECT_EQ(rows.size(), stored);
    // The names arrive in the client's database as the same characters.
    EXPECT_TRUE(rows.value(0).contains(QString::fromUtf8("|CÁCERES|NUÑEZ|JOSÉ MARÍA|"))) << rows.value(0).toStdString();
    EXPECT_TRUE(rows.value(1).contains(QString::fromUtf8("|D´ANGELO|O'BRIAN|MARÍA-JOSÉ|"))) << rows.value(1).toStdString();

    // The good lines alone, saved as UTF-8, through the client: no finding.
    const QString utf8File = writeDataFile(dataDir.path(), QStringLiteral("personas-utf8.txt"), goodUtf8);
    const ClientRun run = runClient({"validate", utf8File, "--structure", "010400"}, install.dir());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("The file is UTF-8"))) << run.out.toStdString();
}

// Lines with rule findings are stored all the same; the amount is a number
// (-1 when empty).
TEST_F(PersonalLabourPeriodSamples, LabourData)
{
    const QList<QStringList> lines = sampleFields(QStringLiteral("010500"));
    struct Stored {
        int line;
        const char* amount;
    };
    const Stored stored[] = {{1, "1500.5"}, {2, "2800"}, {3, "930"},
                             {4, "1200"},   {5, "1350.75"}, {6, "-1"}};
    QStringList expectedRows;
    for (const Stored& s : stored) {
        QStringList fields = lines.at(s.line - 1);
        fields[15] = QLatin1String(s.amount);
        expectedRows.append(QString::number(kProcessNumber) + QLatin1Char('|') + fields.join(QLatin1Char('|'))
                            + QLatin1Char('|') + QString::number(s.line));
    }
    const QStringList expectedErrors = {
        "4 17 ETR22.1 01 45678914 604",
        "4 4 ETR3.3 01 45678914 604",
        "5 8 666   ",
        "6 6 ETR6.3 01 45678916 604",
        "7 4 EPR1.38 01 45678917 604",
        "8 0 EPR1.40 01 45678918 604",
        "9 0 001   ",
    };

    expectSampleResult({"LabourData", "010500", "testructura_5", 9, expectedRows, expectedErrors},
                       kProcessNumber, kNull);
    EXPECT_EQ(joined(errorDescriptions(QStringLiteral("010500"))), "5 Caracter en blanco no permitido");
}

// Lines with rule findings are stored all the same, dates as yyyy-MM-dd and
// a missing or unreadable date as null; a repeated period gets the duplicate
// code of its category and register type.
TEST_F(PersonalLabourPeriodSamples, Periods)
{
    const QStringList expectedRows = {
        "77|01|45678912|604|1|1|2023-03-01|<null>|||1",
        "77|01|45678912|604|1|2|2023-03-01|<null>|20||2",
        "77|01|45678912|604|1|3|2023-03-01|<null>|02||3",
        "77|01|45678912|604|1|5|2023-03-01|<null>|1||4",
        "77|01|45678913|604|2|1|2023-02-15|<null>|||5",
        "77|01|45678912|604|1|1|<null>|2023-10-31|01||6",
        "77|01|45678914|604|1|6|2023-03-01|<null>|||7",
        "77|01|45678915|604|1|1|2023-03-01|2023-02-28|||8",
        "77|01|45678916|604|1|1|2099-01-01|<null>|||9",
        "77|01|45678917|604|1|1|<null>|<null>|||10",
        "77|01|45678918|604|1|2|2023-03-01|<null>|||11",
    };
    const QStringList expectedErrors = {
        "7 5 EPR1.14 01 45678914 604",
        "8 7 EPR1.15 01 45678915 604",
        "8 0 EPR1.60 01 45678915 604",
        "9 6 EPR1.56 01 45678916 604",
        "10 6 011 01 45678917 604",
        "11 8 ETR2.1 01 45678918 604",
        "12 6 EPR1.36 01 45678919 604",
        "13 4 EPR1.38 01 45678920 604",
        "14 0 ETR1.14 01 45678912 604",
    };

    expectSampleResult({"Periods", "011100", "testructura_11", 14, expectedRows, expectedErrors},
                       kProcessNumber, kNull);
}

}  // namespace

}  // namespace personal_labour_period

namespace union_bank_pension_training {

// Structures 013100, 013000, 010600 and 010900 through the running service:
// the demo sample of each structure is validated with its demo definition,
// and the stored result rows and error rows are read back with plain SQL.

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
      "55|07|AB1234567|076|03|2|10|05|1|1|2|1|3"},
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

}  // namespace

}  // namespace union_bank_pension_training

namespace education_and_placement {

// Structures 012900, 012300, 011700 and 011000 through the running service:
// the demo sample of each structure is validated with its demo definition,
// and the stored result rows and error rows are read back with plain SQL.

namespace {

const int kProcessNumber = 77;
// The employer of the run; the 011000 sample names it as a placing company.
const QString kEmployerRuc = QStringLiteral("20600123450");

using Case = DemoSampleCase;

class DemoSampleRun : public DemoServiceTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DemoSampleRun, StoresGoodLinesAndReportsBadOnes)
{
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
      "77|23|123456789|604|20500332213|2|3"},
     {"4 4 023 01 45678913 604",
      "5 4 ETE1.3 01 45678914 604",
      "6 5 EPR1.37 01 45678915 604",
      "7 0 EPR1.13 01 45678912 604"}},
};

INSTANTIATE_TEST_SUITE_P(Structures, DemoSampleRun, ::testing::ValuesIn(kCases), demoSampleCaseName);

}  // namespace

}  // namespace education_and_placement
