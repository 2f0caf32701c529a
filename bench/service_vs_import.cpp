// The real service against `sqlite3 .import` on the same files.
//
// For every workload it writes deterministic data files, starts the service
// binary on a fresh temporary installation, validates the files through the
// client's ServiceSession ("135", "140" polled on fresh connections until
// "avance" is 100, "150", "160"), reads the service's peak resident memory
// (VmHWM), stops it, and then times the sqlite3 shell importing the same
// files into a table as wide as a line has fields, in one transaction, into a
// fresh database on the same disk. It prints one table of medians.
//
// The service needs an X display with a notification-area host, and the port
// 127.0.0.1:1978 is fixed: run it on a private network namespace and display
// (see bench/README.md).
//
//   service_vs_import [options] [SERVICE_BINARY [DEMO_DIR]]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <sched.h>
#include <sqlite3.h>
#include <vector>

#include "facts/atomic_validation.h"
#include "facts/protocol.h"
#include "input/definition.h"
#include "session/service_session.h"
#include "bench_service.h"
#include "facts/employer.h"
#include "facts/installation.h"

namespace {

// The employer number bound into every "135" request: in the size check of definitionFor and in
// the requests runWorkload sends.
constexpr const char* kEmployerRuc = "20100066603";
// Base of the generator seed. generateFile adds the structure code's value to it, so a given
// structure and line count writes the same file in every round and every run.
constexpr unsigned kSeed = 20240611u;

// ---------------------------------------------------------------- structures

// How the files of one structure are made from its demo sample: the sample
// lines that the service accepts without any finding, and the one field
// that a faulty line gets wrong.
struct Shape {
    // The structure code; it names the demo sample, the demo definition and, through shapeOf, a
    // workload.
    const char* code;
    std::vector<int> goodLines;  // 1-based lines of demo/samples/<code>.txt
    int faultyColumn;            // 1-based field
    const char* faultyValue;
    // The table in which the service stores this structure's records; countRows counts a run's
    // rows there and timeStorageLimit copies them.
    const char* resultTable;
};

// shapeOf searches this table by code, so codes must stay distinct; a code missing here cannot be
// named as a workload.
const Shape kShapes[] = {
    // A pension code outside group D11.
    {"011000", {1, 2, 3}, 5, "7", "testructura_10"},
    // A birth date that does not exist.
    {"010400", {1, 2, 3, 4}, 4, "31/02/1990", "testructura_4"},
    // A period start that does not exist.
    {"011100", {1, 2, 3, 4, 5}, 6, "31/02/2023", "testructura_11"},
    // A yes/no code outside group D03.
    {"010500", {1, 2, 3}, 11, "7", "testructura_5"},
};

// A linear search of kShapes that returns nullptr for an unknown code, which chooseWorkloads uses
// to reject a name. standardWorkloads and generateFile use the pointer as it comes, so the codes
// they name must be listed here.
const Shape* shapeOf(const QString& code)
{
    for (const Shape& shape : kShapes)
        if (code == QLatin1String(shape.code))
            return &shape;
    return nullptr;
}

// One file of a workload. faultyPercent runs from 0 to 100; generateFile divides it by 100 to get
// the share of faulty lines.
struct FilePlan {
    const Shape* shape;
    double faultyPercent;
};

// name labels the workload in the log lines and the table.
struct Workload {
    QString name;
    std::vector<FilePlan> files;  // more than one: validations started together
};

// ------------------------------------------------------------------- files

QList<QByteArray> fieldsOf(const QByteArray& line)
{
    // A line ending in a bar splits into one extra, empty element. join('|') in generateFile
    // restores it, and GeneratedFile::fields counts it.
    return line.split('|');
}

// The document number of line k: the sample's non-digit prefix and as many
// digits as the sample's number, unique per k.
QByteArray documentNumber(const QByteArray& sample, qint64 k, qint64* capacity)
{
    // Counts the leading non-digits. With "AB1234", prefix is 2 and digits is 4, so first is 1000
    // and capacity 9000. Line k gets "AB" followed by 1000 + k, which stays four digits while k is
    // below 9000.
    int prefix = 0;
    while (prefix < sample.size() && !std::isdigit(static_cast<unsigned char>(sample.at(prefix))))
        ++prefix;
    const int digits = int(sample.size()) - prefix;
    // A sample field with no digits makes pow(10, -1) truncate to 0, so capacity is 0 and
    // generateFile stops at its very first line.
    const qint64 first = qint64(std::pow(10.0, digits - 1));
    *capacity = 9 * first;
    return sample.left(prefix) + QByteArray::number(first + k);
}

// What generateFile wrote. runWorkload compares the service's line count and findings against it,
// and timeImport sizes its tables from fields.
struct GeneratedFile {
    QString path;
    qint64 lines = 0;
    qint64 faultyLines = 0;
    int fields = 0;  // fields of a line, counting the empty one after the last bar
};

// Writes `lines` lines of one structure; the faulty ones are spread evenly,
// the sample line each one is made from is drawn with a fixed seed.
GeneratedFile generateFile(const QString& path, const QString& demoDir, const FilePlan& plan, qint64 lines)
{
    const Shape& shape = *plan.shape;
    QFile sample(demoDir + QStringLiteral("/samples/") + QLatin1String(shape.code) + QStringLiteral(".txt"));
    if (!sample.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(sample.fileName()));
    // The sample is read whole and split on newlines. Chopping a trailing carriage return gives a
    // CRLF sample the same fields as an LF one.
    QList<QByteArray> sampleLines = sample.readAll().split('\n');
    for (QByteArray& line : sampleLines)
        if (line.endsWith('\r'))
            line.chop(1);

    std::vector<QList<QByteArray>> templates;
    for (int number : shape.goodLines) {
        if (number < 1 || number > sampleLines.size())
            fail(QStringLiteral("sample %1 has no line %2").arg(sample.fileName()).arg(number));
        templates.push_back(fieldsOf(sampleLines.at(number - 1)));
    }

    GeneratedFile generated;
    generated.path = path;
    generated.lines = lines;
    // The first template sets the width that timeImport gives every table, so every template is
    // taken to have this many fields.
    generated.fields = int(templates.front().size());

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write %1").arg(path));
    // "011000" converts to 11000. Each structure therefore draws its own fixed sequence of
    // templates, and two files of one structure in a workload get identical contents.
    std::mt19937_64 random(kSeed + QByteArray(shape.code).toUInt());
    const double share = plan.faultyPercent / 100.0;
    QByteArray buffer;
    buffer.reserve(1 << 21);
    for (qint64 i = 0; i < lines; ++i) {
        // Each line copies one of the good sample lines, chosen by the seeded generator modulo the
        // number of templates.
        const size_t t = size_t(random() % templates.size());
        QList<QByteArray> fields = templates[t];
        qint64 capacity = 0;
        // Numbered by the line, so that sample lines of the same document
        // type never share a record key.
        fields[1] = documentNumber(fields[1], i, &capacity);
        // capacity comes from the sample's own number width. A larger --lines than that width can
        // number uniquely ends the run rather than repeating a record key.
        if (i >= capacity)
            fail(QStringLiteral("too many lines for unique document numbers of %1").arg(QLatin1String(shape.code)));
        // Line i is faulty when the running count of faulty lines steps up.
        if (std::floor(double(i + 1) * share) > std::floor(double(i) * share)) {
            fields[shape.faultyColumn - 1] = shape.faultyValue;
            ++generated.faultyLines;
        }
        buffer += fields.join('|');
        buffer += '\n';
        // The buffer is written out at 2 MiB, so memory stays bounded however many lines are asked
        // for.
        if (buffer.size() >= (1 << 21)) {
            out.write(buffer);
            buffer.clear();
        }
    }
    // Writes the last, partly filled buffer; without this the tail of the file would be lost.
    out.write(buffer);
    return generated;
}

// ---------------------------------------------------------------- protocol



// The definition of the demo structure `code` naming `path`, as "135"
// carries it; the client's own units build it, so that the request fits in
// one read of the service as the client's does.
QByteArray definitionFor(const QString& demoDir, const QString& code, const QString& path)
{
    // Loads the demo definition of `code`, completes it with the data file's path, and serializes
    // it as the "135" request carries it.
    const LoadedDefinition loaded = loadDefinition(demoDefinitionPath(demoDir, code));
    if (!loaded.error.isEmpty())
        fail(loaded.error);
    const QByteArray definition = definitionJson(completeDefinition(loaded.object, path, QString()));
    const EmployerFields employer{QLatin1String(kEmployerRuc), sectorText(kPrivateSector), companySizeText(kMicroCompany),
                                  int(kMaxProcessNumber)};
    // The size is measured with kMaxProcessNumber in place of the process number that runWorkload
    // binds later. A request larger than kMaxRequestBytes stops the benchmark before the service
    // is started.
    const qsizetype size = boundValidationRequest(employer, definition).size();
    if (size > kMaxRequestBytes)
        fail(QStringLiteral("the %1 request has %2 bytes, more than one read of %3").arg(code).arg(size).arg(kMaxRequestBytes));
    return definition;
}

// ----------------------------------------------------------------- service

// ------------------------------------------------------------------ import

// Seconds the sqlite3 shell takes to import the files into fresh tables of a
// fresh database in one transaction; the rows it stored in `rows`.
double timeImport(const QString& databasePath, const std::vector<GeneratedFile>& files, qint64* rows,
                  QString* warnings)
{
    // Removing any earlier file makes the CREATE TABLE statements below start from an empty
    // database.
    QFile::remove(databasePath);
    QByteArray script;
    for (size_t i = 0; i < files.size(); ++i) {
        // For two files of 3 fields this builds "CREATE TABLE t0 (c1, c2, c3);" and "CREATE TABLE
        // t1 (c1, c2, c3);". Untyped columns take any text .import gives them.
        script += "CREATE TABLE t" + QByteArray::number(qulonglong(i)) + " (";
        for (int c = 1; c <= files[i].fields; ++c)
            script += (c > 1 ? ", c" : "c") + QByteArray::number(c);
        script += ");\n";
    }
    // The tables are created by a separate sqlite3 process before the clock starts, so only the
    // import itself is timed.
    QProcess create;
    create.start(QStringLiteral("sqlite3"), {databasePath, QString::fromLatin1(script)});
    if (!create.waitForFinished(60000) || create.exitCode() != 0)
        fail(QStringLiteral("sqlite3 cannot create %1: %2").arg(databasePath, QString::fromLocal8Bit(create.readAllStandardError())));

    // List mode with a bar separator splits each line the way the files were written. BEGIN and
    // COMMIT make every file's import one transaction.
    QByteArray commands = ".mode list\n.separator |\nBEGIN;\n";
    for (size_t i = 0; i < files.size(); ++i)
        commands += ".import '" + files[i].path.toLocal8Bit() + "' t" + QByteArray::number(qulonglong(i)) + "\n";
    commands += "COMMIT;\n";

    QProcess import;
    QElapsedTimer clock;
    // The clock starts before the shell is launched, so the shell's start-up and the commit's
    // write to disk both count in the import's time.
    clock.start();
    import.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), databasePath});
    import.write(commands);
    import.closeWriteChannel();
    // Allows up to one hour; -bail makes the shell stop at the first failing command, and a
    // non-zero exit ends the benchmark.
    if (!import.waitForFinished(3600 * 1000))
        fail(QStringLiteral("sqlite3 .import did not finish"));
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const QString errors = QString::fromLocal8Bit(import.readAllStandardError()).trimmed();
    if (import.exitCode() != 0)
        fail(QStringLiteral("sqlite3 .import failed: %1").arg(errors));
    *warnings = errors.section(QLatin1Char('\n'), 0, 2);

    // Starting from "SELECT 0" lets every table add " + (...)". With two files the query is
    // "SELECT 0 + (SELECT count(*) FROM t0) + (SELECT count(*) FROM t1)".
    QByteArray count = "SELECT 0";
    for (size_t i = 0; i < files.size(); ++i)
        count += " + (SELECT count(*) FROM t" + QByteArray::number(qulonglong(i)) + ")";
    QProcess counter;
    counter.start(QStringLiteral("sqlite3"), {databasePath, QString::fromLatin1(count)});
    counter.waitForFinished(600000);
    *rows = counter.readAllStandardOutput().trimmed().toLongLong();
    // The import database is deleted once counted, so only the service's database stays for
    // --keep.
    QFile::remove(databasePath);
    return seconds;
}

