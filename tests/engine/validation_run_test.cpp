// Whole validations in process against a temporary SQLite file: the rows
// written for each kind of finding and their order, the column defaults and
// the record keys, a record the database refuses inside a batch, progress,
// cancellation, the date one run leaves for the next, and the same rows
// whatever the number of check threads and the size of the blocks.

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <future>

#include "engine/carried_state.h"
#include "engine/index_files.h"
#include "facts/structure_table.h"
#include "support/engine_run.h"
#include "support/qt_printers.h"

namespace {

class ValidationRun : public ::testing::Test {
protected:
    // Whether this process's key-index folder holds no index file.
    static bool noIndexFileLeft()
    {
        return QDir(indexFolder()).entryList({QStringLiteral("*.idx")}, QDir::Files).isEmpty();
    }

    // A trigger that refuses every record of `table` for which `condition`
    // holds, with the database's text `message`.
    void refuseRecords(const QString& table, const QString& condition, const QString& message)
    {
        ASSERT_TRUE(QSqlQuery(run.install.connection()).exec(
            QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
                .arg(table, condition, message)));
    }

    EngineRun run;
};

// Lines of the bank-account structure (demo definition 013000) numbered from
// 1: every record is stored but those of the lines in `faulty`, whose
// account number is too short.
QByteArray accountLines(int lines, const QList<int>& faulty = {})
{
    QByteArray content;
    for (int line = 1; line <= lines; ++line) {
        content += "01|" + QByteArray::number(45000000 + line) + "|604|011|";
        content += faulty.contains(line) ? "12345" : "011123456789012345";
        content += "|\n";
    }
    return content;
}

QString storedAccount(int processNumber, int line)
{
    return QStringLiteral("%1|01|%2|604|011|011123456789012345|%3").arg(processNumber).arg(45000000 + line).arg(line);
}

}  // namespace

TEST_F(ValidationRun, EveryFindingBecomesOneRowWithTheLineIdentity)
{
    EmployerValues employer = employerWithProcess(501);
    employer.employerRuc = QStringLiteral("20100066603");
    employer.employerSector = kPrivateSector;
    const QString path = run.dataFile(
        "01|12345678||01/01/2000|1|\n"      // 1 good; empty country of a type-1 document reads 604
        "01|12345678||01/01/2000|1|\n"      // 2 duplicate key
        "1|87654321|604|01/01/2000|1|\n"    // 3 length of column 1
        "AB|87654321|604|31/02/2000|3|\n"   // 4 pattern, then the date rule and the group
        "02||604|||\n"                      // 5 required column empty
        "01|1|604|\n"                       // 6 wrong number of columns
        "01|1|604|01/01/2000|1|x\n"         // 7 no bar before the line end
        "04|ABC|||2|\r\n");                 // 8 good, with a CR LF line end
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(definition("013000", path, identityColumns()), employer, control));

    ASSERT_EQ(control.end(), RecordingRunControl::End::Finished);
    const ProcessStatus status = control.finalStatus();
    EXPECT_EQ(status.avance, 100);
    EXPECT_EQ(status.nregistros, 8);
    EXPECT_EQ(status.nerrores, 8);
    EXPECT_FALSE(status.control);
    EXPECT_EQ(status.resumen, QVariantList());  // errors: no cod_hash
    EXPECT_EQ(run.errorRows(501), QStringList({
                                      "2,0,ETR24.1,01,12345678,604,013000,",
                                      "3,1,EPR1.39,1,87654321,604,013000,",
                                      "4,1,EPR1.36,AB,87654321,604,013000,",
                                      "4,0,EPR1.43,AB,87654321,604,013000,",
                                      "4,5,EPR1.37,AB,87654321,604,013000,",
                                      "5,2,EPR1.38,02,,604,013000,",
                                      "6,0,001,,,,013000,",
                                      "7,0,EPR1.59,,,,013000,",
                                  }));
    EXPECT_TRUE(noIndexFileLeft());
}

