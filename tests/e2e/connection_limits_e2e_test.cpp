// The listener under load: many silent connections and bursts of validation
// requests must neither end the service nor hold up the requests of other
// clients or the runs already going, and no request goes unanswered.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSet>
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
