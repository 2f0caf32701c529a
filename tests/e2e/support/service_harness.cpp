/*
 * Drives the service under test from outside. ServiceUnderTest launches the binary, optionally in
 * its own mount namespace, with a capped open-file limit, or with standard error on a small pipe
 * nobody reads. It waits until the service really answers and later stops it with "170" or by
 * killing it. Requests go over loopback TCP to kServicePort, through QTcpSocket or plain sockets
 * that send in timed pieces or all at once. Every wait processes events so the service's standard
 * error keeps being read. BareDisplay and closeMessageBox give a private X display and dismiss
 * dialogs on it with xdotool.
 */
#include "support/service_harness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QThread>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "facts/service_limits.h"

namespace {


QProcessEnvironment environmentFor(const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty display keeps whatever DISPLAY the test itself runs with; the platform is xcb
    // either way.
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The service's lines for a person are read in English here.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // LC_ALL and LC_MESSAGES would override LANG, so they are removed.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    return env;
}

QString runTool(const QString& program, const QStringList& arguments, const QString& display)
{
    QProcess tool;
    tool.setProcessEnvironment(environmentFor(display));
    tool.start(program, arguments);
    // The wait stops at ten seconds, and the result is only what the tool printed by then.
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

}  // namespace

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The condition is checked before the deadline, so one already true returns at once even
        // with a zero timeout.
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(20);
    }
}

Reply sendRequest(const QByteArray& request, int timeoutMs)
{
    Reply reply;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), kServicePort);
    // A refused connection leaves connected false and bytes empty, which stop() tells apart from
    // an empty answer.
    if (!socket.waitForConnected(5000))
        return reply;
    reply.connected = true;
    if (!request.isEmpty()) {
        socket.write(request);
        socket.waitForBytesWritten(5000);
    }
    // The request ends with the stream, so that the service need not wait
    // to see whether a number goes on.
    ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
    QDeadlineTimer deadline(timeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // The wait is kept between 1 and 1000 ms: a remaining time of 0, or -1 for no deadline,
        // would otherwise mean no wait or an endless one.
        socket.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(deadline.remainingTime(), 1000))));
        reply.bytes += socket.readAll();
    }
    // A last read takes what arrived together with the close, after the state has left
    // ConnectedState.
    reply.bytes += socket.readAll();
    return reply;
}

namespace {

// A plain socket connected to the service with TCP_NODELAY; -1 when it
// cannot connect.
int connectPlain()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(kServicePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL keeps a connection the service has closed from raising SIGPIPE in the test;
        // the error ends the loop and the rest is not sent.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

// Reads until the service closes the connection, then closes it. Events
// are processed meanwhile, so that the service's log keeps being read and
// never fills its pipe.
void readUntilClosed(int fd, RawReply& reply, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd readable = {fd, POLLIN, 0};
        // Each poll waits at most 20 ms so events are processed often. With no deadline,
        // remainingTime() is -1, the wait is 0, and the loop keeps processing events until data or
        // a close comes.
        const qint64 wait = qMin<qint64>(qMax<qint64>(0, deadline.remainingTime()), 20);
        const int ready = ::poll(&readable, 1, int(wait));
        if (ready == 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            continue;
        }
        // A poll that times out after the deadline, or fails, ends the read as timed out.
        if (ready <= 0) {
            reply.timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            reply.bytes.append(buffer, n);
            continue;
        }
        // recv gives 0 when the service closes its side, which is not a reset; only -1 with
        // ECONNRESET is.
        reply.reset = n < 0 && errno == ECONNRESET;
        break;
    }
    ::close(fd);
}

}  // namespace

RawReply sendPieces(const QList<QByteArray>& pieces, int pauseMs, bool endSending, int timeoutMs)
{
    RawReply reply;
    const int fd = connectPlain();
    if (fd < 0)
        return reply;
    reply.connected = true;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            QThread::msleep(pauseMs);  // the pause between two segments is what is being sent
        sendAll(fd, pieces[i]);
    }
    // With endSending false the connection stays open for writing, so only the service's own close
    // or the timeout ends the read.
    if (endSending)
        ::shutdown(fd, SHUT_WR);
    readUntilClosed(fd, reply, QDeadlineTimer(timeoutMs));
    return reply;
}

QList<RawReply> sendAtOnce(const QList<QByteArray>& requests, int timeoutMs)
{
    QList<RawReply> replies(requests.size());
    QList<int> sockets;
    for (const QByteArray& request : requests) {
        // All connections are made and written before any is read, so the service holds them at
        // the same time.
        sockets.append(connectPlain());
        if (sockets.last() >= 0)
            sendAll(sockets.last(), request);
    }
    // One deadline is shared by all reads, so a slow first reply leaves less time for the later
    // ones.
    const QDeadlineTimer deadline(timeoutMs);
    for (qsizetype i = 0; i < sockets.size(); ++i) {
        replies[i].connected = sockets[i] >= 0;
        if (replies[i].connected)
            readUntilClosed(sockets[i], replies[i], deadline);
    }
    return replies;
}

