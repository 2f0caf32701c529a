// Structures 010400, 010500 and 011100 through the running service: the demo
// sample of each structure is validated with its demo definition for a
// private employer of company size 0, and the stored result rows and the
// error rows are read back with plain SQL.

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "support/demo_sample_run.h"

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
