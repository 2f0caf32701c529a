// One validation through command "130" on the real service: set-up codes,
// the catalogue the service loaded, progress and summary, cancellation,
// parallel runs and the safety of the client's database. (The rows of each
// kind of finding, the column defaults and the record keys are tested in
// process: tests/engine/validation_run_test.cpp.)

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/demo_sample_run.h"
#include "support/identity_lines.h"
#include "support/service_harness.h"
#include "support/service_test.h"
#include "support/test_db.h"

namespace {

// Fixture for tests that share one service on a fresh installation; besides the requests it sends,
// it reads the findings straight out of the client's database to check what a run left there.
class Validation : public ServiceTest {
protected:

    // Rows of resumen_error for a process number, ordered as written; a
    // column holding SQL NULL shows as "<null>".
    QStringList errorRows(int processNumber)
    {
        // The query goes through the test's own connection to the installation's database, not
        // through the service, so it sees only what a run has committed.
        QSqlQuery query(install.connection());
        query.prepare(QStringLiteral(
            "SELECT numero_linea, numero_columna, error_codigo, tip_doc_prestador, num_doc_prestador, "
            "pais_emisor_doc, cod_planilla, error_descripcion_libre FROM resumen_error "
            "WHERE num_proceso = ? ORDER BY rowid"));
        // The process number is bound as text, the way a client looks its rows up by the number it
        // sent in "110".
        query.addBindValue(QString::number(processNumber));
        // An EXPECT rather than an ASSERT, since gtest's fatal assertions need a function that
        // returns void; a failed query leaves the list empty, which the callers then see as a
        // count that is off.
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next()) {
            QStringList fields;
            // The eight columns of the SELECT list, joined with commas: an empty text stays empty,
            // so a row reads like "2,0,001,,,,013000,", while SQL NULL shows as "<null>".
            for (int i = 0; i < 8; ++i)
                fields.append(query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows.append(fields.join(QLatin1Char(',')));
        }
        return rows;
    }

    // Counts the rows written under a process number; zero is what a cancelled or rolled-back run
    // must leave.
    int errorRowCount(int processNumber) { return errorRows(processNumber).size(); }
};


}  // namespace

// Each malformed request must be refused with "94|130|" and its code, and the number it would have
// had must still be spent: after twelve refusals the next accepted run is number 13.
TEST_F(Validation, SetupCodesRefuseTheRequestAndUseUpTheNumber)
{
    // A one-line file that every case except the missing and the empty one points at, so that each
    // case fails only on what it changes.
    const QString good = dataFile("01|1|\n");
    const QString empty = dataFile("", QStringLiteral("empty.txt"));
    // An empty validation code is refused as an empty definition (901), like JSON that is no
    // object.
    QJsonObject noCode = definition(QString(), good, identityColumns());
    QJsonObject noPath = definition(QStringLiteral("013000"), QString(), identityColumns());
    QJsonObject noColumns = definition(QStringLiteral("013000"), good, QJsonArray());
    QJsonObject wrongCount = definition(QStringLiteral("013000"), good, identityColumns());
    // A declared column count that disagrees with the columns array gives 905.
    wrongCount.insert(QStringLiteral("ncolumnas"), 3);
    QJsonArray badLength = identityColumns();
    // A length text of "1,2" is not one the service accepts, giving 909.
    badLength[1] = column(QStringLiteral("1,2"));
    QJsonObject badLo = definition(QStringLiteral("013000"), good, badLength);

    struct Case {
        const char* name;
        QByteArray request;
        const char* code;
    } cases[] = {
        {"not JSON", "130|" + QByteArray("{not json").toBase64(), "900"},
        {"two JSON values", "130|" + QByteArray("1, 2").toBase64(), "900"},
        {"a JSON number is no object: empty definition", "130|" + QByteArray(" 3 ").toBase64(), "901"},
        {"a JSON text is no object: empty definition", "130|" + QByteArray("\"010400\"").toBase64(), "901"},
        {"a JSON array is no object: empty definition", "130|" + QByteArray("[{}]").toBase64(), "901"},
        {"no codigo", validationRequest(noCode), "901"},
        {"no path", validationRequest(noPath), "903"},
        {"no columns", validationRequest(noColumns), "904"},
        {"column count differs", validationRequest(wrongCount), "905"},
        {"file missing", validationRequest(definition("013000", files.path() + "/missing.txt", identityColumns())), "906"},
        {"file empty", validationRequest(definition("013000", empty, identityColumns())), "907"},
        {"invalid length text", validationRequest(badLo), "909"},
    };
    // The service is fresh for each test, so the refusals take numbers 1, 2, 3 and so on in the
    // order they are sent.
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        // Each request goes on a connection of its own; the reply is the whole text the service
        // wrote before it closed that connection.
        EXPECT_EQ(sendRequest(c.request).text(), QStringLiteral("94|130|") + QLatin1String(c.code)) << c.name;
        // "98|140" means no run holds that number: a refusal spends a number without registering a
        // run under it.
        EXPECT_EQ(ask(QStringLiteral("140|%1").arg(number)), QStringLiteral("98|140")) << c.name;
    }
    // Every refused request used up its number.
    const int accepted = service.startValidation(definition("013000", good, QJsonArray{column("&5")}));
    // Twelve cases leave number at 12, so the first accepted run must get 13.
    EXPECT_EQ(accepted, number + 1);
    service.waitUntilFinished(accepted);
    // A finished run removes the index files it made in the service's private TMPDIR.
    EXPECT_TRUE(QDir(service.tempDir()).entryList({QStringLiteral("*.idx")}).isEmpty());
}