QString ask(const QString& request)
{
    return sendRequest(request.toLatin1()).text();
}

bool portOpen()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), kServicePort);
    const bool open = socket.waitForConnected(500);
    socket.abort();
    return open;
}

int validationNumberOf(const QString& reply)
{
    const QStringList fields = reply.split(QLatin1Char('|'));
    // Only a reply of exactly three fields "00|130|N" counts, e.g. "00|130|7" gives 7; a
    // non-numeric N gives 0 and anything else -1.
    if (fields.size() != 3 || fields.at(0) != QLatin1String("00") || fields.at(1) != QLatin1String("130"))
        return -1;
    return fields.at(2).toInt();
}

QByteArray validationRequest(const QJsonObject& definition)
{
    return QByteArrayLiteral("130|") + definitionText(definition);
}

ServiceUnderTest::~ServiceUnderTest()
{
    if (running())
        stop();
    // The pipe ends outlive each launch, so they are closed here even when the process has already
    // ended.
    for (int fd : {pipeRead_, pipeWrite_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

QString ServiceUnderTest::insideView(const QString& path) const
{
    // The path as the service sees it through its root in /proc, which differs from the test's
    // view inside a separate mount namespace.
    return QStringLiteral("/proc/%1/root").arg(pid()) + path;
}

QByteArray ServiceUnderTest::readUnreadPipe()
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        // The read end is non-blocking, so the loop ends when the pipe is empty (-1) or when no
        // writer is left (0).
        const ssize_t got = pipeRead_ < 0 ? -1 : ::read(pipeRead_, buffer, sizeof buffer);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, int(got));
    }
}

bool mountNamespaceAvailable()
{
    QTemporaryDir dir;
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\" && touch \"$0/x\""), dir.path()});
    // Succeeds only when the mount works and the file written into it does not show in the folder
    // outside, so the mount stayed in the new namespace.
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0
        && !QFile::exists(dir.filePath(QStringLiteral("x")));
}

void ServiceUnderTest::launch(const QStringList& arguments, const QString& display)
{
    QProcessEnvironment env = environmentFor(display);
    env.insert(QStringLiteral("TMPDIR"), tempDir_.path());
    env.insert(extraEnvironment_);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    int pipeWrite = -1;
    // The pipe is made once and kept for later launches. O_CLOEXEC keeps it out of other children,
    // and the dup2 below gives the service its own copy as standard error.
    if (unreadPipe_ && pipeRead_ < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            pipeRead_ = ends[0];
            pipeWrite_ = ends[1];
            ::fcntl(pipeRead_, F_SETFL, O_NONBLOCK);  // for readUnreadPipe() only
            ::fcntl(pipeWrite_, F_SETPIPE_SZ, 4096);   // fills after a few lines
        }
    }
    pipeWrite = pipeWrite_;
    const rlim_t limit = rlim_t(openFileLimit_);
    // The modifier runs in the child between fork and exec, so the limit and the redirection apply
    // to the service only; it takes copies of both values.
    process_.setChildProcessModifier([limit, pipeWrite] {
        if (limit > 0) {
            // Soft and hard limits are both set, so the service cannot raise its limit back.
            const struct rlimit both = {limit, limit};
            ::setrlimit(RLIMIT_NOFILE, &both);
        }
        if (pipeWrite >= 0)
            ::dup2(pipeWrite, STDERR_FILENO);
    });
    if (mountSetup_.isEmpty()) {
        process_.start(QStringLiteral(OVANZA_SERVICE_BINARY), arguments);
    } else {
        // unshare and the shell exec the service, so the process id stays.
        process_.start(QStringLiteral("unshare"), QStringList{QStringLiteral("-rm"), QStringLiteral("sh"),
                                                              QStringLiteral("-c"),
                                                              mountSetup_ + QStringLiteral(" && exec \"$0\" \"$@\""),
                                                              QStringLiteral(OVANZA_SERVICE_BINARY)}
                                                      + arguments);
    }
    process_.waitForStarted(10000);
}

