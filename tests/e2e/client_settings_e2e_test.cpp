// ovanza-client as a person uses it from one month to the next, against the
// real service: the employer values and the installation remembered once
// and used by the following runs, a RUC with a wrong check digit refused,
// messages in Spanish or English by --lang or by the locale, a CSV for a
// spreadsheet of a Spanish locale, and the run's rows removed from the
// database once the report is written (kept with --keep-rows), from tables
// without column types too.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// 2*5 + 0*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 2*3 + 6*2 = 93, 93 mod 11 = 5: check digit 6.
const char kRuc[] = "20100543266";

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first labour-data line (010500) of the demo sample with the labour
// regime 17, which a small private company may report and a micro company
// may not ("ETR3.3" on column 4).
QByteArray smallCompanyRegimeLine()
{
    const QByteArray sample = readBytes(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/010500.txt"));
    QList<QByteArray> fields = sample.left(sample.indexOf('\n')).split('|');
    fields[3] = "17";
    return fields.join('|') + '\n';
}

QStringList codesIn(const QString& jsonPath)
{
    QStringList codes;
    for (const QJsonValue& f : QJsonDocument::fromJson(readBytes(jsonPath)).object().value("findings").toArray())
        codes.append(QStringLiteral("%1@%2").arg(f.toObject().value("code").toString()).arg(f.toObject().value("column").toInt()));
    return codes;
}

// The rows of `table` that carry `processNumber`, stored as an integer or as text.
int rowsOf(TestInstall& install, const QString& table, int processNumber)
{
    QSqlQuery query(install.connection(QStringLiteral("check")));
    query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE num_proceso = ? OR num_proceso = ?"));
    query.addBindValue(processNumber);
    query.addBindValue(QString::number(processNumber));
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

class ClientFromRunToRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    // A client run with the test's own settings, kept from run to run.
    ClientRun run(const QStringList& arguments, const QString& lang = QStringLiteral("C"))
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        environment.insert(QStringLiteral("LANG"), lang);
        return runClient(arguments, QString(), environment);
    }

    TestInstall install;
    QTemporaryDir files;
    QTemporaryDir settings;
    ServiceUnderTest service;
};

}  // namespace