// The parameter table is filled by hand so that each group tests one loading rule: a group with no
// codes, a group under a lower-case letter, and a group whose letter is none of N, D and S.
TEST(ValidationCatalogue, GroupsAreLoadedByTheirLettersAndCodesComparedExactly)
{
    TestInstall install(false);
    install.exec(QStringLiteral(
        "INSERT INTO parametro VALUES ('N01','C',NULL,'declared without codes');"
        "INSERT INTO parametro VALUES ('s02','C',NULL,'lower-case letter');"
        "INSERT INTO parametro VALUES ('s02','D','07',NULL);"
        "INSERT INTO parametro VALUES ('X03','C',NULL,'none of N, D, S');"
        "INSERT INTO parametro VALUES ('X03','D','07',NULL);"));
    QTemporaryDir files;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir()));
    // Empty employer values with process number 901; the rows are then looked up by '901' as text.
    service.setEmployer(QString(), QString(), QString(), 901);
    QJsonArray columns{column("&5", false, false, QString(), QStringLiteral("N01")),
                       column("&5", false, false, QString(), QStringLiteral("s02")),
                       column("&5", false, false, QString(), QStringLiteral("X03"))};
    const QString path = writeDataFile(files.path(), QStringLiteral("g.txt"),
                                       "x|07|07|\n"   // N01 has no codes; s02 holds 07; X03 is not loaded
                                       "|7|07|\n");   // an empty value is not checked; 7 is not 07
    const int number = service.startValidation(definition("013000", path, columns));
    service.waitUntilFinished(number);
    // The service is stopped before its rows are read through a separate connection.
    service.stop();

    QSqlQuery query(install.connection());
    // Each finding is rendered as line:column:code so the whole list can be compared at once.
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT numero_linea || ':' || numero_columna || ':' || error_codigo FROM resumen_error "
        "WHERE num_proceso = '901' ORDER BY rowid")));
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString());
    EXPECT_EQ(rows, QStringList({"1:1:EPR1.37", "1:3:EPR1.37", "2:2:EPR1.37", "2:3:EPR1.37"}));
}

// With the parameter table dropped, neither group codes nor patterns are loaded. The pattern check
// on "x" therefore passes, and only the group check on "1" fails, which makes exactly one finding.
TEST(ValidationCatalogue, WithoutTheParameterTableEveryGroupCheckFails)
{
    TestInstall install;
    install.exec(QStringLiteral("DROP TABLE parametro"));
    QTemporaryDir files;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir()));
    service.setEmployer(QString(), QString(), QString(), 902);
    // Pattern 1 would refuse "x"; without the parameter table no pattern is loaded either.
    const QString path = writeDataFile(files.path(), QStringLiteral("g.txt"), "x|1|\n");
    const int number = service.startValidation(definition(
        "013000", path,
        QJsonArray{column("&5", false, false, QStringLiteral("1")), column("&5", false, false, QString(), QStringLiteral("D01"))}));
    const QJsonObject summary = service.waitUntilFinished(number);
    EXPECT_EQ(summary.value("control").toObject().value("nerrores").toInt(), 1);
    service.stop();
    // The failed catalogue load shows up in the log under "Error DB: ".
    EXPECT_TRUE(service.log().contains(QStringLiteral("Error DB: ")));
}