bool ServiceUnderTest::start(const QString& installDir)
{
    // A service left by an earlier test must be gone before this one binds;
    // never talk to another program's listener by mistake.
    if (!waitFor([] { return !portOpen(); }, 30000))
        return false;
    launch({installDir});
    // It answers, or says on standard error why it will not, or ends. An
    // open port alone is not enough: at start-up the service briefly
    // listens to see whether the port is free, and a connection made then
    // is reset when that probe closes.
    bool up = false;
    waitFor(
        [&] {
            // The wait ends early when the process has ended or printed its refusal prefix, and up
            // stays false then.
            if (!running() || saidItWillNotServe())
                return true;
            // The service must actually reply to "140|0"; a connection accepted by the start-up
            // probe listener would be reset without a reply.
            up = portOpen() && !sendRequest("140|0", 5000).bytes.isEmpty();
            return up;
        },
        30000);
    // listened_ later decides whether stop() may ask the service to end.
    listened_ = up && running();
    return listened_;
}

bool ServiceUnderTest::holdsOpen(const QString& path) const
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid()));
    // Each entry is a link to an open file, compared with the canonical path so a path through a
    // symlink still matches. QDir::System also lists links to things other than regular files.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() == target)
            return true;
    }
    return false;
}

bool ServiceUnderTest::saidItWillNotServe()
{
    const QString prefix = QStringLiteral("OvanzaAccelerator: ");
    const QString text = log();
    // The prefix counts only at the start of a line.
    return text.startsWith(prefix) || text.contains(QLatin1Char('\n') + prefix);
}

void ServiceUnderTest::stop()
{
    if (!running())
        return;
    // A service that never listened cannot be asked; one that does not end
    // after "170" is killed.
    if (!listened_ || !sendRequest("170", 5000).connected || !waitForExit(60000)) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

bool ServiceUnderTest::waitForExit(int timeoutMs)
{
    if (!running())
        return true;
    return process_.waitForFinished(timeoutMs);
}

bool ServiceUnderTest::running() const
{
    return process_.state() != QProcess::NotRunning;
}

QString ServiceUnderTest::log()
{
    // Error output read now is appended to what was read before, so the log keeps everything
    // across calls.
    log_ += process_.readAllStandardError();
    return QString::fromLocal8Bit(log_);
}

int ServiceUnderTest::startValidation(const QJsonObject& definition, QString* reply)
{
    const QString text = sendRequest(validationRequest(definition)).text();
    if (reply)
        *reply = text;
    return validationNumberOf(text);
}

QJsonObject ServiceUnderTest::waitUntilFinished(int number, int timeoutMs)
{
    const QString progressRequest = QStringLiteral("140|") + QString::number(number);
    // The run counts as done when "avance" in the JSON of the 140 reply reaches 100; a short reply
    // means try again. The 150 summary is fetched whether or not that happened in time.
    waitFor(
        [&] {
            const QStringList fields = ask(progressRequest).split(QLatin1Char('|'));
            if (fields.size() < 3)
                return false;
            return QJsonDocument::fromJson(fields.at(2).toLatin1()).object().value("avance").toInt() == 100;
        },
        timeoutMs);
    const QStringList fields = ask(QStringLiteral("150|") + QString::number(number)).split(QLatin1Char('|'));
    // value(2) gives an empty string for a short reply, and the result is then an empty object.
    return QJsonDocument::fromJson(fields.value(2).toLatin1()).object();
}

QJsonObject ServiceUnderTest::setEmployer(const QString& ruc, const QString& sector, const QString& size,
                                          int processNumber)
{
    // The first arg fills %1 to %3 and the second fills %4, e.g. "110|20100066603|Sector
    // Privado||Micro empresa|4501".
    const QString reply = ask(QStringLiteral("110|%1|%2||%3|%4").arg(ruc, sector, size).arg(processNumber));
    return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
}

BareDisplay::BareDisplay()
{
    // Display numbers 190 to 199 are tried in turn, skipping any whose socket or lock file exists.
    // The first Xvfb that starts and creates its socket within ten seconds ends the loop.
    for (int number = 190; number < 200 && !ok_; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        name_ = QStringLiteral(":%1").arg(number);
        xvfb_.start(QStringLiteral("Xvfb"), {name_, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        ok_ = xvfb_.waitForStarted(5000)
           && waitFor([&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); }, 10000);
    }
}

BareDisplay::~BareDisplay()
{
    xvfb_.terminate();
    xvfb_.waitForFinished(5000);
}

bool closeMessageBox(const QString& title, const QString& display, int timeoutMs)
{
    QString window;
    // Anchored so that xdotool's name search, which takes a pattern, matches only a whole window
    // name.
    const QString pattern = QLatin1Char('^') + title + QLatin1Char('$');
    if (!waitFor(
            [&] {
                window = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), pattern},
                                 display)
                             .section(QLatin1Char('\n'), 0, 0);
                return !window.isEmpty();
            },
            timeoutMs))
        return false;
    // The focus is waited for before Return is pressed, so the key reaches the message box.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, display);
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}, display);
    return true;
}