// The column rules' defaults, seen through the duplicates they cause: an
// empty "fIndice11" date and an empty "fIndice12" country take their
// defaults, a "fIndice13" column is always zeros. The rows' country defaults
// to Peru by other document types than the column's.
TEST_F(ValidationRun, ColumnDefaultsAndTheLineIdentity)
{
    QJsonArray columns{
        column(QStringLiteral("&2")),
        column(QStringLiteral("&3")),  // checked untrimmed
        column(QStringLiteral("&3")),  // the country
        column(QStringLiteral("10"), true, false, QString(), QString(), QStringLiteral("fIndice11")),
        column(QStringLiteral("3"), true, false, QString(), QString(), QStringLiteral("fIndice12")),
        column(QStringLiteral("12"), true, true, QString(), QString(), QStringLiteral("fIndice13")),
    };
    const QString path = run.dataFile(
        "1| 123 ||||x|\n"  // numDoc trimmed, country 604; empty date and country take their defaults
        "2|456||||y|\n"    // type 2: no country default; the last column is zeros again: duplicate
        "9|789||||z|\n"    // type 9: the column's country defaults, the rows' country does not
        "11|7||||w|\n");   // type 11: the rows' country defaults, the column's does not
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(definition("013000", path, columns), 505, control));
    EXPECT_EQ(run.errorRows(505), QStringList({
                                      "1,2,EPR1.39,1,123,604,013000,",
                                      "2,5,EPR1.38,2,456,,013000,",
                                      "2,0,ETR24.1,2,456,,013000,",
                                      "3,0,ETR24.1,9,789,,013000,",
                                      "4,5,EPR1.38,11,7,604,013000,",
                                      "4,0,ETR24.1,11,7,604,013000,",
                                  }));
}

// A stored field is the value the checks saw: a default that replaced an
// empty field is stored, not the empty field, and a field's Latin-1 letters
// are stored as UTF-8.
TEST_F(ValidationRun, StoredFieldsAreTheCheckedValuesInUtf8)
{
    QJsonArray columns{
        column(QStringLiteral("2"), true, true),
        column(QStringLiteral("&15"), true, true),
        column(QStringLiteral("3"), true, true, QString(), QString(), QStringLiteral("fIndice12")),
        column(QStringLiteral("3"), true),
        column(QStringLiteral("&20"), true),
    };
    const QString path = run.dataFile("01|45000001||011|011123456789012345|\n"   // the country defaults to 604
                                      "01|45000002|604|011|011123456789012345|\n");  // as written
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(definition("013000", path, columns, QStringLiteral("f013000")), 507, control));
    EXPECT_EQ(run.errorRows(507), QStringList());
    EXPECT_EQ(run.resultRows(QStringLiteral("013000"), 507),
              QStringList({"507|01|45000001|604|011|011123456789012345|1",
                           "507|01|45000002|604|011|011123456789012345|2"}));

    QFile sample(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/010400.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray latin1Line = sample.readLine();  // NU\xd1EZ, AV ESPA\xd1A
    ASSERT_TRUE(latin1Line.contains("NU\xd1" "EZ"));
    const QString personal = run.dataFile(latin1Line, QStringLiteral("010400.txt"));
    RecordingRunControl personalControl;
    ASSERT_TRUE(run.validate(demoDefinition(QStringLiteral("010400"), personal), 508, personalControl));
    const QStringList stored = run.resultRows(QStringLiteral("010400"), 508);
    ASSERT_EQ(stored.size(), 1) << run.errorRows(508).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(stored.front().contains(QString::fromUtf8("|MAMANI|NU\u00d1EZ|MA. DEL CARMEN|")))
        << stored.front().toStdString();
    EXPECT_TRUE(stored.front().contains(QString::fromUtf8("|AV ESPA\u00d1A|"))) << stored.front().toStdString();
}

TEST_F(ValidationRun, KeyColumnInErrorOrHoldingItsConstantTakesNoPartInDuplicates)
{
    QJsonArray columns{
        column(QStringLiteral("2"), true, true, QStringLiteral("1"), QString(), QString(), QStringLiteral("00")),
        column(QStringLiteral("&5"), true, true),
    };
    const QString path = run.dataFile(
        "0X|A|\n"    // key column in error: key not stored
        "0X|A|\n"    // the same: again not a duplicate
        "00|B|\n"    // constant: no duplicate check
        "00|B|\n"
        "01|C|\n"
        "01|C|\n");  // the only duplicate
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(definition("013000", path, columns), 502, control));
    EXPECT_EQ(run.errorRows(502), QStringList({"1,1,EPR1.36,0X,A,,013000,", "2,1,EPR1.36,0X,A,,013000,",
                                               "6,0,ETR24.1,01,C,604,013000,"}));
}

