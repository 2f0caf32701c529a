#include "service/protocol.h"

#include "service/commands.h"

const QString kNoReturn = QStringLiteral("NO-RETURN");

namespace {

using Handler = QString (*)(const QStringList& fields, QTcpSocket* socket);

QString handle110(const QStringList& fields, QTcpSocket*) { return txn110(fields); }
QString handle120(const QStringList& fields, QTcpSocket*) { return txn120(fields); }
QString handle140(const QStringList& fields, QTcpSocket*) { return txn140(fields); }
QString handle150(const QStringList& fields, QTcpSocket*) { return txn150(fields); }
QString handle160(const QStringList& fields, QTcpSocket*) { return txn160(fields); }
QString handle170(const QStringList& fields, QTcpSocket*) { return txn170(fields); }
QString handle180(const QStringList& fields, QTcpSocket*) { return txn180(fields); }

struct Command {
    const char* code;
    Handler handler;
};

const Command kCommands[] = {
    {"110", handle110}, {"120", handle120}, {"130", txn130}, {"140", handle140},
    {"150", handle150}, {"160", handle160}, {"170", handle170}, {"180", handle180},
};

}  // namespace

QString dispatchRequest(const QString& request, QTcpSocket* socket)
{
    const int visible = request.trimmed().size();
    if (visible == 0)
        return kNoReturn;
    if (visible <= 2)
        return makeReply(QStringLiteral("96"));
    const QStringList fields = request.split(QLatin1Char('|'));
    for (const Command& command : kCommands) {
        if (fields.at(0) == QLatin1String(command.code))
            return command.handler(fields, socket);
    }
    return makeReply(QStringLiteral("96"));
}

QString makeReply(const QString& status, const QString& second, const QString& third)
{
    QString reply = status.trimmed();
    if (!second.isEmpty()) {
        reply += QLatin1Char('|') + second.trimmed();
        if (!third.isEmpty())
            reply += QLatin1Char('|') + third.trimmed();
    }
    return reply;
}