// start() only waits for the port to accept connections, so the service comes up even though its
// TMPDIR cannot hold an index.
TEST(ValidationSetup, IndexThatCannotBeCreatedGives908)
{
    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
    // A temporary "directory" that is a plain file: no index can be created in it.
    const QString notADirectory = writeDataFile(files.path(), QStringLiteral("tmp"), "x");
    // TMPDIR names a plain file, so creating an index inside it fails.
    service.setEnvironment(QStringLiteral("TMPDIR"), notADirectory);
    ASSERT_TRUE(service.start(install.dir()));
    const QString path = writeDataFile(files.path(), QStringLiteral("d.txt"), "01|\n");
    // The run is refused during set-up with 908 instead of being accepted.
    EXPECT_EQ(sendRequest(validationRequest(definition("013000", path, QJsonArray{column("&5")}))).text(),
              QStringLiteral("94|130|908"));
    service.stop();
}

// A client whose tables declare no column types keeps every value with the
// type the service bound, and looks its rows up by the process number it
// sent in "110", as text.
TEST(StoredValues, AClientWithoutColumnTypesFindsItsRowsByTheProcessNumberItSent)
{
    // The installation's tables declare no column types, so SQLite keeps each value with the type
    // the service bound.
    TestInstall install(true, ColumnTypes::None);
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    QTemporaryDir files;
    const QString path = writeDataFile(files.path(), QStringLiteral("accounts.txt"),
                                       "01|45678912|604|011|011123456789012345|\n01|45678915|604|011|12345|\n");
    // A "110" reply that parses to no object fails the test here, before any run starts.
    ASSERT_FALSE(service.setEmployer(QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                                     QStringLiteral("Micro empresa"), 4501)
                     .isEmpty());
    service.waitUntilFinished(service.startValidation(demoDefinition(QStringLiteral("013000"), path)));

    // The types of the stored values of the run's rows, found by '4501'.
    const auto typesOf = [&](const QString& columns, const QString& table) {
        // A connection named "check" keeps these reads apart from the installation's default
        // connection.
        QSqlQuery query(install.connection(QStringLiteral("check")));
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE num_proceso = '4501'").arg(columns, table)))
            << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next()) {
            QStringList types;
            // The number of selected expressions is the comma count plus one; this holds because
            // no expression here has a comma inside it, as in the first list, where five commas
            // give six values.
            for (int i = 0; i < columns.count(QLatin1Char(',')) + 1; ++i)
                types.append(query.value(i).toString());
            rows.append(types.join(QLatin1Char(' ')));
        }
        return rows;
    };
    EXPECT_EQ(typesOf(QStringLiteral("typeof(num_proceso), typeof(numero_linea), typeof(numero_columna), "
                                     "typeof(error_codigo), numero_linea, numero_columna"),
                      QStringLiteral("resumen_error")),
              QStringList({"text integer integer text 2 5"}));
    // Only the first line is stored in testructura_30, and there even numero_linea is text.
    EXPECT_EQ(typesOf(QStringLiteral("typeof(num_proceso), typeof(numero_linea), typeof(num_cta), numero_linea"),
                      QStringLiteral("testructura_30")),
              QStringList({"text text text 1"}));
    service.stop();
}

// Wide records may be staged on other threads and copied into the client's
// tables: through the real service, on tables that declare no column
// types, the rows a client finds by its process number as text are the
// same, value for value and type for type, as those the writer binds
// itself.
TEST(StoredValues, StagedAndBoundRunsLeaveTheSameRowsInTablesWithoutColumnTypes)
{
    // Each call builds its own installation and service, so the two runs share nothing but the
    // demo definition and the 010400 sample.
    const auto rowsOfARun = [](const QString& stageThreads) {
        TestInstall install(true, ColumnTypes::None);
        ServiceUnderTest service;
        // The variable's value is passed through as given: "2" here for the staged run, "0" for
        // the run that binds its rows itself.
        service.setEnvironment(QStringLiteral("OVANZA_STAGE_THREADS"), stageThreads);
        EXPECT_TRUE(service.start(install.dir())) << service.log().toStdString();
        service.setEmployer(QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                            QStringLiteral("Micro empresa"), 4501);
        service.waitUntilFinished(
            service.startValidation(demoDefinition(QStringLiteral("010400"), demoSamplePath(QStringLiteral("010400")))));
        service.stop();
        QStringList rows;
        for (const QString table : {QStringLiteral("resumen_error"), QStringLiteral("testructura_4")}) {
            QSqlQuery query(install.connection(QStringLiteral("check")));
            EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM %1 WHERE num_proceso = '4501' ORDER BY rowid").arg(table)))
                << query.lastError().text().toStdString();
            while (query.next()) {
                QStringList values{table};
                // Each value carries its type name, so a value that matches but was stored under
                // another type still makes the two runs differ.
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(QString::fromLatin1(query.value(i).typeName()) + QLatin1Char(':')
                                  + query.value(i).toString());
                rows.append(values.join(QLatin1Char(' ')));
            }
        }
        return rows;
    };
    const QStringList staged = rowsOfARun(QStringLiteral("2"));
    const QStringList bound = rowsOfARun(QStringLiteral("0"));
    // Both tables must hold rows, so that the equality below cannot pass on two empty lists.
    EXPECT_GT(staged.filter(QStringLiteral("testructura_4 ")).size(), 0);
    EXPECT_GT(staged.filter(QStringLiteral("resumen_error ")).size(), 0);
    EXPECT_EQ(staged, bound);
}