// The demo sample of bank accounts with the record of line 2 refused by the
// database: the refusal's "666" takes that line's place among the other
// lines' rows (line checks, duplicate rows, rule findings), and every other
// record is stored.
TEST_F(ValidationRun, ARefusedRecordsFindingKeepsItsLinesPlace)
{
    refuseRecords(QStringLiteral("testructura_30"), QStringLiteral("NEW.num_doc_ide = '45678913'"),
                  QStringLiteral("account refused"));
    QFile sample(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/013000.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString path = run.dataFile(sample.readAll());
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(demoDefinition(QStringLiteral("013000"), path), 55, control));

    ASSERT_EQ(control.end(), RecordingRunControl::End::Finished);
    EXPECT_EQ(run.errorRows(55), QStringList({
                                     "2,0,666,,,,013000,account refused Unable to fetch row",
                                     "5,5,EPR1.39,01,45678915,604,013000,",
                                     "6,5,ETR24.4,01,45678916,604,013000,",
                                     "7,5,ETR24.5,01,45678917,604,013000,",
                                     "8,5,ETR24.6,01,45678918,604,013000,",
                                     "9,5,ETR24.7,01,45678919,604,013000,",
                                     "10,5,ETR24.7,01,45678920,604,013000,",
                                     "11,0,ETR24.1,01,45678912,604,013000,",
                                     "12,2,EPE1.2,01,4567891,604,013000,",
                                     "13,5,EPR1.36,01,45678921,604,013000,",
                                 }));
    EXPECT_EQ(run.resultRows(QStringLiteral("013000"), 55),
              QStringList({"55|01|45678912|604|011|011123456789012345|1",
                           "55|01|45678914|604|018|01812355412345678907|3",
                           "55|07|AB1234567|076|999|12345678|4"}));
    EXPECT_EQ(control.finalStatus().nerrores, 10);
}

// Rows go in by the batch; one record refused in the middle of a batch is
// written again line by line: the rest of the batch is stored, the refusal
// is that line's "666", and every row keeps its line order.
TEST_F(ValidationRun, ARefusedRecordInsideABatchLeavesTheRestOfTheBatchStored)
{
    const int refusedLine = 70;  // in the second batch of records
    const QList<int> faulty = {3, 10, 66, 69, 71, 140, 199};
    refuseRecords(QStringLiteral("testructura_30"),
                  QStringLiteral("NEW.num_doc_ide = '%1'").arg(45000000 + refusedLine), QStringLiteral("no"));
    const QString path = run.dataFile(accountLines(200, faulty));
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(demoDefinition(QStringLiteral("013000"), path), 61, control));

    ASSERT_EQ(control.end(), RecordingRunControl::End::Finished);
    QStringList expectedErrors;
    QStringList expectedStored;
    for (int line = 1; line <= 200; ++line) {
        if (faulty.contains(line))
            expectedErrors.append(QStringLiteral("%1,5,EPR1.39,01,%2,604,013000,").arg(line).arg(45000000 + line));
        else if (line == refusedLine)
            expectedErrors.append(QStringLiteral("%1,0,666,,,,013000,no Unable to fetch row").arg(line));
        else
            expectedStored.append(storedAccount(61, line));
    }
    EXPECT_EQ(run.errorRows(61), expectedErrors);
    EXPECT_EQ(run.resultRows(QStringLiteral("013000"), 61), expectedStored);
    EXPECT_EQ(control.finalStatus().nerrores, expectedErrors.size());
}

// Progress is published after every block: the lines read so far, the
// error rows written, the percentage of the bytes read (never 100 before
// the end).
TEST_F(ValidationRun, ProgressIsPublishedAfterEveryBlock)
{
    RunSettings settings;
    settings.linesPerBlock = 100;
    RecordingRunControl control;
    ASSERT_TRUE(run.validate(definition("013000", run.dataFile(manyLines(1000, true)), identityColumns()), 71,
                             control, settings));

    const QList<ProcessStatus> published = control.published();
    ASSERT_EQ(published.size(), 10);
    int lastPercent = 0;
    for (int block = 0; block < published.size(); ++block) {
        EXPECT_EQ(published[block].nregistros, 100 * (block + 1));
        EXPECT_EQ(published[block].nerrores, 100 * (block + 1));
        EXPECT_GE(published[block].avance, lastPercent);
        EXPECT_LE(published[block].avance, 98);
        lastPercent = published[block].avance;
    }
    // The start counts 1, each line its 30 bytes and 1 more: (1 + 100 x 31) / 30,000 x 98.
    EXPECT_EQ(published.front().avance, 10);
    EXPECT_EQ(published.back().avance, 98);
    EXPECT_EQ(control.finalStatus().avance, 100);
}

