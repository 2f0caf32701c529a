/*
 * Builds the pipe-joined reply text. For example (" 00 ", "", "x") gives "00", as the empty second
 * field drops the third.
 */
#include "service/reply.h"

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
