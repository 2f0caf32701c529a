// ovanza-client against the real service: the exit status and report of a
// clean and of a faulty file, the CSV and JSON exports, the problems it
// explains, and Ctrl-C cancelling the running validation.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QFile>
#include <signal.h>

#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// Drives the client binary against a running service that each test starts on its own
// installation. It validates 013000 data files and checks the exit status: 0 when clean, 1 with
// findings, 2 for problems and 130 when interrupted. It also checks the printed summary and
// findings table, the exact CSV and JSON exports, and the rows the service stored. Other tests
// cover set-up errors, a run the service ends because a table is missing, a client with no service
// listening, and SIGINT cancelling a long validation. The helpers read validation and process
// numbers from the output, build the expected CSV, and count rows in the installation's database.
QStringList clientArguments(const QStringList& arguments, const QString& installDir)
{
    QStringList all = arguments;
    // --install is added only for a non-empty directory. An empty one leaves the option out.
    if (!installDir.isEmpty())
        all << QStringLiteral("--install") << installDir;
    return all;
}

QPair<QString, int> numbersOf(const QString& out)
{
    // Gives the validation number as text and the process number. The text is empty while the
    // output does not yet show them.
    return validationNumbersOf(out);
}

// A line of the report's findings table: line, column and code in order.
bool reportLists(const QString& out, int line, int column, const QString& code)
{
    // Codes are escaped because they contain dots, as in EPR1.39, and an unescaped dot would match
    // any character. MultilineOption lets ^ match at the start of each line of the report.
    const QRegularExpression row(QStringLiteral("^\\s+%1\\s+%2\\s+%3\\s").arg(line).arg(column).arg(QRegularExpression::escape(code)),
                                 QRegularExpression::MultilineOption);
    return row.match(out).hasMatch();
}