TEST_F(Validation, CleanRunReportsHashEntryAndAccumulatedColumns)
{
    // Two free-text columns; the second is marked "ac", which adds an entry to the summary's
    // "resumen".
    QJsonArray columns{column(QStringLiteral("&5")), column(QStringLiteral("&5"))};
    QJsonObject accumulated = columns[1].toObject();
    accumulated.insert(QStringLiteral("ac"), true);
    columns[1] = accumulated;
    const QString path = dataFile("01|1|\n01|2|\n");
    const int number = service.startValidation(definition("013000", path, columns));
    const QJsonObject summary = service.waitUntilFinished(number);
    // Two clean lines give no findings and a count of 2.
    EXPECT_EQ(summary.value("control").toObject(),
              QJsonObject({{"avance", 100}, {"nerrores", 0}, {"nregistros", 2}}));
    EXPECT_EQ(summary.value("errores").toArray(), QJsonArray());
    // The expected summary lists the marked column as " " with the value "0.000", followed by an
    // empty cod_hash.
    EXPECT_EQ(summary.value("resumen").toArray(),
              QJsonArray({QJsonObject{{"atrib", " "}, {"valor", "0.000"}},
                          QJsonObject{{"atrib", "cod_hash"}, {"valor", ""}}}));
}

TEST_F(Validation, OneByteFileAndOddLinesEndNormally)
{
    service.setEmployer(QString(), QString(), QString(), 503);
    // A single line of 6 MiB, far past the 65536 bytes that the finding message says the service
    // reads of one line.
    const QByteArray hugeLine = QByteArray(6 * 1024 * 1024, 'x') + "|\n";
    // Four lines: "01|", a 7-byte line with a NUL in its middle, the huge line, and a line that
    // begins with NUL. The explicit length keeps the NUL in the second line.
    const QString path = dataFile(QByteArray("01|\n") + QByteArray("ab\0cd|\n", 7) + hugeLine + "\0rest|\n");
    const int number = service.startValidation(definition("013000", path, QJsonArray{column("&5")}));
    ASSERT_GT(number, 0);
    const QJsonObject summary = service.waitUntilFinished(number);
    // A line whose first byte is NUL ends the file.
    EXPECT_EQ(summary.value("control").toObject().value("nregistros").toInt(), 3);
    // Of the three lines counted, the first gives no finding; the one with an inner NUL gives 001
    // and the overlong one gives 666.
    const QStringList rows = errorRows(503);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), QStringLiteral("2,0,001,,,,013000,"));
    // A line longer than the service reads gets one finding of its own.
    EXPECT_EQ(rows.at(1), QStringLiteral("3,0,666,,,,013000,Línea de más de 65536 bytes: no se leyó entera"));

    // One byte with no line ending still counts as one record, and as one finding.
    const QString oneByte = dataFile("x", QStringLiteral("one.txt"));
    const int second = service.startValidation(definition("013000", oneByte, identityColumns()));
    const QJsonObject final = service.waitUntilFinished(second);
    EXPECT_EQ(final.value("control").toObject(), QJsonObject({{"avance", 100}, {"nerrores", 1}, {"nregistros", 1}}));

    // The service grew by no more than a few copies of the long line.
    QFile status(QStringLiteral("/proc/%1/status").arg(service.pid()));
    // Where /proc cannot be read, the memory check is skipped.
    if (status.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(status.readAll());
        // VmHWM is the peak resident size in kB: from "VmHWM:   123456 kB" the text after the
        // label is trimmed and cut at the first space, giving 123456. The limit is 400 MiB.
        const qint64 rssKb = text.section(QStringLiteral("VmHWM:"), 1).trimmed().section(QLatin1Char(' '), 0, 0).toLongLong();
        EXPECT_LT(rssKb, 400 * 1024);
    }
}

