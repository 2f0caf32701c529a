// The listener under load: many silent connections and more validation
// requests than the service runs at once must neither end the service nor
// hold up the requests of other clients or the runs already going.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// Validations the service sets up or runs at once (kMaxValidations in
// service/commands.h; that header's Reply would clash with the harness's).
constexpr int kMaxValidations = 16;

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

// Validations beyond the number the service runs at once are closed without
// a reply and take no number; once runs end, new ones are taken again.
TEST(ConnectionLimits, ValidationsBeyondTheCapAreClosedWithoutANumber)
{
    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
    ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString();
    const QString longFile = longRunFile(files.path(), 2000000);
    const QString shortFile = writeDataFile(files.path(), QStringLiteral("short.txt"), "22\n");

    // The first run holds the database; the others wait for their turn,
    // each holding its place.
    QList<int> numbers;
    for (int i = 0; i < kMaxValidations; ++i) {
        const int number = service.startValidation(oneColumnDefinition(i == 0 ? longFile : shortFile));
        ASSERT_EQ(number, i + 1);
        numbers.append(number);
    }
    QElapsedTimer clock;
    clock.start();
    const Reply refused = sendRequest(validationRequest(oneColumnDefinition(shortFile)));
    EXPECT_TRUE(refused.connected);
    EXPECT_EQ(refused.text(), QString());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(ask(QStringLiteral("140|%1").arg(kMaxValidations + 1)), QStringLiteral("98|140"));
    EXPECT_LT(progressOf(ask(QStringLiteral("140|1"))).value("avance").toInt(), 100);

    // The waiting runs first: cancelled while the long run still holds the
    // database, none of them can get to its end instead.
    for (auto it = numbers.crbegin(); it != numbers.crend(); ++it)
        EXPECT_EQ(ask(QStringLiteral("120|%1").arg(*it)), QStringLiteral("00|120"));
    for (int number : numbers)
        EXPECT_TRUE(waitFor([&] { return ask(QStringLiteral("140|%1").arg(number)) == QLatin1String("98|140"); }));

    const int next = service.startValidation(oneColumnDefinition(shortFile));
    EXPECT_EQ(next, kMaxValidations + 1);
    EXPECT_EQ(service.waitUntilFinished(next).value("control").toObject().value("nerrores").toInt(), 1);
}
