// The connection reader over a socket pair: when a request is whole (its
// form, the end of the client's stream, the quiet time), what is kept of an
// over-long one, and the times after which a connection gives up (silence,
// a request that trickles in past its deadline, a client that never takes
// its reply).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "facts/service_limits.h"
#include "service/connection.h"

namespace {

// Runs the event loop until `condition` holds; false after `timeoutMs`.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

class ConnectionReader : public ::testing::Test {
protected:
    void TearDown() override
    {
        connection_.reset();
        if (client_ >= 0)
            ::close(client_);
        client_ = -1;
    }

    void open(const ConnectionTimes& times)
    {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        client_ = ends[0];
        serviceEnd_ = ends[1];
        connection_ = std::make_unique<Connection>(serviceEnd_, nullptr, times);
        ASSERT_TRUE(connection_->ok());
        QObject::connect(connection_.get(), &Connection::requestRead,
                         [this](const QByteArray& request) { requests_.append(request); });
        QObject::connect(connection_.get(), &Connection::closed, [this] { closed_ = true; });
    }

    void send(const QByteArray& bytes)
    {
        ASSERT_EQ(::send(client_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    void endSending() { ::shutdown(client_, SHUT_WR); }
    // Waits until the connection has read everything sent to it.
    bool consumed()
    {
        return runUntil([this] {
            int unread = 0;
            return closed_ || (::ioctl(serviceEnd_, FIONREAD, &unread) == 0 && unread == 0);
        });
    }
    // Everything the client receives until the end of the stream; `reset`
    // tells whether the stream ended in an error instead.
    QByteArray receiveAll(bool& reset)
    {
        QByteArray bytes;
        reset = false;
        runUntil([&] {
            char buffer[4096];
            const ssize_t n = ::recv(client_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                bytes.append(buffer, int(n));
            reset = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
            return n == 0 || reset;
        });
        return bytes;
    }

    int client_ = -1;
    int serviceEnd_ = -1;
    std::unique_ptr<Connection> connection_;
    QList<QByteArray> requests_;
    bool closed_ = false;
};

QByteArray definitionRequest()
{
    const QJsonObject definition{{"codigo", "013000"}, {"path", "/tmp/x.txt"}, {"ncolumnas", 1}};
    return "130|" + QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64();
}

}  // namespace

// The first piece is read before the second is sent; a long quiet time
// leaves only the form and the end of the stream to end the request.
TEST_F(ConnectionReader, ARequestInPiecesIsHandedOverWhole)
{
    const QByteArray definition = definitionRequest();
    struct Case {
        const char* name;
        QList<QByteArray> pieces;
        bool endSending;
        QByteArray request;
    } cases[] = {
        {"a validation number", {"140|1", "2"}, true, "140|12"},
        {"a validation number ended by a bar", {"120|1", "2|"}, false, "120|12|"},
        {"a process number", {"110|20100066603|Sector Privado||Micro empresa|47", "11"}, true,
         "110|20100066603|Sector Privado||Micro empresa|4711"},
        {"a code", {"1", "90|3"}, true, "190|3"},
        {"a carried date's process number", {"195|3|47", "11"}, true, "195|3|4711"},
        {"a definition", {definition.left(20), definition.mid(20)}, false, definition},
        {"a bound definition", {"135|20100066603|Sector Privado||Micro empresa|8", "9|" + definition.mid(4)}, false,
         "135|20100066603|Sector Privado||Micro empresa|89|" + definition.mid(4)},
    };
    ConnectionTimes times;
    times.quietMs = 60000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        requests_.clear();
        closed_ = false;
        open(times);
        for (const QByteArray& piece : c.pieces) {
            ASSERT_TRUE(requests_.isEmpty()) << "handed over early: " << requests_.first().constData();
            send(piece);
            ASSERT_TRUE(consumed());
        }
        if (c.endSending)
            endSending();
        ASSERT_TRUE(runUntil([this] { return !requests_.isEmpty(); }));
        EXPECT_EQ(requests_, QList<QByteArray>{c.request});
    }
}

// A request that is not whole by its form is taken once nothing more has
// come for the quiet time, never earlier.
TEST_F(ConnectionReader, WithoutTheEndOfTheStreamANumberWaitsForTheQuietTime)
{
    ConnectionTimes times;
    times.quietMs = 150;
    open(times);
    QElapsedTimer clock;
    clock.start();
    send("140|12");
    ASSERT_TRUE(runUntil([this] { return !requests_.isEmpty(); }));
    EXPECT_GE(clock.elapsed(), times.quietMs);
    EXPECT_EQ(requests_, QList<QByteArray>{"140|12"});

    connection_->reply("98|140");
    bool reset = true;
    EXPECT_EQ(receiveAll(reset), QByteArray("98|140"));
    EXPECT_FALSE(reset);
}

// Beyond its first bytes a request is read and dropped, so that the reply
// and the close meet no unread bytes, which would reset the connection.
TEST_F(ConnectionReader, AnOverLongRequestKeepsItsFirstBytesAndClosesWithoutReset)
{
    for (const bool ending : {true, false}) {
        SCOPED_TRACE(ending ? "the client ends its stream" : "the client stays");
        TearDown();
        requests_.clear();
        closed_ = false;
        ConnectionTimes times;
        times.quietMs = 50;
        open(times);
        const QByteArray request = "130|" + QByteArray(20000, 'A');
        send(request);
        if (ending)
            endSending();
        ASSERT_TRUE(runUntil([this] { return !requests_.isEmpty(); }));
        EXPECT_EQ(requests_, QList<QByteArray>{request.left(kMaxRequestBytes)});
        connection_->reply("94|130|900");
        bool reset = true;
        EXPECT_EQ(receiveAll(reset), QByteArray("94|130|900"));
        EXPECT_FALSE(reset);
    }
}

// A silent connection, and one whose request trickles in past its deadline
// however short each pause, are closed without a request.
TEST_F(ConnectionReader, SilenceAndATrickleEndWithoutARequest)
{
    ConnectionTimes times;
    times.idleMs = 100;
    times.quietMs = 1000;  // longer than the deadline: only the deadline ends the trickle
    times.requestMs = 300;
    open(times);
    ASSERT_TRUE(runUntil([this] { return closed_; }));
    EXPECT_TRUE(requests_.isEmpty());

    TearDown();
    closed_ = false;
    open(times);
    QElapsedTimer clock;
    clock.start();
    send("140|");
    // A digit every 30 ms: the quiet time never passes.
    while (!closed_ && clock.elapsed() < 3000) {
        send("1");
        runUntil([&] { return closed_; }, 30);
    }
    EXPECT_TRUE(closed_);
    EXPECT_TRUE(requests_.isEmpty()) << requests_.value(0).constData();
    EXPECT_LT(clock.elapsed(), 2000);
}

// A client that never takes its reply is cut off after the write wait.
TEST_F(ConnectionReader, AClientThatDoesNotReadItsReplyIsCutOff)
{
    ConnectionTimes times;
    times.writeWaitMs = 200;
    open(times);
    const int small = 4096;
    ::setsockopt(serviceEnd_, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    send("140|1|");
    ASSERT_TRUE(runUntil([this] { return !requests_.isEmpty(); }));
    QElapsedTimer clock;
    clock.start();
    connection_->reply(QByteArray(4 << 20, 'x'));
    ASSERT_TRUE(runUntil([this] { return closed_; }));
    EXPECT_GE(clock.elapsed(), times.writeWaitMs - 20);
}
