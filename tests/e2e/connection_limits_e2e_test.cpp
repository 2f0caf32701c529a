// The listener under load: many silent connections and bursts of validation
// requests must neither end the service nor hold up the requests of other
// clients or the runs already going, and no request goes unanswered.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <vector>

#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// A file of `lines` lines whose one column is one character too long: every
// line gives exactly one finding.
QString longRunFile(const QString& dir, int lines)
{
    QByteArray content;
    content.reserve(lines * 3);
    for (int i = 0; i < lines; ++i)
        content += "22\n";
    return writeDataFile(dir, QStringLiteral("long.txt"), content);
}

QJsonObject oneColumnDefinition(const QString& path)
{
    return definition(QStringLiteral("013000"), path, QJsonArray{column(QStringLiteral("1"))});
}

QJsonObject progressOf(const QString& reply)
{
    return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
}

int errorRows(TestInstall& install, int processNumber)
{
    QSqlQuery query(install.connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM resumen_error WHERE num_proceso = '%1'").arg(processNumber))
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

}  // namespace

// 600 clients that connect and say nothing, under the common limit of 1,024
// open files, while a validation runs: the service stays up, answers the
// next client at once, closes the silent ones within seconds and stores
// every row of the run.
TEST(ConnectionLimits, SilentConnectionsNeitherEndTheServiceNorHoldUpARun)
{
    constexpr int kSilentClients = 600;
    constexpr int kLines = 1000000;
    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
    service.setOpenFileLimit(1024);
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    service.setEmployer(QString(), QString(), QString(), 921);
    // Another program holds the database's write lock until the silent
    // clients are all there, so the run is still going, whatever its speed.
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    const int number = service.startValidation(oneColumnDefinition(longRunFile(files.path(), kLines)));
    ASSERT_GT(number, 0);

    std::vector<std::unique_ptr<QTcpSocket>> silent;
    // How many of the silent clients are in `state`.
    const auto countIn = [&](QAbstractSocket::SocketState state) {
        return int(std::count_if(silent.begin(), silent.end(), [&](const auto& socket) { return socket->state() == state; }));
    };
    // In batches smaller than a listen queue, each followed by a request
    // that queues behind them: by its reply every silent client of the batch
    // has been accepted, and the service still answers at once.
    constexpr int kBatch = 25;
    while (int(silent.size()) < kSilentClients) {
        for (int i = 0; i < kBatch; ++i) {
            silent.push_back(std::make_unique<QTcpSocket>());
            silent.back()->connectToHost(QStringLiteral("127.0.0.1"), 1978);
        }
        ASSERT_TRUE(waitFor([&] { return countIn(QAbstractSocket::ConnectingState) == 0; }));
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(ask(QStringLiteral("180|x")), QStringLiteral("94|180")) << "after " << silent.size() << " silent clients";
        EXPECT_LT(clock.elapsed(), 5000);
    }
    const QString progress = ask(QStringLiteral("140|%1").arg(number));
    EXPECT_TRUE(progress.startsWith(QStringLiteral("00|140|{"))) << progress.toStdString();
    EXPECT_LT(progressOf(progress).value("avance").toInt(), 100) << "the run should still be going";
    ASSERT_TRUE(holder.commit());

    // The service lets go of clients that send nothing after a few seconds.
    EXPECT_TRUE(waitFor([&] { return countIn(QAbstractSocket::ConnectedState) == 0; }, 15000))
        << countIn(QAbstractSocket::ConnectedState) << " silent connections still open";

    const QJsonObject summary = service.waitUntilFinished(number);
    EXPECT_EQ(summary.value("control").toObject().value("nerrores").toInt(), kLines);
    EXPECT_EQ(errorRows(install, 921), kLines);
    ASSERT_TRUE(service.running()) << service.log().right(2000).toStdString();
    service.stop();
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0);
}

// A running service and a request for a validation of a one-line file
// with one finding, to send many times at once.
class ValidationBurst : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.setOpenFileLimit(1024);  // room for every connection of a burst
        ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
        const QString tiny = writeDataFile(files.path(), QStringLiteral("tiny.txt"), "22\n");
        request = validationRequest(oneColumnDefinition(tiny));
    }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
    QByteArray request;
};

// Validation requests sent back to back, far more than run at once: every
// one is answered with a number of its own, waits for its turn and runs.
TEST_F(ValidationBurst, EveryValidationIsAnsweredNumberedAndRun)
{
    constexpr int kRequests = 300;
    service.setEmployer(QString(), QString(), QString(), 931);
    QSet<int> numbers;
    for (const RawReply& reply : sendAtOnce(QList<QByteArray>(kRequests, request))) {
        const int number = validationNumberOf(reply.text());
        EXPECT_GT(number, 0) << "reply \"" << reply.bytes.constData() << "\"";
        numbers.insert(number);
    }
    ASSERT_EQ(numbers.size(), kRequests);
    EXPECT_EQ(*std::max_element(numbers.cbegin(), numbers.cend()), kRequests);

    for (const int number : numbers) {
        const QJsonObject progress = service.waitUntilFinished(number).value("control").toObject();
        EXPECT_EQ(progress.value("avance").toInt(), 100) << number;
        EXPECT_EQ(progress.value("nerrores").toInt(), 1) << number;
    }
    EXPECT_EQ(errorRows(install, 931), kRequests);
}