// Validation code 010900 brings a structure rule that reads 12 columns, while this definition has
// only 3.
TEST_F(Validation, StructureRuleOnAShortDefinitionDoesNotCrash)
{
    // A rule that reads 12 columns, given a definition of 3.
    const QString path = dataFile("01|12345678|604|\n");
    const int number = service.startValidation(
        definition("010900", path, QJsonArray{column("2"), column("&15"), column("3")}, QStringLiteral("f010900")));
    ASSERT_GT(number, 0);
    const QJsonObject summary = service.waitUntilFinished(number);
    EXPECT_EQ(summary.value("control").toObject().value("avance").toInt(), 100);
    // The run still ends at 100 and the service has not died.
    EXPECT_TRUE(service.running());
}

TEST_F(Validation, CancelDuringRunRollsBackAndForgetsTheNumber)
{
    service.setEmployer(QString(), QString(), QString(), 504);
    // Long enough that the cancel always finds the run going.
    const QString path = dataFile(manyLines(3000000, true));
    const int number = service.startValidation(definition("013000", path, identityColumns()));
    ASSERT_GT(number, 0);
    // Before the run ends, "150" gives an empty "resumen".
    EXPECT_EQ(progressOf(ask(QStringLiteral("150|%1").arg(number))).value("resumen").toArray(), QJsonArray());
    // Waiting until more than 1000 lines have been read makes sure the cancel arrives mid-run, not
    // before the run has begun.
    ASSERT_TRUE(waitFor([&] {
        return progressOf(ask(QStringLiteral("140|%1").arg(number))).value("nregistros").toInt() > 1000;
    }));
    EXPECT_EQ(ask(QStringLiteral("120|%1").arg(number)), QStringLiteral("00|120"));
    // A cancelled run drops its entry, after which "140" no longer knows the number.
    EXPECT_TRUE(waitFor([&] { return ask(QStringLiteral("140|%1").arg(number)) == QLatin1String("98|140"); }));
    // Nothing is committed under 504: the lines already written are rolled back.
    EXPECT_EQ(errorRowCount(504), 0);
    EXPECT_TRUE(waitFor([&] { return QDir(service.tempDir()).entryList({QStringLiteral("*.idx")}).isEmpty(); }));
}

TEST_F(Validation, ForgettingARunningValidationRegistersItAgain)
{
    // Long enough that "160" always finds the run going.
    const QString path = dataFile(manyLines(3000000, false));
    const int number = service.startValidation(definition("013000", path, identityColumns()));
    ASSERT_TRUE(waitFor([&] {
        return progressOf(ask(QStringLiteral("140|%1").arg(number))).value("nregistros").toInt() > 100;
    }));
    // "160" on a running validation answers "00|160", yet the run keeps going and can still be
    // polled to the end.
    EXPECT_EQ(ask(QStringLiteral("160|%1").arg(number)), QStringLiteral("00|160"));
    const QJsonObject summary = service.waitUntilFinished(number);
    EXPECT_EQ(summary.value("control").toObject().value("nregistros").toInt(), 3000000);
    // A finished validation keeps its entry after a cancel request.
    EXPECT_EQ(ask(QStringLiteral("120|%1").arg(number)), QStringLiteral("00|120"));
    EXPECT_EQ(progressOf(ask(QStringLiteral("140|%1").arg(number))).value("avance").toInt(), 100);
    EXPECT_EQ(ask(QStringLiteral("160|%1").arg(number)), QStringLiteral("00|160"));
    // A "160" after the run has finished removes the entry for good.
    EXPECT_EQ(ask(QStringLiteral("140|%1").arg(number)), QStringLiteral("98|140"));
}