// A stop in the middle of a run rolls everything back: no row stays, no
// index file stays, and the validation is discarded, not failed.
TEST_F(ValidationRun, AStopMidRunRollsBackAndLeavesNothing)
{
    const QString path = run.dataFile(manyLines(5000, true));
    for (const int threads : {1, 4}) {
        RunSettings settings;
        settings.checkThreads = threads;
        settings.linesPerBlock = 100;
        RecordingRunControl control;
        control.stopAfterPublishing(3);
        ASSERT_TRUE(run.validate(definition("013000", path, identityColumns()), 80 + threads, control, settings));

        EXPECT_EQ(control.end(), RecordingRunControl::End::Discarded) << threads << " threads";
        EXPECT_EQ(control.published().size(), 3) << threads << " threads";
        EXPECT_EQ(control.published().back().nerrores, 300) << threads << " threads";
        EXPECT_EQ(run.errorRows(80 + threads), QStringList()) << threads << " threads";
        EXPECT_TRUE(noIndexFileLeft()) << threads << " threads";
        EXPECT_TRUE(databaseIntact(run.install.dbPath()));
    }
}

// A 011100 run leaves the start date of its last counted labour period
// (register type "1") for the 013100 runs after it, which report an
// affiliation that begins before it. Blocks of one line on four threads
// finish checking out of order; the date is still the last one in the file.
TEST_F(ValidationRun, APeriodRunLeavesItsLastStartDateForAffiliations)
{
    setLastPeriodStartDate(QString());
    const QString digits = QStringLiteral("1");
    const QString date = QStringLiteral("3");
    const QJsonArray periodColumns{column("2", true, true, digits),   column("&15", true, true, QStringLiteral("2")),
                                   column("3", true, true, digits),   column("1", true, true, digits),
                                   column("1", true, true, digits),   column("10", false, false, date),
                                   column("10", false, false, date),  column("&2", false, false, digits),
                                   column("&2", false, false, digits)};
    const QString periods = run.dataFile("01|45678912|604|1|1|01/01/2023||01||\n"
                                         "01|45678913|604|1|1|01/03/2023||01||\n"   // the last that counts
                                         "01|45678912|604|1|1|01/05/2023||01||\n"   // a repeated key: no record
                                         "01|45678914|604|1|2|01/07/2023||20||\n"   // not a labour period
                                         "0X|45678915|604|1|1|01/09/2023||01||\n",  // a line in error
                                         QStringLiteral("periods.txt"));
    RunSettings settings;
    settings.checkThreads = 4;
    settings.linesPerBlock = 1;
    RecordingRunControl periodRun;
    ASSERT_TRUE(run.validate(definition(QStringLiteral("011100"), periods, periodColumns, QStringLiteral("f011100")),
                             91, periodRun, settings));
    ASSERT_EQ(periodRun.end(), RecordingRunControl::End::Finished);
    EXPECT_EQ(carriedState().lastPeriodStartDate, QStringLiteral("01/03/2023"));

    const QString affiliations = run.dataFile("01|45678912|604|1|20100001|28/02/2023||\n"
                                              "01|45678913|604|1|20100002|01/03/2023||\n",
                                              QStringLiteral("affiliations.txt"));
    RecordingRunControl affiliationRun;
    ASSERT_TRUE(run.validate(demoDefinition(QStringLiteral("013100"), affiliations), 92, affiliationRun));
    EXPECT_EQ(run.errorRows(92), QStringList({"1,6,ETR25.7,01,45678912,604,013100,"}));
    EXPECT_EQ(run.resultRows(QStringLiteral("013100"), 92),
              QStringList({"92|01|45678913|604|1|20100002|01/03/2023||2"}));
}

