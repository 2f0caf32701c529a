/*
 * Finds the installation of the service the script started. It reads the recorded process id,
 * confirms that process is still alive, then returns the recorded installation; any failure gives
 * an empty string.
 */
#include "cli/started_service.h"

#include <QFile>

#include "platform/platform.h"

namespace {

// Returns an empty string for an unreadable file. Only the first line is used, trimmed of its line
// end.
QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}

}  // namespace

QString startedServiceInstall(const QProcessEnvironment& environment)
{
    const QString state = serviceScriptStateDir(environment);
    if (state.isEmpty())
        return QString();
    bool number = false;
    // A missing file gives an empty line, which leaves `number` false.
    const qint64 pid = firstLineOf(state + QStringLiteral("/service.pid")).toLongLong(&number);
    // A stale record of a service that has ended names no installation.
    if (!number || processEnded(pid))
        return QString();
    return firstLineOf(state + QStringLiteral("/install"));
}