// A CSV field: quoted when it holds a comma, quote or line end.
QString csvQuoted(QString text)
{
    // Quoting doubles inner quotes, so the text a "b", c becomes the field "a ""b"", c".
    if (!text.contains(QRegularExpression(QStringLiteral("[,\"\r\n]"))))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString readText(const QString& path)
{
    QFile file(path);
    // An export that cannot be read gives an empty string, and the comparison with the expected
    // text then fails.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Lines of the bank-account structure 013000 (demo definition).
const char kGood1[] = "01|45678912|604|011|011123456789012345|\n";
const char kGood2[] = "01|45678913|604|002|0021234567890|\n";
const char kShortAccount[] = "01|45678915|604|011|12345|\n";       // length of column 5
const char kShortDocument[] = "01|4567891|604|002|0021234567890|\n"; // DNI of 7 digits

class Client : public ::testing::Test {
protected:
    // The service is started on this test's installation and stopped in TearDown.
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    ClientRun validate(const QByteArray& content, const QStringList& extra = {})
    {
        const QString path = writeDataFile(files.path(), QStringLiteral("data.txt"), content);
        return runClient(QStringList{QStringLiteral("validate"), path, QStringLiteral("--structure"),
                                     QStringLiteral("013000")}
                             + extra,
                         install.dir());
    }

    int rowsOf(const QString& table, int processNumber)
    {
        QSqlQuery query(install.connection(QStringLiteral("check")));
        query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE num_proceso = ?"));
        // Returns -1 when the query fails, for example because the table is missing. This keeps a
        // failed query apart from zero rows.
        query.addBindValue(QString::number(processNumber));
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
};

}  // namespace

TEST_F(Client, ExitStatusAndReportFollowTheFindings)
{
    struct Finding {
        int line;
        int column;
        const char* code;
        const char* document;  // as the CSV carries it: type,number,country
        const char* value;     // the value the client read from the file
        const char* columnName;
        const char* expected;  // what the field must hold
        // repeatsLine is 0 when the finding repeats no earlier line.
        int repeatsLine;       // the earlier line a repeated record repeats
    };
    struct Case {
        const char* name;
        QByteArray content;
        int exitCode;
        int stored;
        QList<Finding> findings;
    } cases[] = {
        {"clean file", QByteArray(kGood1) + kGood2, 0, 2, {}},
        {"faulty file",
         QByteArray(kGood1) + kShortAccount + kGood1 + kShortDocument,
         1,
         1,
         {{2, 5, "EPR1.39", "01,45678915,604", "12345", "account number", "6 to 20 characters", 0},
          {3, 0, "ETR24.1", "01,45678912,604", "key 01-45678912-604", "the whole line", "", 1},
          {4, 2, "EPE1.2", "01,4567891,604", "4567891", "document number", "exactly 8 characters (document type 01)", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = files.filePath(QStringLiteral("findings.csv"));
        const QString json = files.filePath(QStringLiteral("findings.json"));
        // The rows stay, for the test to count them.
        const ClientRun run = validate(c.content, {QStringLiteral("--csv"), csv, QStringLiteral("--json"), json,
                                                   QStringLiteral("--keep-rows")});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
        const auto [number, processNumber] = numbersOf(run.out);
        ASSERT_FALSE(number.isEmpty()) << run.out.toStdString();

        // Every data line ends in '\n', so counting them gives the lines read.
        const int lines = c.content.count('\n');
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("lines read\\s+%1\\n").arg(lines))));
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("errors found\\s+%1\\n").arg(c.findings.size()))));
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("records stored\\s+%1\\n").arg(c.stored))));
        // The database count must equal the "records stored" figure the client printed.
        EXPECT_EQ(rowsOf(QStringLiteral("testructura_30"), processNumber), c.stored);

        const QJsonObject exported = QJsonDocument::fromJson(readText(json).toUtf8()).object();
        const QJsonArray exportedFindings = exported.value("findings").toArray();
        QStringList csvLines{QStringLiteral("line,column,code,description,document_type,document_number,country,"
                                            "explanation,value_column,value,column_name,expected,times_reported,"
                                            "repeats_line")};
        QJsonArray jsonFindings;
        for (const Finding& f : c.findings) {
            EXPECT_TRUE(reportLists(run.out, f.line, f.column, QLatin1String(f.code))) << f.code;
            // The explanation is the table's business; here it must be there and be the same in both files.
            const QString explanation =
                exportedFindings.at(jsonFindings.size()).toObject().value("explanation").toString();
            EXPECT_FALSE(explanation.isEmpty()) << f.code;
            EXPECT_TRUE(run.out.contains(explanation)) << f.code;
            // The first .arg fills %1, and the second fills both %2 fields: the column and
            // value_column. The multi-argument .arg then fills %3 to %9 in one pass, so a '%'
            // inside the explanation is never taken as a placeholder. The document fills three
            // fields (type, number, country), description stays empty and times_reported is 1.
            csvLines.append(QStringLiteral("%1,%2,%3,,%4,%5,%2,%6,%7,%8,1,%9")
                                .arg(f.line)
                                .arg(f.column)
                                .arg(QLatin1String(f.code), QLatin1String(f.document), csvQuoted(explanation),
                                     QLatin1String(f.value), QLatin1String(f.columnName), QLatin1String(f.expected),
                                     f.repeatsLine > 0 ? QString::number(f.repeatsLine) : QString()));
            const QStringList document = QString::fromLatin1(f.document).split(QLatin1Char(','));
            // The JSON object mirrors the CSV row, with repeatsLine null when there is no earlier
            // line.
            jsonFindings.append(QJsonObject{{"line", f.line}, {"column", f.column}, {"code", f.code},
                                            {"description", ""}, {"documentType", document.at(0)},
                                            {"documentNumber", document.at(1)}, {"country", document.at(2)},
                                            {"explanation", explanation}, {"valueColumn", f.column},
                                            {"value", f.value}, {"columnName", f.columnName},
                                            {"expected", f.expected}, {"timesReported", 1},
                                            {"repeatsLine", f.repeatsLine > 0 ? QJsonValue(f.repeatsLine) : QJsonValue()}});
        }
        // The whole file is compared, including the header and the final newline.
        EXPECT_EQ(readText(csv), csvLines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_EQ(exportedFindings, jsonFindings);
        EXPECT_EQ(exported.value("processNumber").toInt(), processNumber);
        // The heading's counts are the run's, though it is written before the findings.
        EXPECT_EQ(exported.value("lines").toInt(), lines);
        EXPECT_EQ(exported.value("errors").toInt(), c.findings.size());
        EXPECT_EQ(exported.value("storedRecords").toInt(), c.stored);
        // The client forgot its validation when it was done.
        EXPECT_EQ(ask(QStringLiteral("140|") + number), QStringLiteral("98|140"));
    }
}

// Usage errors are tested in process (tests/client/command_line_test.cpp,
// options_test.cpp); these need the service or the installation.
TEST_F(Client, ProblemsEndWithStatusTwoAndAreExplained)
{
    // A demo definition with "ncolumnas" set to 0. The client's own check stops it, and with
    // --force the service refuses it with code 904.
    QJsonObject noColumns = demoDefinition(QStringLiteral("013000"), QString());
    noColumns.insert(QStringLiteral("ncolumnas"), 0);
    const QString noColumnsPath = files.filePath(QStringLiteral("no-columns.json"));
    {
        QFile file(noColumnsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(noColumns).toJson());
    }
    const QString good = writeDataFile(files.path(), QStringLiteral("good.txt"), kGood1);
    const QString empty = writeDataFile(files.path(), QStringLiteral("empty.txt"), "");
    const QString code = QStringLiteral("013000");

    struct Case {
        const char* name;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"file that does not exist", {"validate", files.filePath("missing.txt"), "--structure", code},
         "the file does not exist"},
        {"empty file", {"validate", empty, "--structure", code}, "(set-up code 907): the data file is empty"},
        // --force sends what the client's own check stops, so the service's refusal shows.
        {"definition without columns", {"validate", good, "--definition", noColumnsPath, "--force"},
         "(set-up code 904): the structure definition gives a column count (\"ncolumnas\") below 1"},
        {"definition without columns, checked by the client", {"validate", good, "--definition", noColumnsPath},
         "ncolumnas: the column count must be 1 or more"},
        {"validation number not registered", {"status", "4711"}, "validation 4711 is not registered"},
    };
    for (const Case& c : cases) {
        // The installation is passed only to "validate". "status" runs without one.
        const ClientRun run = runClient(c.arguments, c.arguments.first() == "validate" ? install.dir() : QString());
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << c.name << ": " << run.err.toStdString();
    }
}