// Stopping the service while validations wait for their turn drops them:
// it ends at once, and nothing is stored.
TEST_F(ValidationBurst, StoppingDropsTheWaitingValidations)
{
    constexpr int kRequests = 200;
    service.setEmployer(QString(), QString(), QString(), 932);
    // Another program holds the database: the first run waits for it.
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    int accepted = 0;
    for (const RawReply& reply : sendAtOnce(QList<QByteArray>(kRequests, request)))
        accepted += validationNumberOf(reply.text()) > 0 ? 1 : 0;
    EXPECT_EQ(accepted, kRequests);
    EXPECT_EQ(ask(QStringLiteral("140|%1").arg(kRequests)),
              QStringLiteral("00|140|{\"avance\":0,\"nerrores\":0,\"nregistros\":0}"));

    EXPECT_EQ(ask(QStringLiteral("170")), QStringLiteral("00|170"));
    EXPECT_TRUE(service.waitForExit(10000)) << "the service still runs 10 s after \"170\"";
    EXPECT_EQ(service.exitCode(), 0);
    ASSERT_TRUE(holder.commit());
    EXPECT_EQ(errorRows(install, 932), 0);
}

namespace {

// One client of a burst on a non-blocking socket: it connects, sends its
// request as soon as the connection is up (ending its sending side or not),
// and reads until the service closes.
struct BurstClient {
    enum class State { Connecting, Reading, Done };
    int fd = -1;
    State state = State::Connecting;
    bool endSending = false;
    bool refused = false;  // the connection never came up
    bool reset = false;
    QByteArray reply;
};

void startConnecting(BurstClient& client)
{
    client.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(1978);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (client.fd < 0
        || (::connect(client.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            && errno != EINPROGRESS)) {
        client.refused = true;
        client.state = BurstClient::State::Done;
    }
}

void finish(BurstClient& client)
{
    ::close(client.fd);
    client.state = BurstClient::State::Done;
}

// Moves a client on after poll() said `events` of its socket.
void advance(BurstClient& client, short events, const QByteArray& request)
{
    if (client.state == BurstClient::State::Connecting) {
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(client.fd, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            client.refused = true;
            finish(client);
            return;
        }
        ::send(client.fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        if (client.endSending)
            ::shutdown(client.fd, SHUT_WR);
        client.state = BurstClient::State::Reading;
        return;
    }
    if (!(events & (POLLIN | POLLHUP | POLLERR)))
        return;
    char buffer[512];
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
        client.reply.append(buffer, int(n));
        return;
    }
    client.reset = n < 0 && errno == ECONNRESET;
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    finish(client);
}

// Runs every client until all are done or `timeoutMs` has passed; false then.
bool runBurst(std::vector<BurstClient>& clients, const QByteArray& request, int timeoutMs)
{
    for (BurstClient& client : clients)
        startConnecting(client);
    const QDeadlineTimer deadline(timeoutMs);
    std::vector<pollfd> polled;
    std::vector<BurstClient*> owners;
    for (;;) {
        polled.clear();
        owners.clear();
        for (BurstClient& client : clients) {
            if (client.state == BurstClient::State::Done)
                continue;
            const short events = client.state == BurstClient::State::Connecting ? POLLOUT : POLLIN;
            polled.push_back({client.fd, events, 0});
            owners.push_back(&client);
        }
        if (polled.empty())
            return true;
        if (deadline.hasExpired())
            return false;
        if (::poll(polled.data(), nfds_t(polled.size()), 100) < 0 && errno != EINTR)
            return false;
        for (size_t i = 0; i < polled.size(); ++i) {
            if (polled[i].revents != 0)
                advance(*owners[i], polled[i].revents, request);
        }
    }
}

}  // namespace

// 10,000 clients that connect at once and send "140" right away, half of
// them ending their sending side and half waiting for the quiet time, while
// the service holds at most 1,024 connections: every request that was sent
// is answered; a client may at most be refused at connect by the listen
// queue, never reset or closed without its reply.
TEST(ConnectionLimits, ABurstOfConnectionsIsAnsweredEveryOne)
{
    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    const int number = service.startValidation(oneColumnDefinition(writeDataFile(files.path(), "one.txt", "22\n")));
    ASSERT_GT(number, 0);
    service.waitUntilFinished(number);
    const QByteArray request = "140|" + QByteArray::number(number);
    const QByteArray expected = ask(QString::fromLatin1(request)).toLatin1();
    ASSERT_TRUE(expected.startsWith("00|140|{\"avance\":100")) << expected.constData();

    constexpr int kClients = 10000;
    std::vector<BurstClient> clients(kClients);
    for (int i = 0; i < kClients; ++i)
        clients[i].endSending = i % 2 == 0;
    ASSERT_TRUE(runBurst(clients, request, 90000)) << "the burst did not end within 90 s";

    int answered = 0, refused = 0;
    for (const BurstClient& client : clients) {
        if (client.refused) {
            ++refused;
            continue;
        }
        EXPECT_FALSE(client.reset) << "a client was reset after sending its request";
        if (client.reply == expected)
            ++answered;
    }
    EXPECT_EQ(answered + refused, kClients) << answered << " answered, " << refused << " refused at connect";
    EXPECT_TRUE(service.running());
    service.stop();
    EXPECT_EQ(service.exitCode(), 0);
}