// ------------------------------------------------------------- storage limit

// Runs `sql` on `db`; fails the benchmark when SQLite refuses it.
void execOrFail(sqlite3* db, const QByteArray& sql)
{
    // sqlite3_exec allocates `message`, which is released with sqlite3_free. When it is null,
    // sqlite3_errmsg supplies the text, and the reported SQL is cut to 120 bytes.
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        fail(QStringLiteral("storage limit: %1: %2").arg(QString::fromUtf8(sql.left(120)), text));
    }
}

// Keeps the calling thread on the CPUs of `cpus` while it lives ("0,1"),
// or leaves it alone for an empty list; restores the earlier set after.
class PinnedThread {
public:
    // pid 0 in sched_getaffinity and sched_setaffinity means the calling thread. "0,1" sets CPUs 0
    // and 1 in the pinned set.
    explicit PinnedThread(const QString& cpus)
    {
        if (cpus.isEmpty() || sched_getaffinity(0, sizeof before_, &before_) != 0)
            return;
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (const QString& cpu : cpus.split(QLatin1Char(',')))
            CPU_SET(cpu.toInt(), &pinned);
        // pinned_ is set only when the new set took effect, so the destructor restores only what
        // this object changed.
        pinned_ = sched_setaffinity(0, sizeof pinned, &pinned) == 0;
    }
    ~PinnedThread()
    {
        if (pinned_)
            sched_setaffinity(0, sizeof before_, &before_);
    }

private:
    // Filled only when `cpus` is non-empty and sched_getaffinity succeeds; read only when pinned_
    // is true.
    cpu_set_t before_;
    bool pinned_ = false;
};

