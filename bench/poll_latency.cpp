// How long a "140" request takes, from connecting until the service has
// closed the connection, for three kinds of client:
//   ending    writes the request and ends its sending side (shutdown), as
//             ovanza-client does;
//   staying   writes the request in one piece and keeps its side open, as
//             a client that never half-closes does;
//   two-piece writes "140|" and the number in two writes, Nagle's
//             algorithm on, and keeps its side open.
// The service answers a request that ends in a number once the client ends
// its stream, or after its quiet time: the second and third kinds pay that
// time on every request. It prints the median and the 99th percentile of
// each kind.
//
// The port 127.0.0.1:1978 is fixed and the service needs a display with a
// notification-area host: run it in a private network namespace on a
// virtual display (bench/README.md).
//
//   poll_latency [SERVICE_BINARY] [REQUESTS]

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "facts/installation.h"
#include "facts/protocol.h"
#include "facts/service_limits.h"

namespace {

enum class Kind { Ending, Staying, TwoPieces };

// A connected socket, or -1.
int connectToService()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(kServicePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Sends "140|<number>" as `kind` does and reads until the service closes;
// the milliseconds it took, or -1 without a reply.
double timedRequest(Kind kind, const QByteArray& number)
{
    QElapsedTimer clock;
    clock.start();
    const int fd = connectToService();
    if (fd < 0)
        return -1;
    const QByteArray request = protocol::numberedRequest(protocol::kProgress, QString::fromLatin1(number)).toLatin1();
    if (kind == Kind::TwoPieces) {
        ::send(fd, request.constData(), 4, MSG_NOSIGNAL);
        ::send(fd, request.constData() + 4, size_t(request.size() - 4), MSG_NOSIGNAL);
    } else {
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    }
    if (kind == Kind::Ending)
        ::shutdown(fd, SHUT_WR);
    QByteArray reply;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        reply.append(buffer, int(n));
    ::close(fd);
    const QString text = QString::fromLatin1(reply);
    const QString progress = protocol::text(protocol::kProgress);
    const bool answered = text.startsWith(protocol::text(protocol::kNotRegistered) + QLatin1Char('|') + progress)
                       || text.startsWith(protocol::text(protocol::kOk) + QLatin1Char('|') + progress);
    return answered ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString binary = arguments.value(1, QStringLiteral(OVANZA_SERVICE_BINARY));
    const int requests = arguments.value(2, QStringLiteral("300")).toInt();

    // An installation whose catalogue is an empty database: the service
    // starts, and "140" takes the same path as for a running validation.
    QTemporaryDir install;
    QDir().mkpath(QFileInfo(databasePathIn(install.path())).absolutePath());
    if (connectToService() >= 0) {
        std::fprintf(stderr, "poll_latency: something already listens on 127.0.0.1:%d\n", kServicePort);
        return 2;
    }
    QProcess service;
    service.setStandardErrorFile(QProcess::nullDevice());
    service.start(binary, {install.path()});
    const QDeadlineTimer up(30000);
    int probe = -1;
    while ((probe = connectToService()) < 0 && !up.hasExpired() && service.state() != QProcess::NotRunning)
        QThread::msleep(50);
    if (probe < 0) {
        std::fprintf(stderr, "poll_latency: %s did not start listening\n", qPrintable(binary));
        return 2;
    }
    ::close(probe);

    const struct {
        Kind kind;
        const char* name;
    } kinds[] = {{Kind::Ending, "ends its sending side"},
                 {Kind::Staying, "keeps its side open"},
                 {Kind::TwoPieces, "two writes, keeps its side open"}};
    std::printf("%s, %d requests of each kind\n", qPrintable(binary), requests);
    std::printf("| client | p50 ms | p99 ms |\n|---|---|---|\n");
    for (const auto& kind : kinds) {
        std::vector<double> times;
        for (int i = 0; i < requests; ++i) {
            const double ms = timedRequest(kind.kind, QByteArray::number(889 + i % 100));
            if (ms < 0) {
                std::fprintf(stderr, "poll_latency: a request got no reply\n");
                return 1;
            }
            times.push_back(ms);
        }
        std::printf("| %s | %.2f | %.2f |\n", kind.name, percentile(times, 0.5), percentile(times, 0.99));
    }
    const int stop = connectToService();
    ::send(stop, protocol::kStop.data(), protocol::kStop.size(), MSG_NOSIGNAL);
    ::shutdown(stop, SHUT_WR);
    char ignored[64];
    while (::recv(stop, ignored, sizeof ignored, 0) > 0) {
    }
    ::close(stop);
    service.waitForFinished(30000);
    return 0;
}