// Blocks are checked on several threads and finish in any order; the rows,
// the findings and their order are those of the run with one thread,
// whatever the block size, and whether the record keys are held in memory,
// or partly in memory and partly in the key index's file (a budget of a
// few keys).
// Every structure's demo sample, repeated so that every key repeats and the
// file spans many blocks.
TEST_F(ValidationRun, EveryStructureStoresAndReportsAsTheSingleThreadedRun)
{
    EmployerValues employer;
    employer.employerRuc = QStringLiteral("20100066603");
    employer.employerSector = kPrivateSector;
    employer.companySize = kMicroCompany;
    struct Settings {
        int threads;
        int linesPerBlock;
        std::size_t keyMemoryBytes;
    } const variants[] = {{1, 256, KeyIndex::kDefaultMemoryBytes},
                          {4, 7, KeyIndex::kDefaultMemoryBytes},
                          {3, 1, KeyIndex::kDefaultMemoryBytes},
                          {2, 64, 128}};
    int processNumber = 1000;
    for (const StructureFacts& facts : allStructureFacts()) {
        const QString code = QLatin1String(facts.code);
        QFile sample(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/%1.txt").arg(code));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        const QByteArray lines = sample.readAll();
        QByteArray content;
        while (content.size() < 32 * 1024)
            content += lines;
        const QString path = run.dataFile(content, code + QStringLiteral(".txt"));

        QStringList referenceErrors;
        QStringList referenceStored;
        for (const Settings& variant : variants) {
            RunSettings settings;
            settings.checkThreads = variant.threads;
            settings.linesPerBlock = variant.linesPerBlock;
            settings.keyMemoryBytes = variant.keyMemoryBytes;
            employer.processNumber = ++processNumber;
            RecordingRunControl control;
            ASSERT_TRUE(run.validate(demoDefinition(code, path), employer, control, settings));
            ASSERT_EQ(control.end(), RecordingRunControl::End::Finished) << facts.code;
            // Without the process number, which differs from run to run.
            QStringList errors = run.errorRows(processNumber);
            QStringList stored = run.resultRows(code, processNumber);
            for (QString& row : stored)
                row = row.section(QLatin1Char('|'), 1);
            if (&variant == &variants[0]) {
                EXPECT_GT(errors.size(), 100) << facts.code;  // the samples have faulty lines
                referenceErrors = errors;
                referenceStored = stored;
                continue;
            }
            EXPECT_EQ(errors.size(), referenceErrors.size())
                << facts.code << " " << variant.threads << " threads, key memory " << variant.keyMemoryBytes;
            EXPECT_TRUE(errors == referenceErrors) << facts.code << ": error rows differ, " << variant.threads
                                                   << " threads, blocks of " << variant.linesPerBlock
                                                   << ", key memory " << variant.keyMemoryBytes;
            EXPECT_TRUE(stored == referenceStored) << facts.code << ": stored rows differ, " << variant.threads
                                                   << " threads, blocks of " << variant.linesPerBlock;
        }
    }
}

// Error rows go in by the batch too. One that the database refuses is the
// only one lost (its finding still counts), and a line with more findings
// than a batch holds keeps them all, in column order.
TEST_F(ValidationRun, ErrorRowsInBatchesKeepTheirOrder)
{
    refuseRecords(QStringLiteral("resumen_error"), QStringLiteral("NEW.numero_linea = 70"), QStringLiteral("no"));
    RecordingRunControl refusedRun;
    ASSERT_TRUE(run.validate(definition("013000", run.dataFile(manyLines(200, true)), identityColumns()), 62,
                             refusedRun));
    ASSERT_EQ(refusedRun.end(), RecordingRunControl::End::Finished);
    QStringList expected;
    for (int line = 1; line <= 200; ++line) {
        if (line != 70)
            expected.append(QStringLiteral("%1,1,EPR1.36,0X,%2,604,013000,").arg(line).arg(10000000 + line - 1));
    }
    EXPECT_EQ(run.errorRows(62), expected);
    EXPECT_EQ(refusedRun.finalStatus().nerrores, 200);

    // Three lines of 150 empty required columns: 450 rows.
    QJsonArray columns;
    for (int c = 0; c < 150; ++c)
        columns.append(column(QStringLiteral("&2"), true));
    const QByteArray emptyLine = QByteArray(150, '|') + '\n';
    RecordingRunControl wideRun;
    ASSERT_TRUE(run.validate(definition("013000", run.dataFile(emptyLine + emptyLine + emptyLine, "wide.txt"), columns),
                             63, wideRun));
    expected.clear();
    for (int line = 1; line <= 3; ++line) {
        for (int c = 1; c <= 150; ++c)
            expected.append(QStringLiteral("%1,%2,EPR1.38,,,,013000,").arg(line).arg(c));
    }
    EXPECT_EQ(run.errorRows(63), expected);
    EXPECT_EQ(wideRun.finalStatus().nerrores, 450);
}