// The physical limit of a run: the seconds SQLite itself takes to store
// exactly the rows the service stored for `processNumbers`, copied row by row
// ("INSERT INTO t2 SELECT * FROM t1 WHERE 1": the WHERE keeps SQLite from
// copying pages instead of rows) in one transaction, into tables made with
// the client's own CREATE statements and indexes, on a connection with the
// service's settings, in a fresh database next to the service's. Nothing is
// read, parsed, checked or bound. The rows copied in `rows`.
double timeStorageLimit(const QString& serviceDatabase, const QString& limitDatabase, const QStringList& tables,
                        const QList<int>& processNumbers, const QString& cpus, qint64* rows)
{
    // Process numbers 1101 and 1102 become "'1101', '1102'". They are quoted the same way as in
    // countRows, so num_proceso is compared with text values.
    QByteArray numbers;
    for (const int number : processNumbers)
        numbers += (numbers.isEmpty() ? "'" : ", '") + QByteArray::number(number) + "'";
    QFile::remove(limitDatabase);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(limitDatabase).constData(), &db) != SQLITE_OK)
        fail(QStringLiteral("storage limit: cannot open %1").arg(limitDatabase));
    // Doubling single quotes keeps a path that contains one a valid SQL string literal.
    execOrFail(db, "ATTACH DATABASE '" + QFile::encodeName(serviceDatabase).replace('\'', "''") + "' AS run");
    for (int i = 0; i < tables.size(); ++i) {
        const QByteArray table = tables[i].toUtf8();
        // The table as the client declares it (t2), with its indexes.
        sqlite3_stmt* schema = nullptr;
        // ORDER BY type = 'index' puts the CREATE TABLE (false, 0) before its CREATE INDEX
        // statements (true, 1), so each index is made on a table that already exists. "sql IS NOT
        // NULL" leaves out SQLite's automatic indexes, which have no statement.
        sqlite3_prepare_v2(db, "SELECT sql FROM run.sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL "
                               "ORDER BY type = 'index'", -1, &schema, nullptr);
        sqlite3_bind_text(schema, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(schema) == SQLITE_ROW)
            execOrFail(db, reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)));
        sqlite3_finalize(schema);
        // The run's own rows (t1).
        execOrFail(db, "CREATE TABLE run_rows_" + QByteArray::number(i) + " AS SELECT * FROM run." + table
                           + " WHERE num_proceso IN (" + numbers + ")");
    }
    // Detaching before the clock starts keeps the timed transaction to this one database file,
    // with its rows already staged in run_rows_ tables.
    execOrFail(db, "DETACH DATABASE run");
    // The service's connection settings (engine/row_writer.cpp).
    execOrFail(db, "PRAGMA cache_size = -4096");
    execOrFail(db, "PRAGMA temp_store = MEMORY");

    *rows = 0;
    double seconds = 0;
    {
        // Under --pin2 the copy runs on the same cores, 0 and 1, as the service. The earlier
        // affinity comes back when this block ends.
        const PinnedThread pinned(cpus);
        QElapsedTimer clock;
        clock.start();
        // BEGIN IMMEDIATE takes the write lock at the start, so every table's copy is one
        // transaction ending in a single COMMIT.
        execOrFail(db, "BEGIN IMMEDIATE");
        // sqlite3_changes64 after each INSERT gives that statement's row count; their sum is what
        // runWorkload compares with the service's records and findings.
        for (int i = 0; i < tables.size(); ++i) {
            execOrFail(db, "INSERT INTO " + tables[i].toUtf8() + " SELECT * FROM run_rows_" + QByteArray::number(i)
                               + " WHERE 1");
            *rows += sqlite3_changes64(db);
        }
        execOrFail(db, "COMMIT");
        seconds = double(clock.nsecsElapsed()) / 1e9;
    }
    sqlite3_close(db);
    QFile::remove(limitDatabase);
    return seconds;
}

