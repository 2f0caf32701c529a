/*
 * Sends one request to the local validation service per TCP connection and splits its answer.
 * askService connects to localhost on kServicePort, writes the request as Latin-1, half-closes the
 * socket once everything is written, then collects bytes until the service closes the connection
 * or the deadline passes. parseReply splits the collected text on bars. serviceListening only
 * checks that a connection is accepted. The two message helpers give translated texts through a
 * class that exists only as a translation context.
 */
#include "session/service_reply.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>

#include "platform/platform.h"

namespace {

// Has no members of its own; it only gives the messages below a translation context.
class ServiceLink {
    Q_DECLARE_TR_FUNCTIONS(ServiceLink)
};

}  // namespace

ServiceReply parseReply(const QString& text)
{
    ServiceReply reply;
    reply.text = text;
    // "00|140|{...}" gives status "00" and echo "140"; a text with no bar gives the whole text as
    // status, with echo and data empty.
    reply.status = text.section(QLatin1Char('|'), 0, 0);
    reply.echo = text.section(QLatin1Char('|'), 1, 1);
    // Section 2 runs to the end of the text, so bars inside the data stay in it.
    reply.data = text.section(QLatin1Char('|'), 2);
    return reply;
}

ServiceReply askService(const QString& request, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), kServicePort);
    // This 5 s connect wait is separate from timeoutMs; on failure the default reply has reached
    // false.
    if (!socket.waitForConnected(5000))
        return ServiceReply();

    socket.write(request.toLatin1());
    // One deadline covers both writing and reading.
    QDeadlineTimer deadline(timeoutMs);
    // The whole request out, then the half-close: the service takes a
    // request that ends in a number as whole when the sending side ends,
    // instead of waiting for a quiet time.
    while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForBytesWritten(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
    // If the deadline ran out with bytes still unsent, the sending side stays open and the read
    // loop below does not run.
    if (socket.bytesToWrite() == 0)
        shutDownSending(socket.socketDescriptor());
    QByteArray bytes;
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // Waits at most 1 s at a time, so state and deadline are rechecked; 2500 ms left gives a
        // 1000 ms wait.
        const int waitMs = int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000));
        socket.waitForReadyRead(waitMs);
        bytes += socket.readAll();
    }
    // Picks up bytes that arrived together with the close.
    bytes += socket.readAll();
    socket.abort();

    ServiceReply reply = parseReply(QString::fromLatin1(bytes));
    // Set even when nothing came back before the deadline; text is then empty.
    reply.reached = true;
    return reply;
}

bool serviceListening()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), kServicePort);
    const bool open = socket.waitForConnected(1000);
    socket.abort();
    return open;
}

QString serviceNotRunningMessage()
{
    return ServiceLink::tr("the validation service is not running: nothing accepts connections on 127.0.0.1:%1")
        .arg(kServicePort);
}

QString unexpectedReplyText(const QString& reply)
{
    return ServiceLink::tr("unexpected reply \"%1\"").arg(reply);
}
