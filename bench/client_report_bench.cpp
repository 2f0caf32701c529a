// ovanza-client on a file whose every line has a finding: how long the
// client takes after the service's run has ended (reading the rows, the
// report, the exports, removing the rows) against the service's run, and
// the client's peak memory.
//
// It writes a file of 013000 lines each with a too-short account number,
// starts the service binary on a fresh demo installation, and runs
//   ovanza-client validate FILE --structure 013000 --json --csv --html
// with standard output on a pipe, where the client prints a progress line
// whenever the percentage changes. The service's run is the time from the
// client's "Validating" line to its "progress 100%" line; the client's own
// time is from that line to its exit. Peak memory is the client's VmHWM,
// read every 20 ms while it runs.
//
// The service needs an X display with a notification-area host, and the
// port 127.0.0.1:1978 is fixed: run it on a private network namespace and
// display (see bench/README.md).
//
//   client_report_bench [--lines N] [--keep]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "bench_service.h"

namespace {

// A 013000 line whose account number (column 5) is too short: one finding.
QByteArray faultyLine(qint64 i)
{
    return "01|" + QByteArray::number(10000000 + i) + "|604|011|12345|\n";
}

void writeFile(const QString& path, qint64 lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1").arg(path));
    QByteArray buffer;
    for (qint64 i = 0; i < lines; ++i) {
        buffer += faultyLine(i);
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
}

struct Timing {
    double serviceSeconds = 0;  // "Validating" to "progress 100%"
    double clientSeconds = 0;   // "progress 100%" to the exit
    double peakMiB = 0;
    int exitCode = -1;
    QByteArray out;
};

// Runs the client and watches its standard output and memory.
Timing runClient(const QString& binary, const QStringList& arguments)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.start(binary, arguments);
    if (!client.waitForStarted(10000))
        fail(QStringLiteral("cannot start %1").arg(binary));
    const qint64 pid = client.processId();
    QElapsedTimer clock;
    clock.start();
    Timing timing;
    qint64 validatingNs = -1;
    qint64 doneNs = -1;
    while (client.state() != QProcess::NotRunning) {
        client.waitForReadyRead(20);
        timing.out += client.readAllStandardOutput();
        if (validatingNs < 0 && timing.out.contains("Validating "))
            validatingNs = clock.nsecsElapsed();
        if (doneNs < 0 && timing.out.contains("progress 100%"))
            doneNs = clock.nsecsElapsed();
        const double hwm = processStatus(pid, "VmHWM").toDouble() / 1024.0;
        timing.peakMiB = std::max(timing.peakMiB, hwm);
    }
    client.waitForFinished(-1);
    const qint64 endNs = clock.nsecsElapsed();
    timing.out += client.readAllStandardOutput();
    timing.exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    if (validatingNs < 0 || doneNs < 0)
        fail(QStringLiteral("the client printed no start or end of the run:\n%1\n%2")
                 .arg(QString::fromLocal8Bit(timing.out.right(2000)), QString::fromLocal8Bit(client.readAllStandardError())));
    timing.serviceSeconds = double(doneNs - validatingNs) / 1e9;
    timing.clientSeconds = double(endNs - doneNs) / 1e9;
    return timing;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ovanza-client's own time and memory on a file of findings"));
    parser.addHelpOption();
    const QCommandLineOption linesOption(QStringLiteral("lines"), QStringLiteral("lines of the file (1000000)"),
                                         QStringLiteral("N"), QStringLiteral("1000000"));
    const QCommandLineOption keepOption(QStringLiteral("keep"), QStringLiteral("keep the temporary folder"));
    parser.addOptions({linesOption, keepOption});
    parser.process(app);
    const qint64 lines = parser.value(linesOption).toLongLong();

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/client-report-XXXXXX"));
    dir.setAutoRemove(!parser.isSet(keepOption));
    const QString installDir = dir.filePath(QStringLiteral("install"));
    makeDemoInstall(installDir, QStringLiteral(OVANZA_DEMO_DIR));
    const QString data = dir.filePath(QStringLiteral("faulty.txt"));
    writeFile(data, lines);

    Timing timing;
    {
        Service service(QStringLiteral(OVANZA_SERVICE_BINARY), installDir, dir.path(), false,
                        dir.filePath(QStringLiteral("service.log")));
        timing = runClient(QStringLiteral(OVANZA_CLIENT_BINARY),
                           {QStringLiteral("validate"), data, QStringLiteral("--structure"), QStringLiteral("013000"),
                            QStringLiteral("--install"), installDir, QStringLiteral("--demo"),
                            QStringLiteral(OVANZA_DEMO_DIR), QStringLiteral("--json"), dir.filePath("f.json"),
                            QStringLiteral("--csv"), dir.filePath("f.csv"), QStringLiteral("--html"),
                            dir.filePath("f.html")});
    }
    if (timing.exitCode != 1)
        fail(QStringLiteral("the client ended with %1, not 1 (findings)").arg(timing.exitCode));
    const qint64 csvLines = [&] {
        QFile csv(dir.filePath("f.csv"));
        qint64 count = 0;
        if (csv.open(QIODevice::ReadOnly))
            while (!csv.atEnd())
                count += csv.readLine().isEmpty() ? 0 : 1;
        return count - 1;
    }();
    if (csvLines != lines)
        fail(QStringLiteral("the CSV holds %1 findings, not %2").arg(csvLines).arg(lines));
    std::printf("| lines | service run s | client's own s | ratio | client peak MiB | json MB | csv MB | html MB |\n"
                "|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| %lld | %.2f | %.2f | %.1f | %.0f | %.0f | %.0f | %.1f |\n", qlonglong(lines), timing.serviceSeconds,
                timing.clientSeconds, timing.clientSeconds / timing.serviceSeconds, timing.peakMiB,
                double(QFileInfo(dir.filePath("f.json")).size()) / 1e6,
                double(QFileInfo(dir.filePath("f.csv")).size()) / 1e6,
                double(QFileInfo(dir.filePath("f.html")).size()) / 1e6);
    return 0;
}