// ------------------------------------------------------------------ figures

double percentile(std::vector<double> values, double p)
{
    // Nearest rank. With 300 values, p 99 gives rank ceil(297) = 297, which is index 296; p 50 of
    // 4 values gives rank 2, which is index 1. An empty list gives NaN.
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An odd count takes the middle value. With 4 values it averages values[1] and values[2].
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One round of one workload. The figures are derived in runWorkload, and main reduces the rounds
// to medians, a maximum and the last round's counts.
struct RoundResult {
    double serviceLinesPerSecond = 0;
    double importLinesPerSecond = 0;
    // Service lines per second over import lines per second, so above 1 means the service read
    // more lines per second. It is NaN under --no-import.
    double ratio = 0;
    double limitShare = 0;  // storage limit's seconds over the service's
    double peakMiB = 0;
    double p50 = 0;
    double p99 = 0;
    // How many "140" polls the round made, across all of its files.
    qint64 polls = 0;
    // Findings as each file's "150" summary reports them, summed over the workload's files.
    qint64 findings = 0;
    // Records counted in the structures' result tables for this round's process numbers.
    qint64 stored = 0;
};

// The defaults here match the help texts; main overwrites only the options that are set.
struct Settings {
    QString serviceBinary;
    QString demoDir;
    QString workDir;
    qint64 lines = 1000000;
    int rounds = 1;
    int pollMs = 5;
    bool pinTwoCores = false;
    bool keep = false;
    bool import = true;
};

qint64 countRows(const QString& databasePath, const QString& table, int processNumber)
{
    // A fresh UUID names the connection, so repeated calls never reuse a QSqlDatabase connection
    // name.
    const QString connection = QUuid::createUuid().toString();
    qint64 rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE num_proceso = '%2'").arg(table).arg(processNumber))
                && query.next())
                rows = query.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// Order of one round: fresh install, generate files, start the service, validate and poll, read
// memory and counts, stop the service, then time the storage limit and the sqlite3 import with the
// service gone.
RoundResult runWorkload(const Settings& settings, const Workload& workload, int round)
{
    // A QTemporaryDir is deleted with its contents when it goes out of scope unless --keep turned
    // autoRemove off. Each round thus starts from an empty database.
    QTemporaryDir dir(settings.workDir + QStringLiteral("/service-vs-import-XXXXXX"));
    if (!dir.isValid())
        fail(QStringLiteral("cannot make a folder in %1").arg(settings.workDir));
    if (settings.keep) {
        dir.setAutoRemove(false);
        note(QStringLiteral("  %1: %2").arg(workload.name, dir.path()));
    }
    const QString installDir = dir.path() + QStringLiteral("/install");
    const QString databasePath = makeDemoInstall(installDir, settings.demoDir);

    std::vector<GeneratedFile> files;
    qint64 totalLines = 0;
    qint64 expectedFindings = 0;
    // Files are named by code and index, such as "011000-0.txt", so two files of one structure
    // never share a path.
    for (size_t i = 0; i < workload.files.size(); ++i) {
        const QString path = dir.path() + QStringLiteral("/%1-%2.txt").arg(QLatin1String(workload.files[i].shape->code)).arg(i);
        files.push_back(generateFile(path, settings.demoDir, workload.files[i], settings.lines));
        totalLines += files.back().lines;
        expectedFindings += files.back().faultyLines;
    }

    RoundResult result;
    const QString logPath = dir.path() + QStringLiteral("/service.log");
    std::vector<double> latencies;
    double serviceSeconds = 0;
    QString cores;
    // Each validation binds its own process number: 135 refuses one that a waiting validation holds.
    const auto processNumberOf = [round](size_t file) { return 1000 + round * 100 + int(file); };
    {
        // The service lives only in this block. Its destructor ends it before the storage limit
        // and the import are timed.
        Service service(settings.serviceBinary, installDir, dir.path(), settings.pinTwoCores, logPath);
        std::vector<QByteArray> definitions;
        for (size_t i = 0; i < files.size(); ++i)
            definitions.push_back(definitionFor(settings.demoDir, QLatin1String(workload.files[i].shape->code), files[i].path));

        // Definitions are built before the clock starts. The time covers every "135", every poll
        // and pause, and every "150", up to the last file's finish.
        QElapsedTimer clock;
        clock.start();
        std::vector<ServiceSession> sessions;
        for (size_t i = 0; i < definitions.size(); ++i) {
            // Round 2's third file binds 1000 + 200 + 2 = 1202. Numbers stay distinct within a
            // round while a workload has fewer than 100 files.
            const EmployerFields employer{QLatin1String(kEmployerRuc), sectorText(kPrivateSector),
                                          companySizeText(kMicroCompany), processNumberOf(i)};
            const StartOutcome started
                = startValidation(QString::fromLatin1(boundValidationRequest(employer, definitions[i])));
            if (started.kind != StartOutcome::Accepted)
                fail(QStringLiteral("\"135\" was answered with \"%1\"").arg(started.replyText));
            sessions.emplace_back(started.number);
        }
        std::vector<bool> done(sessions.size(), false);
        size_t remaining = sessions.size();
        // Polls the unfinished validations in turn. A validation leaves the loop once "140"
        // reports it finished and its "150" summary is read.
        while (remaining > 0) {
            for (size_t i = 0; i < sessions.size(); ++i) {
                if (done[i])
                    continue;
                QElapsedTimer polled;
                polled.start();
                const PollOutcome progress = sessions[i].poll();
                // Each latency includes the fresh connection that the poll opens, as the session
                // makes it.
                latencies.push_back(double(polled.nsecsElapsed()) / 1e6);
                // Any outcome other than running or finished ends the benchmark, pointing to the
                // service's log.
                if (progress.kind != PollOutcome::Running && progress.kind != PollOutcome::Finished)
                    fail(QStringLiteral("\"140\" of validation %1 found it gone or the service stopped (service log: %2)")
                             .arg(sessions[i].number(), logPath));
                if (progress.kind == PollOutcome::Finished) {
                    const RunSummary summary = sessions[i].summary();
                    if (!summary.read)
                        fail(QStringLiteral("\"150\" was answered with \"%1\"").arg(summary.replyText));
                    // A line count differing from the file's is only reported, so the round's
                    // figures are still produced.
                    if (summary.control.lines != files[i].lines)
                        note(QStringLiteral("  warning: %1 read %2 lines of %3")
                                 .arg(workload.name).arg(summary.control.lines).arg(files[i].lines));
                    result.findings += summary.control.errors;
                    done[i] = true;
                    --remaining;
                }
            }
            // The pause follows a full pass and is skipped once all are done. With the default 5
            // ms, each validation is polled about every 5 ms plus the pass's own time.
            if (remaining > 0)
                QThread::msleep(settings.pollMs);
        }
        serviceSeconds = double(clock.nsecsElapsed()) / 1e9;
        // VmHWM is the high-water mark, so reading it after the run still gives the run's peak,
        // while the process is alive.
        result.peakMiB = double(processStatus(service.pid(), "VmHWM").toLongLong()) / 1024.0;
        cores = QString::fromLatin1(processStatus(service.pid(), "Cpus_allowed_list"));
        // The "160" requests come after the clock stopped, so forgetting the validations is not
        // timed.
        for (const ServiceSession& session : sessions)
            session.forget();
        for (size_t i = 0; i < files.size(); ++i) {
            // Counted while the service still runs, for this round's process numbers only.
            const qint64 rows = countRows(databasePath, QLatin1String(workload.files[i].shape->resultTable), processNumberOf(i));
            result.stored += rows;
        }
    }
    if (result.findings != expectedFindings)
        note(QStringLiteral("  warning: %1 has %2 findings, %3 faulty lines were written")
                 .arg(workload.name).arg(result.findings).arg(expectedFindings));

    // resumen_error is always copied. Result tables are listed once even when several files share
    // one, and the process numbers list selects every file's rows.
    QStringList tables = {QStringLiteral("resumen_error")};
    for (const FilePlan& plan : workload.files)
        if (!tables.contains(QLatin1String(plan.shape->resultTable)))
            tables.append(QLatin1String(plan.shape->resultTable));
    QList<int> processNumbers;
    for (size_t i = 0; i < files.size(); ++i)
        processNumbers.append(processNumberOf(i));
    qint64 copiedRows = 0;
    const double limitSeconds =
        timeStorageLimit(databasePath, dir.path() + QStringLiteral("/limit.db3"), tables, processNumbers,
                         settings.pinTwoCores ? QStringLiteral("0,1") : QString(), &copiedRows);
    // The comparison expects the copied rows to equal the stored records plus one resumen_error
    // row per finding; a mismatch is only reported.
    if (copiedRows != result.stored + result.findings)
        note(QStringLiteral("  warning: the storage limit copied %1 rows, the service stored %2 records and %3 findings")
                 .arg(copiedRows).arg(result.stored).arg(result.findings));

    // Stays NaN under --no-import, and so do the import rate and ratio derived from it; main
    // prints "-" for them.
    double importSeconds = NAN;
    if (settings.import) {
        qint64 importedRows = 0;
        QString warnings;
        importSeconds = timeImport(dir.path() + QStringLiteral("/import.db3"), files, &importedRows, &warnings);
        if (importedRows != totalLines || !warnings.isEmpty())
            note(QStringLiteral("  warning: sqlite3 imported %1 of %2 lines %3").arg(importedRows).arg(totalLines).arg(warnings));
    }

    result.serviceLinesPerSecond = double(totalLines) / serviceSeconds;
    result.importLinesPerSecond = double(totalLines) / importSeconds;
    result.ratio = result.serviceLinesPerSecond / result.importLinesPerSecond;
    // The storage limit over the service's time. A 2 s limit against an 8 s service run gives
    // 0.25.
    result.limitShare = limitSeconds / serviceSeconds;
    result.p50 = percentile(latencies, 50);
    result.p99 = percentile(latencies, 99);
    result.polls = qint64(latencies.size());
    note(QStringLiteral("  round %1 %2: service %3 s on cores %4, storage limit %5 s (share %6), import %7 s, "
                        "peak %8 MiB, %9 polls, 140 p99 %10 ms")
             .arg(round).arg(workload.name).arg(serviceSeconds, 0, 'f', 2).arg(cores).arg(limitSeconds, 0, 'f', 2)
             .arg(result.limitShare, 0, 'f', 2).arg(importSeconds, 0, 'f', 2).arg(result.peakMiB, 0, 'f', 1)
             .arg(result.polls).arg(result.p99, 0, 'f', 2));
    return result;
}

// ---------------------------------------------------------------- workloads

std::vector<Workload> standardWorkloads()
{
    // chooseWorkloads takes entries 0, 1 and 5 by position, so reordering this list changes what
    // "011000-0", "011000-90" and "four" run.
    return {
        {QStringLiteral("011000 0%"), {{shapeOf(QStringLiteral("011000")), 0}}},
        {QStringLiteral("011000 90%"), {{shapeOf(QStringLiteral("011000")), 90}}},
        {QStringLiteral("010400"), {{shapeOf(QStringLiteral("010400")), 0}}},
        {QStringLiteral("011100"), {{shapeOf(QStringLiteral("011100")), 0}}},
        {QStringLiteral("010500"), {{shapeOf(QStringLiteral("010500")), 0}}},
        {QStringLiteral("four together"),
         {{shapeOf(QStringLiteral("011000")), 0},
          {shapeOf(QStringLiteral("010400")), 0},
          {shapeOf(QStringLiteral("011100")), 0},
          {shapeOf(QStringLiteral("010500")), 0}}},
    };
}

// "all", a standard name ("011000-0", "011000-90", "010400", "011100",
// "010500", "four"), or a structure code with the --faulty share; a
// comma-separated list of those.
std::vector<Workload> chooseWorkloads(const QString& names, double faultyPercent, bool faultyGiven)
{
    const std::vector<Workload> standard = standardWorkloads();
    std::vector<Workload> chosen;
    // Empty items are skipped. Repeats are kept, so "all,four" runs the four-file workload twice
    // per round.
    for (const QString& name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("all")) {
            chosen.insert(chosen.end(), standard.begin(), standard.end());
        } else if (name == QLatin1String("four")) {
            chosen.push_back(standard[5]);
        } else if (name == QLatin1String("011000-0")) {
            chosen.push_back(standard[0]);
        } else if (name == QLatin1String("011000-90")) {
            chosen.push_back(standard[1]);
        } else if (const Shape* shape = shapeOf(name)) {
            const double share = faultyGiven ? faultyPercent : 0;
            // With --faulty 25, "011000" becomes the workload "011000 25%"; without it the name is
            // the code alone.
            chosen.push_back({faultyGiven ? QStringLiteral("%1 %2%").arg(name).arg(share) : name, {{shape, share}}});
        } else {
            fail(QStringLiteral("unknown workload \"%1\"").arg(name));
        }
    }
    return chosen;
}

