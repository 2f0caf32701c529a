/*
 * Gives each demo-sample test a service on the installation of `install`, started in SetUp and
 * stopped in TearDown. validate waits until a run ends, and the stored rows are then read over a
 * separate "check" connection. expectSampleResult chains these steps and compares each result as
 * one newline-joined string.
 */
#include "support/demo_sample_run.h"

#include <QSqlQuery>
#include <QSqlRecord>

std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

QString demoSamplePath(const QString& structureCode)
{
    return QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/") + structureCode + QStringLiteral(".txt");
}

void DemoServiceTest::SetUp()
{
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
}

void DemoServiceTest::TearDown()
{
    service.stop();
}

QJsonObject DemoServiceTest::validate(const QJsonObject& definition)
{
    QString reply;
    const int number = service.startValidation(definition, &reply);
    EXPECT_GT(number, 0) << reply.toStdString();
    // A refused request yields an empty object, whose values read as 0 in the checks that follow.
    if (number <= 0)
        return QJsonObject();
    return service.waitUntilFinished(number).value("control").toObject();
}

QStringList DemoServiceTest::resultRows(const QString& table, const QString& nullText)
{
    QStringList rows;
    QSqlQuery query(install.connection(QStringLiteral("check")));
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY id")));
    while (query.next()) {
        QStringList row;
        for (int i = 1; i < query.record().count(); ++i)
            row.append(query.isNull(i) ? nullText : query.value(i).toString());
        rows.append(row.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList DemoServiceTest::errorRows(const QString& structureCode, int processNumber)
{
    QStringList rows;
    QSqlQuery query(install.connection(QStringLiteral("check")));
    query.prepare(QStringLiteral(
        "SELECT numero_linea, numero_columna, error_codigo, tip_doc_prestador, num_doc_prestador, "
        "pais_emisor_doc FROM resumen_error WHERE cod_planilla = ? AND num_proceso = ? ORDER BY id"));
    query.addBindValue(structureCode);
    // Bound as decimal text, as the client looks rows up, so the match also holds in a table
    // without column types that keeps the number as text.
    query.addBindValue(QString::number(processNumber));
    EXPECT_TRUE(query.exec());
    while (query.next()) {
        QStringList row;
        // The six columns in SELECT order, joined by spaces into the form of the expected
        // errorRows.
        for (int i = 0; i < 6; ++i)
            row.append(query.value(i).toString());
        rows.append(row.join(QLatin1Char(' ')));
    }
    return rows;
}

void PrintTo(const DemoSampleCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string demoSampleCaseName(const ::testing::TestParamInfo<DemoSampleCase>& info)
{
    return info.param.name;
}

void DemoServiceTest::expectSampleResult(const DemoSampleCase& c, int processNumber,
                                         const QString& nullText)
{
    const QString code = QLatin1String(c.structureCode);

    const QJsonObject progress = validate(demoDefinition(code, demoSamplePath(code)));

    EXPECT_EQ(progress.value("avance").toInt(), 100);
    EXPECT_EQ(progress.value("nregistros").toInt(), c.lineCount);
    EXPECT_EQ(progress.value("nerrores").toInt(), c.errorRows.size());
    EXPECT_EQ(joined(resultRows(QLatin1String(c.table), nullText)), joined(c.storedRows));
    EXPECT_EQ(joined(errorRows(code, processNumber)), joined(c.errorRows));
}
