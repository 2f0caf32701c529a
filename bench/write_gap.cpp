// How far apart a client's two small writes of one request arrive on the
// loopback when Nagle's algorithm is on (no TCP_NODELAY): the second write
// waits until the first is acknowledged, and the receiver may delay that
// acknowledgement. The service's quiet time must cover this gap, or a
// request written in two pieces would be taken without its end.
//
// Two cases, each on fresh connections to a listener of its own (not the
// service; any free port on 127.0.0.1):
//   fresh       the request is the first thing on the connection, as with
//               the service's one request per connection;
//   after a reply   one byte goes each way first, which puts the receiver
//               into its delayed-acknowledgement mode (the worst case).
//
//   write_gap [CONNECTIONS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The client: per connection, optionally one byte each way, then "140|8"
// and "89" in two writes; then it waits for the listener to close.
void client(quint16 port, int connections, bool exchangeFirst)
{
    const sockaddr_in address = loopback(port);
    for (int i = 0; i < connections; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        char byte = 'x';
        if (exchangeFirst) {
            ::send(fd, &byte, 1, 0);
            ::recv(fd, &byte, 1, 0);
        }
        ::send(fd, "140|8", 5, 0);
        ::send(fd, "89", 2, 0);
        while (::recv(fd, &byte, 1, 0) > 0) {
        }
        ::close(fd);
    }
}

// Milliseconds between the first and the last byte of each request.
std::vector<double> gaps(int connections, bool exchangeFirst)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    std::thread sender(client, ntohs(address.sin_port), connections, exchangeFirst);
    std::vector<double> result;
    for (int i = 0; i < connections; ++i) {
        const int fd = ::accept(listener, nullptr, nullptr);
        char buffer[16];
        if (exchangeFirst) {
            ::recv(fd, buffer, 1, 0);
            ::send(fd, buffer, 1, 0);
        }
        QElapsedTimer clock;
        int got = 0;
        while (got < 7) {
            const ssize_t n = ::recv(fd, buffer + got, size_t(int(sizeof buffer) - got), 0);
            if (n <= 0)
                break;
            if (got == 0)
                clock.start();
            got += int(n);
        }
        result.push_back(double(clock.nsecsElapsed()) / 1e6);
        ::close(fd);
    }
    sender.join();
    ::close(listener);
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int connections = QCoreApplication::arguments().value(1, QStringLiteral("1000")).toInt();
    std::printf("%d connections each\n| case | p50 ms | p99 ms | max ms |\n|---|---|---|---|\n", connections);
    for (const bool exchangeFirst : {false, true}) {
        const std::vector<double> values = gaps(connections, exchangeFirst);
        if (values.empty())
            return 2;
        std::printf("| %s | %.3f | %.3f | %.3f |\n", exchangeFirst ? "after a reply" : "fresh",
                    values[values.size() / 2], values[values.size() * 99 / 100], values.back());
    }
    return 0;
}