QString thousands(double value)
{
    // Rounds to a whole number, then inserts commas from the right. "1234567" has 7 digits, so
    // commas go in at 4 and then 1, giving "1,234,567".
    QString digits = QString::number(qint64(std::llround(value)));
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Validates generated files through the running service and imports the same files with sqlite3."));
    parser.addHelpOption();
    // The two value names print together as "[SERVICE [DEMO]]" in the usage line.
    parser.addPositionalArgument(QStringLiteral("service"), QStringLiteral("the service binary"), QStringLiteral("[SERVICE"));
    parser.addPositionalArgument(QStringLiteral("demo"), QStringLiteral("the demo folder"), QStringLiteral("[DEMO]]"));
    const QCommandLineOption linesOption(QStringLiteral("lines"), QStringLiteral("lines per file (1000000)"), QStringLiteral("N"));
    const QCommandLineOption faultyOption(QStringLiteral("faulty"),
                                          QStringLiteral("share of faulty lines of a workload named by a structure code (0)"),
                                          QStringLiteral("PCT"));
    const QCommandLineOption workloadOption(
        QStringLiteral("workload"),
        QStringLiteral("all, 011000-0, 011000-90, 010400, 011100, 010500, four, or a structure code; comma-separated"),
        QStringLiteral("NAME"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("rounds; the table shows medians (1)"),
                                          QStringLiteral("R"));
    const QCommandLineOption pinOption(QStringLiteral("pin2"), QStringLiteral("run the service under taskset -c 0,1"));
    const QCommandLineOption pollOption(QStringLiteral("poll-ms"), QStringLiteral("pause between \"140\" polls (5)"),
                                        QStringLiteral("MS"));
    const QCommandLineOption workOption(QStringLiteral("work"),
                                        QStringLiteral("folder for the installation, files and databases (temp)"),
                                        QStringLiteral("DIR"));
    const QCommandLineOption keepOption(QStringLiteral("keep"),
                                        QStringLiteral("keep the files, the service's database and its log"));
    const QCommandLineOption noImportOption(QStringLiteral("no-import"),
                                            QStringLiteral("skip the sqlite3 .import of the files"));
    parser.addOptions({linesOption, faultyOption, workloadOption, roundsOption, pinOption, pollOption, workOption,
                       keepOption, noImportOption});
    parser.process(app);

    Settings settings;
    const QStringList positional = parser.positionalArguments();
    // Paths become absolute so that the Service and generated files do not depend on the current
    // folder.
    settings.serviceBinary = QFileInfo(positional.value(0, QStringLiteral(OVANZA_SERVICE_BINARY))).absoluteFilePath();
    settings.demoDir = QFileInfo(positional.value(1, QStringLiteral(OVANZA_DEMO_DIR))).absoluteFilePath();
    settings.workDir = QFileInfo(parser.value(workOption).isEmpty() ? QDir::tempPath() : parser.value(workOption)).absoluteFilePath();
    if (parser.isSet(linesOption))
        settings.lines = parser.value(linesOption).toLongLong();
    if (parser.isSet(roundsOption))
        settings.rounds = std::max(1, parser.value(roundsOption).toInt());
    if (parser.isSet(pollOption))
        settings.pollMs = std::max(0, parser.value(pollOption).toInt());
    settings.pinTwoCores = parser.isSet(pinOption);
    settings.keep = parser.isSet(keepOption);
    settings.import = !parser.isSet(noImportOption);
    if (settings.lines < 1)
        fail(QStringLiteral("--lines must be at least 1"));
    if (!QFileInfo(settings.serviceBinary).isExecutable())
        fail(QStringLiteral("no service binary at %1").arg(settings.serviceBinary));
    // The service needs an X display, so the benchmark stops here rather than after files are
    // generated.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        fail(QStringLiteral("no DISPLAY: run under scripts/with-display.sh (bench/README.md)"));

    // With no --workload, every standard workload runs. parser.isSet tells an explicit --faulty 0
    // apart from no --faulty.
    const std::vector<Workload> workloads = chooseWorkloads(parser.value(workloadOption).isEmpty()
                                                                ? QStringLiteral("all")
                                                                : parser.value(workloadOption),
                                                            parser.value(faultyOption).toDouble(), parser.isSet(faultyOption));

    // results[w] holds one entry per round. Rounds are the outer loop, so each round runs every
    // workload before the next round starts.
    std::vector<std::vector<RoundResult>> results(workloads.size());
    for (int round = 1; round <= settings.rounds; ++round)
        for (size_t w = 0; w < workloads.size(); ++w)
            results[w].push_back(runWorkload(settings, workloads[w], round));

    std::printf("\nservice %s%s, %s lines per file, %d round%s (medians; peak memory: the largest)\n\n",
                qPrintable(QFileInfo(settings.serviceBinary).fileName()), settings.pinTwoCores ? " on cores 0,1" : "",
                qPrintable(thousands(double(settings.lines))), settings.rounds, settings.rounds == 1 ? "" : "s");
    std::printf("| %-13s | %9s | %15s | %11s | %14s | %5s | %15s | %10s | %10s | %9s | %9s |\n", "workload",
                "lines", "service lines/s", "limit share", "import lines/s", "ratio", "service peak MB", "140 p50 ms",
                "140 p99 ms", "findings", "stored");
    std::printf("|---------------|----------:|----------------:|------------:|---------------:|------:|----------------:|-----------:|-----------:|----------:|----------:|\n");
    for (size_t w = 0; w < workloads.size(); ++w) {
        std::vector<double> service, share, import, ratio, p50, p99;
        // Peak memory is the largest over rounds, not a median, as the header line says.
        double peak = 0;
        for (const RoundResult& r : results[w]) {
            service.push_back(r.serviceLinesPerSecond);
            share.push_back(r.limitShare);
            import.push_back(r.importLinesPerSecond);
            ratio.push_back(r.ratio);
            p50.push_back(r.p50);
            p99.push_back(r.p99);
            peak = std::max(peak, r.peakMiB);
        }
        // Findings and stored records come from the last round only; with the same seed every
        // round writes the same files.
        const RoundResult& last = results[w].back();
        const QString importRate = settings.import ? thousands(median(import)) : QStringLiteral("-");
        const QString importRatio = settings.import ? QString::number(median(ratio), 'f', 2) : QStringLiteral("-");
        std::printf("| %-13s | %9s | %15s | %11.2f | %14s | %5s | %15.0f | %10.2f | %10.2f | %9s | %9s |\n",
                    qPrintable(workloads[w].name),
                    qPrintable(thousands(double(settings.lines) * double(workloads[w].files.size()))),
                    qPrintable(thousands(median(service))), median(share), qPrintable(importRate),
                    qPrintable(importRatio), peak,
                    median(p50), median(p99), qPrintable(thousands(double(last.findings))),
                    qPrintable(thousands(double(last.stored))));
    }
    // Flushes stdout so the table is out even when stdout goes to a pipe or a file.
    std::fflush(stdout);
    return 0;
}