TEST_F(Validation, RunWaitingForItsTurnCanBeCancelled)
{
    // Another program holds the write lock: the first run waits for it, so
    // the second waits in the queue for its turn.
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    service.setEmployer(QString(), QString(), QString(), 651);
    const int first = service.startValidation(definition("013000", dataFile(manyLines(1000, true)), identityColumns()));
    ASSERT_GT(first, 0);
    // Once the service holds the database file open, the first run is waiting on the lock; only
    // then is the second one started, so that it waits behind the first.
    ASSERT_TRUE(waitFor([&] { return service.holdsOpen(install.dbPath()); }));
    service.setEmployer(QString(), QString(), QString(), 652);
    const int second = service.startValidation(
        definition("013000", dataFile(manyLines(1000, true), QStringLiteral("small.txt")), identityColumns()));
    ASSERT_GT(second, 0);
    // Cancelled while it waits, it is forgotten at once.
    EXPECT_EQ(progressOf(ask(QStringLiteral("140|%1").arg(second))).value("nregistros").toInt(), 0);
    EXPECT_EQ(ask(QStringLiteral("120|%1").arg(second)), QStringLiteral("00|120"));
    EXPECT_TRUE(waitFor([&] { return ask(QStringLiteral("140|%1").arg(second)) == QLatin1String("98|140"); }));
    // The first run, blocked on the lock, is cancelled as well, so no run is left to commit once
    // the lock is released.
    EXPECT_EQ(ask(QStringLiteral("120|%1").arg(first)), QStringLiteral("00|120"));
    EXPECT_TRUE(waitFor([&] { return ask(QStringLiteral("140|%1").arg(first)) == QLatin1String("98|140"); }));
    // The lock is released only after both numbers are gone, so neither run can write anything.
    ASSERT_TRUE(holder.commit());
    EXPECT_EQ(errorRowCount(651), 0);
    EXPECT_EQ(errorRowCount(652), 0);
}

TEST_F(Validation, CommitWaitsForAReaderInsteadOfLosingTheRun)
{
    service.setEmployer(QString(), QString(), QString(), 661);
    // The client reads its database while the run wants to commit.
    QSqlDatabase reader = install.connection(QStringLiteral("reader"));
    QSqlQuery read(reader);
    // The open transaction with a completed SELECT keeps a read going on the database while the
    // run tries to commit.
    ASSERT_TRUE(read.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT count(*) FROM resumen_error")) && read.next());

    const int number = service.startValidation(definition("013000", dataFile(manyLines(100, true)), identityColumns()));
    ASSERT_GT(number, 0);
    // Every line is written: the run waits to commit.
    ASSERT_TRUE(waitFor(
        [&] { return progressOf(ask(QStringLiteral("140|%1").arg(number))).value("nregistros").toInt() == 100; }));
    // All 100 lines have been read, yet progress stays below 100 while the commit waits on the
    // reader.
    EXPECT_LT(progressOf(ask(QStringLiteral("140|%1").arg(number))).value("avance").toInt(), 100);

    read.finish();
    // Ending the reader's transaction lets the waiting commit go through.
    ASSERT_TRUE(QSqlQuery(reader).exec(QStringLiteral("COMMIT")));
    const QJsonObject summary = service.waitUntilFinished(number);
    // Every line gives a finding, so all 100 must arrive rather than the run being lost; on a
    // failure, the log lines that mention "Validator" are shown.
    EXPECT_EQ(summary.value("control").toObject().value("nerrores").toInt(), 100)
        << service.log().split('\n').filter("Validator").join('\n').toStdString();
    EXPECT_EQ(errorRowCount(661), 100);
}

TEST_F(Validation, ParallelValidationsAllKeepTheirRows)
{
    // Two runs and then four run in the same service, each round started before any of its runs is
    // waited on.
    for (int runs : {2, 4}) {
        QList<int> numbers;
        QList<int> processes;
        for (int i = 0; i < runs; ++i) {
            // Distinct process numbers keep each run's rows apart: 620 and 621 in the first round,
            // 640 to 643 in the second.
            const int processNumber = 600 + runs * 10 + i;
            // setEmployer comes right before each startValidation, so every run is started with
            // its own process number.
            service.setEmployer(QString(), QString(), QString(), processNumber);
            const QString path = dataFile(manyLines(20000, true), QStringLiteral("p%1-%2.txt").arg(runs).arg(i));
            const int number = service.startValidation(definition("013000", path, identityColumns()));
            ASSERT_GT(number, 0);
            numbers.append(number);
            processes.append(processNumber);
        }
        for (int i = 0; i < runs; ++i) {
            const QJsonObject summary = service.waitUntilFinished(numbers.at(i));
            EXPECT_EQ(summary.value("control").toObject().value("nerrores").toInt(), 20000);
            // Each run must keep all 20000 of its own findings, however many runs it shared the
            // database with.
            EXPECT_EQ(errorRowCount(processes.at(i)), 20000) << "run " << i << " of " << runs;
        }
    }
}
