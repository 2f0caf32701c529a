// The run checks blocks of lines on several threads at once. Whatever the
// number of threads, it must store the same rows and write the same error
// rows, in the same order, as a run with one check thread.

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "support/demo_sample_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

const char* const kStructures[][2] = {
    {"010400", "testructura_4"},  {"010500", "testructura_5"},  {"010600", "testructura_6"},
    {"010900", "testructura_9"},  {"011000", "testructura_10"}, {"011100", "testructura_11"},
    {"011700", "testructura_17"}, {"012300", "testructura_23"}, {"012900", "testructura_29"},
    {"013000", "testructura_30"}, {"013100", "testructura_31"},
};

// The demo sample, good and faulty lines, repeated until the file spans
// many blocks; the repeats also make every key a duplicate after its first line.
QString bigSample(const QString& dir, const QString& code)
{
    QFile sample(demoSamplePath(code));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray lines = sample.readAll();
    QByteArray content;
    while (content.size() < 400 * 1024)
        content += lines;
    return writeDataFile(dir, code + QStringLiteral(".txt"), content);
}

// Every row of a query, columns after the first `skip` joined by "|".
QStringList rowsOf(QSqlDatabase db, const QString& sql, int processNumber, int skip)
{
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(QString::number(processNumber));
    EXPECT_TRUE(query.exec());
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = skip; i < query.record().count(); ++i)
            values.append(query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

struct RunRows {
    QStringList stored;
    QStringList errors;
};

// Validates every structure's big sample with `threads` check threads,
// under process numbers base + 1 .. base + 11.
QList<RunRows> validateAll(TestInstall& install, const QString& dataDir, const QString& threads, int base)
{
    ServiceUnderTest service;
    service.setEnvironment(QStringLiteral("OVANZA_CHECK_THREADS"), threads);
    EXPECT_TRUE(service.start(install.dir()));
    QList<RunRows> result;
    for (int i = 0; i < 11; ++i) {
        const QString code = QLatin1String(kStructures[i][0]);
        service.setEmployer(QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                            QStringLiteral("Micro empresa"), base + i + 1);
        const int number = service.startValidation(demoDefinition(code, dataDir + '/' + code + ".txt"));
        EXPECT_GT(number, 0) << code.toStdString();
        service.waitUntilFinished(number);
        QSqlDatabase db = install.connection(QStringLiteral("compare"));
        RunRows rows;
        // Without the id and the process number.
        rows.stored = rowsOf(db, QStringLiteral("SELECT * FROM %1 WHERE num_proceso = ? ORDER BY id")
                                     .arg(QLatin1String(kStructures[i][1])),
                             base + i + 1, 2);
        rows.errors = rowsOf(db,
                             QStringLiteral("SELECT numero_linea, numero_columna, error_codigo, "
                                            "error_descripcion_libre, tip_doc_prestador, num_doc_prestador, "
                                            "pais_emisor_doc, cod_planilla FROM resumen_error "
                                            "WHERE num_proceso = ? ORDER BY id"),
                             base + i + 1, 0);
        result.append(rows);
    }
    service.stop();
    return result;
}

}  // namespace

TEST(PipelineOrder, EveryStructureStoresAndReportsAsTheSingleThreadedRun)
{
    TestInstall install;
    QTemporaryDir data;
    for (const auto& structure : kStructures)
        bigSample(data.path(), QLatin1String(structure[0]));

    const QList<RunRows> reference = validateAll(install, data.path(), QStringLiteral("1"), 0);
    const QList<RunRows> pipelined = validateAll(install, data.path(), QStringLiteral("4"), 100);
    ASSERT_EQ(reference.size(), 11);
    ASSERT_EQ(pipelined.size(), 11);
    for (int i = 0; i < 11; ++i) {
        const char* code = kStructures[i][0];
        EXPECT_GT(reference[i].errors.size(), 100) << code;  // the samples have faulty lines
        EXPECT_EQ(reference[i].stored.size(), pipelined[i].stored.size()) << code;
        EXPECT_EQ(reference[i].errors.size(), pipelined[i].errors.size()) << code;
        EXPECT_TRUE(reference[i].stored == pipelined[i].stored) << code << ": stored rows differ";
        EXPECT_TRUE(reference[i].errors == pipelined[i].errors) << code << ": error rows differ";
    }
}
