#include "service/protocol.h"

#include <QStringList>

#include "service/commands.h"

namespace {

struct Command {
    const char* code;
    Reply (*handler)(const QStringList& fields);
};

const Command kCommands[] = {
    {"110", setEmployer},    {"120", cancelValidation}, {"130", startValidation}, {"140", reportProgress},
    {"150", reportSummary},  {"160", forgetValidation}, {"170", stopService},     {"180", refuseReserved},
    {"190", reportFailure},
};

}  // namespace

Reply dispatchRequest(const QString& request)
{
    const int visible = request.trimmed().size();
    if (visible == 0)
        return Reply();
    if (visible <= 2)
        return Reply{makeReply(QStringLiteral("96")), {}, false};
    const QStringList fields = request.split(QLatin1Char('|'));
    for (const Command& command : kCommands) {
        if (fields.at(0) == QLatin1String(command.code))
            return command.handler(fields);
    }
    return Reply{makeReply(QStringLiteral("96")), {}, false};
}
