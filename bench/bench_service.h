#pragma once
// What the benchmarks that start the real service share: failing with a
// message, the service's process on a fresh demo installation, and a
// process's figures from /proc.

#include <QByteArray>
#include <QProcess>
#include <QString>

// Prints "<program>: message" on standard error and exits with status 2.
[[noreturn]] void fail(const QString& message);
// Prints `message` on standard error.
void note(const QString& message);

// Creates the installation's database in `installDir` from the demo schema
// and catalogue of `demoDir` (with the sqlite3 shell); its path.
QString makeDemoInstall(const QString& installDir, const QString& demoDir);

// A field of /proc/<pid>/status ("VmHWM", "Cpus_allowed_list"), without its unit.
QByteArray processStatus(qint64 pid, const QByteArray& field);

// The service binary started on `installDir` until the object goes ("170").
class Service {
public:
    Service(const QString& binary, const QString& installDir, const QString& workDir, bool pinTwoCores,
            const QString& logPath);
    ~Service();
    // taskset replaces itself with the service, so this is the service's pid.
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }

private:
    QProcess process_;
};