// A run that the service ended for a fault is reported as failed, with the
// reason in the chosen language, and not as cancelled.
TEST_F(Client, AFailedRunSaysWhyInsteadOfCancelled)
{
    // With the result table gone, the service ends the run for a fault.
    install.exec(QStringLiteral("DROP TABLE testructura_30"));
    const struct {
        const char* language;
        const char* failed;
        const char* why;
    } cases[] = {
        {"en", "failed and kept none of its rows: the database lacks a table or a column that the results go into",
         "no such table: testructura_30"},
        {"es", "falló y no guardó ninguna de sus filas: a la base de datos le falta una tabla o una columna",
         "no such table: testructura_30"},
    };
    for (const auto& c : cases) {
        const ClientRun run = validate(kGood1, {QStringLiteral("--lang"), QLatin1String(c.language)});
        EXPECT_EQ(run.exitCode, 2) << c.language;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.failed))) << c.language << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.why))) << c.language << ": " << run.err.toStdString();
        // The run failed and must not be reported as cancelled.
        EXPECT_FALSE(run.err.contains(QStringLiteral("cancel"))) << c.language << ": " << run.err.toStdString();
    }
}

TEST(ClientWithoutService, SaysTheServiceIsNotRunning)
{
    TestInstall install;
    // Waits until nothing listens on the service's port, so the client really finds no service.
    ASSERT_TRUE(waitFor([] { return !portOpen(); }));
    QTemporaryDir files;
    const QString path = writeDataFile(files.path(), QStringLiteral("data.txt"), kGood1);
    const QList<QStringList> commands = {
        {QStringLiteral("validate"), path, QStringLiteral("--structure"), QStringLiteral("013000"),
         QStringLiteral("--install"), install.dir()},
        {QStringLiteral("stop")},
        // Without an installation either: the service is what is missing.
        {QStringLiteral("validate"), path, QStringLiteral("--structure"), QStringLiteral("013000")},
    };
    for (const QStringList& arguments : commands) {
        const ClientRun run = runClient(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.first().toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("the validation service is not running")))
            << run.err.toStdString();
        // The missing service must be named, not a missing database, even when no installation is
        // given.
        EXPECT_FALSE(run.err.contains(QStringLiteral("no database"))) << run.err.toStdString();
    }
}

TEST_F(Client, InterruptCancelsTheRunningValidation)
{
    QByteArray content;
    // Long enough that the interrupt always finds the run going.
    for (int i = 0; i < 3000000; ++i)
        content += "01|" + QByteArray::number(10000000 + i) + "|604|011|12345|\n";  // each line one finding
    const QString path = writeDataFile(files.path(), QStringLiteral("big.txt"), content);

    const ClientEnvironment environment;
    QProcess client;
    client.setProcessEnvironment(environment.environment());
    client.start(QStringLiteral(OVANZA_CLIENT_BINARY),
                 clientArguments({QStringLiteral("validate"), path, QStringLiteral("--structure"), QStringLiteral("013000")},
                                 install.dir()));
    QString out;
    QString number;
    // Collects the client's output until it shows the validation number, then asks the service for
    // its status with "140". The JSON is the part after the second '|'. Polling goes on until more
    // than 1000 records are counted, so the interrupt arrives while the run is going.
    ASSERT_TRUE(waitFor([&] {
        out += QString::fromLocal8Bit(client.readAllStandardOutput());
        number = numbersOf(out).first;
        if (number.isEmpty())
            return false;
        const QString reply = ask(QStringLiteral("140|") + number);
        return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1())
                   .object()
                   .value("nregistros")
                   .toInt()
             > 1000;
    })) << out.toStdString();
    const int processNumber = numbersOf(out).second;

    ::kill(pid_t(client.processId()), SIGINT);
    // Up to 120 seconds for the client to cancel the run and exit.
    ASSERT_TRUE(client.waitForFinished(120000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    // 130 follows the usual 128 plus the signal number for SIGINT (2).
    EXPECT_EQ(client.exitCode(), 130) << client.readAllStandardError().toStdString();
    // Once cancelled, the validation is no longer known to the service.
    EXPECT_EQ(ask(QStringLiteral("140|") + number), QStringLiteral("98|140"));
    // No row of the cancelled run may stay, in the summary table or in the results table.
    EXPECT_EQ(rowsOf(QStringLiteral("resumen_error"), processNumber), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("testructura_30"), processNumber), 0);
}