TEST_F(ClientFromRunToRun, TheEmployerAndTheInstallationAreRememberedForTheFollowingRuns)
{
    const ClientRun refused = run({"config", "--ruc", "20100543267"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, QStringLiteral("ovanza-client: the RUC \"20100543267\" is not valid: its last digit is not "
                                          "the check digit of the first ten; look for a typing error\n"
                                          "See \"ovanza-client --help\".\n"));

    // As the person of the issue did: the size set with env, once.
    const ClientRun env = run({"env", "--ruc", kRuc, "--size", "Pequena empresa"});
    ASSERT_EQ(env.exitCode, 0) << env.err.toStdString();
    EXPECT_TRUE(env.out.contains(QStringLiteral("Employer values set: RUC %1, sector \"Sector Privado\", size "
                                                "\"Pequena empresa\"").arg(QLatin1String(kRuc))))
        << env.out.toStdString();
    const ClientRun config = run({"config", "--install", install.dir()});
    ASSERT_EQ(config.exitCode, 0) << config.err.toStdString();
    for (const QString& shown : {QString::fromLatin1(kRuc), QStringLiteral("\"Pequena empresa\""), install.dir()})
        EXPECT_TRUE(config.out.contains(shown)) << config.out.toStdString();

    // Neither --install nor the employer on the command line.
    const QString data = writeDataFile(files.path(), QStringLiteral("labour.txt"), smallCompanyRegimeLine());
    const QString json = files.filePath(QStringLiteral("labour.json"));
    const ClientRun remembered = run({"validate", data, "--structure", "010500", "--json", json});
    EXPECT_EQ(remembered.exitCode, 0) << remembered.out.toStdString() << remembered.err.toStdString();
    EXPECT_EQ(codesIn(json), QStringList());
    EXPECT_TRUE(service.log().contains(QStringLiteral("RUC: \"%1\" process: %2")
                                           .arg(QLatin1String(kRuc))
                                           .arg(validationNumbersOf(remembered.out).second)))
        << service.log().right(2000).toStdString();

    // The command line wins for its run and changes nothing remembered.
    const ClientRun micro = run({"validate", data, "--structure", "010500", "--json", json, "--size", "Micro empresa"});
    EXPECT_EQ(micro.exitCode, 1) << micro.err.toStdString();
    EXPECT_EQ(codesIn(json), QStringList({"ETR3.3@4"}));
    EXPECT_TRUE(run({"config"}).out.contains(QStringLiteral("\"Pequena empresa\"")));

    const ClientRun forgotten = run({"config", "--reset"});
    EXPECT_FALSE(forgotten.out.contains(QLatin1String(kRuc))) << forgotten.out.toStdString();
    EXPECT_EQ(run({"validate", data, "--structure", "010500"}).exitCode, 2);  // the installation is forgotten too
}

TEST_F(ClientFromRunToRun, SpanishOrEnglishByLangOrByTheLocaleAndACsvForTheSpreadsheet)
{
    const QString data = writeDataFile(files.path(), QStringLiteral("accounts.txt"),
                                       "01|45678912|604|011|011123456789012345|\n01|45678915|604|011|12345|\n");
    const QByteArray mark = "\xEF\xBB\xBF";
    struct Case {
        const char* lang;  // LANG
        QStringList options;
        bool spanish;
        QByteArray csvStart;
    } cases[] = {
        {"C", {"--lang", "es"}, true, "line,column,code,"},
        {"es_PE.UTF-8", {}, true, mark + "line;column;code;"},
        {"es_PE.UTF-8", {"--lang", "en"}, false, mark + "line;column;code;"},
        {"C.UTF-8", {}, false, "line,column,code,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.options.join(' ').toStdString());
        const QString csv = files.filePath(QStringLiteral("accounts.csv"));
        const ClientRun validated = run(QStringList{"validate", data, "--structure", "013000", "--install", install.dir(),
                                                    "--csv", csv} + c.options,
                                        QLatin1String(c.lang));
        EXPECT_EQ(validated.exitCode, 1) << validated.err.toStdString();
        const QStringList words =
            c.spanish ? QStringList{"Validando", "como estructura 013000", "avance 100% líneas 2 errores 1",
                                    "Validación ", "  líneas leídas        2\n",
                                    "  empleador            RUC 20100066603, sector \"Sector Privado\", tamaño",
                                    "Errores por código y columna:", "La columna «número de cuenta»", "Hallazgos:",
                                    "se espera: de 6 a 20 caracteres", "Hallazgos escritos en",
                                    "Se quitaron de la base de datos las filas"}
                      : QStringList{"Validating", "as structure 013000", "progress 100% lines 2 errors 1",
                                    "Validation ", "  lines read      2\n",
                                    "  employer        RUC 20100066603, sector \"Sector Privado\", size",
                                    "Errors by code and column:", "The column \"account number\"", "Findings:",
                                    "expected: 6 to 20 characters", "Findings written to",
                                    "The run's rows were removed from the database"};
        for (const QString& word : words)
            EXPECT_TRUE(validated.out.contains(word)) << word.toStdString() << "\n" << validated.out.toStdString();
        // Nothing of the other language.
        for (const char* other : {"Validating", "expected:", "Findings", "Validando", "se espera", "Hallazgos"}) {
            if (!words.join(QLatin1Char(' ')).contains(QLatin1String(other)))
                EXPECT_FALSE(validated.out.contains(QLatin1String(other))) << other << "\n" << validated.out.toStdString();
        }
        EXPECT_TRUE(readBytes(csv).startsWith(c.csvStart)) << readBytes(csv).left(40).toStdString();
    }

    const ClientRun usage = run({"validate"}, QStringLiteral("es_PE.UTF-8"));
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, QStringLiteral("ovanza-client: validate lleva un argumento, ARCHIVO\n"
                                        "Vea \"ovanza-client --help\".\n"));
    const ClientRun nothing = run({}, QStringLiteral("es_PE.UTF-8"));
    EXPECT_EQ(nothing.exitCode, 2);
    EXPECT_TRUE(nothing.err.startsWith(QStringLiteral("Uso: ovanza-client COMANDO [OPCIONES]\n"))) << nothing.err.toStdString();
    EXPECT_LT(nothing.err.count(QLatin1Char('\n')), 10);
    const ClientRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--keep-rows")));
}

// The client leaves the database as it found it: a run's rows go once the
// report and the exports are written, and only the run's.
TEST(ClientRows, AreRemovedOnceTheReportIsWrittenUnlessKept)
{
    for (const ColumnTypes types : {ColumnTypes::Declared, ColumnTypes::None}) {
        SCOPED_TRACE(types == ColumnTypes::Declared ? "demo schema" : "tables without column types");
        TestInstall install(true, types);
        // Another run's rows, as the service writes them.
        install.exec(QStringLiteral("INSERT INTO resumen_error (cod_planilla, num_proceso, numero_linea, numero_columna, "
                                    "error_codigo) VALUES ('013000', 7, 1, 5, 'EPR1.39');"
                                    "INSERT INTO testructura_30 (num_proceso, num_cta) VALUES ('7', '0021234567890')"));
        ServiceUnderTest service;
        ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
        QTemporaryDir files;
        const QString data = writeDataFile(files.path(), QStringLiteral("accounts.txt"),
                                           "01|45678912|604|011|011123456789012345|\n01|45678915|604|011|12345|\n");
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(keep ? "--keep-rows" : "default");
            const QString json = files.filePath(QStringLiteral("accounts.json"));
            const ClientRun run = runClient(QStringList{"validate", data, "--structure", "013000", "--json", json}
                                                + (keep ? QStringList{"--keep-rows"} : QStringList()),
                                            install.dir());
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            const int processNumber = validationNumbersOf(run.out).second;
            // Read before they went: the report and the export have them.
            EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("records stored\\s+1\\n")))) << run.out.toStdString();
            EXPECT_EQ(codesIn(json), QStringList({"EPR1.39@5"}));
            EXPECT_EQ(rowsOf(install, QStringLiteral("resumen_error"), processNumber), keep ? 1 : 0);
            EXPECT_EQ(rowsOf(install, QStringLiteral("testructura_30"), processNumber), keep ? 1 : 0);
            EXPECT_TRUE(run.out.contains(keep ? QStringLiteral("The run's rows stay in the database (--keep-rows)")
                                              : QStringLiteral("The run's rows were removed from the database (1 of "
                                                               "resumen_error, 1 of testructura_30)")))
                << run.out.toStdString();
        }
        EXPECT_EQ(rowsOf(install, QStringLiteral("resumen_error"), 7), 1);
        EXPECT_EQ(rowsOf(install, QStringLiteral("testructura_30"), 7), 1);
        service.stop();
    }
}
