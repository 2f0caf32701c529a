// Throughput of whole validations in process (decode, every line checked,
// rows written in one transaction, commit), with one check thread and with
// several.
//
//   build/bench/validation_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "catalogue/catalogue.h"
#include "engine/run_control.h"
#include "engine/validator.h"
#include "facts/installation.h"

namespace {

QString readSource(const QString& relative)
{
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/") + relative);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void runScript(QSqlDatabase& db, const QString& sql)
{
    for (const QString& statement : sql.split(QLatin1Char(';'))) {
        QString text;
        for (const QString& line : statement.split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                text += line + QLatin1Char('\n');
        if (!text.trimmed().isEmpty())
            QSqlQuery(db).exec(text);
    }
}

// A catalogue database built from the demo schema and seed, loaded into the process.
class BenchInstall {
public:
    BenchInstall()
    {
        QDir().mkpath(QFileInfo(dbPath()).absolutePath());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-setup"));
            db.setDatabaseName(dbPath());
            db.open();
            runScript(db, readSource(QStringLiteral("demo/schema.sql")));
            runScript(db, readSource(QStringLiteral("demo/catalogue.sql")));
            setServiceCatalogue(loadCatalogue(db));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-setup"));
    }
    QString dbPath() const { return databasePathIn(dir_.path()); }
    QString dir() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A run that nobody stops.
class FreeRun : public RunControl {
public:
    ProcessStatus start() override { return ProcessStatus(); }
    bool stopRequested() override { return false; }
    bool publishUnlessStopped(const ProcessStatus&) override { return true; }
    void finish(const ProcessStatus&) override {}
    void discard() override {}
    void fail(const RunFailure&) override {}
};

// Validates `text` once per iteration with `threads` check threads.
void validate(benchmark::State& state, const QString& text, const QString& dbPath, int lines)
{
    qputenv("OVANZA_CHECK_THREADS", QByteArray::number(state.range(1)));
    int number = 0;
    for (auto _ : state) {
        Validator validator(text);
        ++number;
        EmployerValues employer;
        employer.processNumber = number;
        if (!validator.init(employer, serviceCatalogue())) {
            state.SkipWithError("set-up failed");
            break;
        }
        FreeRun control;
        validator.run(control, dbPath);
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines) * state.iterations(), benchmark::Counter::kIsRate);
}

QJsonObject column(const char* lo, bool required, bool key, const char* pattern = "", const char* group = "",
                   const char* rule = "")
{
    return QJsonObject{{"lo", lo}, {"cv", ""}, {"ob", required}, {"ie", key}, {"ac", false}, {"co", false},
                       {"pt", pattern}, {"pr", group}, {"fu", rule}};
}

// Eight columns: an identity, a date with its rule, a code of a group, text.
QString writeFile(const QString& dir, int lines, bool faulty)
{
    const QString path = dir + (faulty ? QStringLiteral("/faulty.txt") : QStringLiteral("/clean.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray buffer;
    for (int i = 0; i < lines; ++i) {
        buffer += faulty ? "0X|" : "01|";
        buffer += QByteArray::number(10000000 + i);
        buffer += "|604|15/03/1985|1|GARCIA PEREZ|JUAN CARLOS|AV LOS OLIVOS 123|\n";
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    return path;
}

QString request(const QString& path)
{
    const QJsonArray columns{column("2", true, true, "1"),   column("&15", true, true),
                             column("3", false, true, "1"),  column("10", true, false, "3", "", "fcFecha"),
                             column("1", false, false, "", "D01"), column("&40", true, false, "5"),
                             column("&40", true, false, "5"), column("&60", false, false)};
    const QJsonObject definition{{"codigo", "013000"}, {"path", path},        {"funcion", ""},
                                 {"ncolumnas", columns.size()}, {"descripcion", "bench"}, {"columnas", columns}};
    return QString::fromLatin1(QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64());
}

void validateFile(benchmark::State& state, bool faulty)
{
    BenchInstall install;
    const int lines = int(state.range(0));
    const QString path = writeFile(install.dir(), lines, faulty);
    validate(state, request(path), install.dbPath(), lines);
}

// A field that makes a line faulty with exactly one finding.
struct Fault {
    int column = 0;  // 1-based; 0: no faulty line
    const char* value = "";
};

// A structure's demo definition over its demo sample's first `goodLines`
// lines (which have no finding), repeated with fresh document numbers:
// every record is stored, but on every fifth line when `fault` names a
// column (20 % faulty lines, one finding each).
void validateDemoStructure(benchmark::State& state, const char* code, int goodLines, Fault fault = Fault())
{
    BenchInstall install;
    const int lines = int(state.range(0));
    QFile sample(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/%1.txt").arg(QLatin1String(code)));
    sample.open(QIODevice::ReadOnly);
    const QList<QByteArray> good = sample.readAll().split('\n').mid(0, goodLines);
    const QString path = install.dir() + QStringLiteral("/%1.txt").arg(QLatin1String(code));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < lines; ++i) {
        QList<QByteArray> fields = good.at(i % goodLines).split('|');
        fields[1] = QByteArray::number(10000000 + i);
        if (fault.column > 0 && i % 5 == 4)
            fields[fault.column - 1] = fault.value;
        file.write(fields.join('|') + '\n');
    }
    file.close();
    QFile definitionFile(QStringLiteral(OVANZA_SOURCE_DIR "/demo/definitions/%1.json").arg(QLatin1String(code)));
    definitionFile.open(QIODevice::ReadOnly);
    QJsonObject definition = QJsonDocument::fromJson(definitionFile.readAll()).object();
    definition.insert(QStringLiteral("path"), path);
    const QString text = QString::fromLatin1(QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64());
    validate(state, text, install.dbPath(), lines);
}

// Personal data (010400): 41 columns and its structure rule.
void BM_ValidatePersonalData(benchmark::State& state)
{
    validateDemoStructure(state, "010400", 2);
}
// Personnel placed by other companies (011000): five columns.
void BM_ValidatePlacedPersonnel(benchmark::State& state)
{
    validateDemoStructure(state, "011000", 3);
}
// The same with 20 % faulty lines, as bench/service_vs_import makes them: a
// pension code outside its group (011000), a birth date that does not exist
// (010400). With 2 check threads, an office PC's two cores; the instruction
// counts per line of these two (callgrind, two sizes) are the engine's cost.
void BM_ValidateFaultyPlacedPersonnel(benchmark::State& state)
{
    validateDemoStructure(state, "011000", 3, Fault{5, "7"});
}
void BM_ValidateFaultyPersonalData(benchmark::State& state)
{
    validateDemoStructure(state, "010400", 2, Fault{4, "31/02/1990"});
}
// The other structures' rules, each on its demo lines with 20 % faulty lines
// (one field out of its list) on two check threads: 010500 (labour data, 23
// columns, nine or ten catalogue groups and the sector's code lists; a yes/no
// code outside group D03), 010600 (pensioners; a pensioner type that does
// not exist), 010900 (trainees; a medical insurance outside group D06) and
// 013100 (union affiliations; an organisation outside group OS1).
void BM_ValidateFaultyStructure(benchmark::State& state, const char* code, int goodLines, Fault fault)
{
    validateDemoStructure(state, code, goodLines, fault);
}
BENCHMARK(BM_ValidateFaultyPlacedPersonnel)->Args({20000, 2})->Args({100000, 2})->Args({1000000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ValidateFaultyPersonalData)->Args({20000, 2})->Args({100000, 2})->Args({1000000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ValidateFaultyStructure, 010500, "010500", 3, Fault{11, "7"})->Args({20000, 2})->Args({100000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ValidateFaultyStructure, 010600, "010600", 2, Fault{4, "27"})->Args({20000, 2})->Args({100000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ValidateFaultyStructure, 010900, "010900", 1, Fault{5, "7"})->Args({20000, 2})->Args({100000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ValidateFaultyStructure, 013100, "013100", 1, Fault{5, "20199999"})->Args({20000, 2})->Args({100000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ValidatePlacedPersonnel)->Args({1000000, 1})->Args({1000000, 4})->Args({1000000, 7})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ValidatePersonalData)->Args({100000, 1})->Args({100000, 4})->Args({100000, 7})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ValidateCleanFile(benchmark::State& state) { validateFile(state, false); }
void BM_ValidateFaultyFile(benchmark::State& state) { validateFile(state, true); }
BENCHMARK(BM_ValidateCleanFile)->Args({200000, 1})->Args({200000, 4})->Args({200000, 7})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ValidateFaultyFile)->Args({200000, 1})->Args({200000, 4})->Args({200000, 7})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
