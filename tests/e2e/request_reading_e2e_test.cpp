// Requests that do not arrive as one piece: split into segments with a
// pause between them, followed at once by the end of the client's sending
// side, or longer than the part of a request the service keeps. Every client
// gets its reply, built from the whole request.

#include <QJsonDocument>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

class RequestReading : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    // A validation whose one line gives one finding.
    QByteArray oneFindingRequest()
    {
        const QString path = writeDataFile(files.path(), QStringLiteral("one.txt"), "22\n");
        return validationRequest(definition(QStringLiteral("013000"), path, QJsonArray{column(QStringLiteral("1"))}));
    }

    int errorRowsOf(const QString& processNumber)
    {
        QSqlQuery query(install.connection(QStringLiteral("check")));
        query.prepare(QStringLiteral("SELECT count(*) FROM resumen_error WHERE num_proceso = ?"));
        query.addBindValue(processNumber);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
};

}  // namespace

TEST_F(RequestReading, ARequestInTwoSegmentsIsReadWhole)
{
    // The employer values are those of the whole request.
    const RawReply employer = sendPieces({"110|20100066603|Sector Priv", "ado||Micro empresa|4711"});
    EXPECT_TRUE(employer.bytes.startsWith("00|110|{")) << employer.bytes.constData();
    EXPECT_TRUE(waitFor([&] { return service.log().contains(QStringLiteral("RUC: \"20100066603\" process: 4711")); }))
        << service.log().right(2000).toStdString();

    // A definition cut inside its base64 text.
    const QByteArray request = oneFindingRequest();
    const RawReply started = sendPieces({request.left(request.size() / 2), request.mid(request.size() / 2)});
    const int number = validationNumberOf(started.text());
    ASSERT_GT(number, 0) << started.bytes.constData();
    EXPECT_EQ(service.waitUntilFinished(number).value("control").toObject().value("nerrores").toInt(), 1);
    EXPECT_EQ(errorRowsOf(QStringLiteral("4711")), 1);

    // A command code and a validation number cut in two.
    const QByteArray progress = "140|" + QByteArray::number(number);
    for (const qsizetype cut : {1, 4}) {
        const RawReply reply = sendPieces({progress.left(cut), progress.mid(cut)});
        EXPECT_TRUE(reply.bytes.startsWith("00|140|{\"avance\":100")) << cut << ": " << reply.bytes.constData();
    }
}

TEST_F(RequestReading, AClientThatEndsItsSendingSideAtOnceGetsItsReply)
{
    constexpr int kTries = 100;
    int answered = 0;
    for (int i = 0; i < kTries; ++i)
        answered += sendPieces({"180|x"}, 0, true).bytes == "94|180" ? 1 : 0;
    EXPECT_EQ(answered, kTries);

    // A request that is not whole by its form ends with the stream.
    EXPECT_EQ(sendPieces({"140"}, 0, true).bytes, QByteArray("95|140"));
    const int number = validationNumberOf(sendPieces({oneFindingRequest()}, 0, true).text());
    ASSERT_GT(number, 0);
    service.waitUntilFinished(number);
    EXPECT_EQ(sendPieces({"160|" + QByteArray::number(number)}, 0, true).bytes, QByteArray("00|160"));
}

// Only the first 6144 bytes count; the rest is read and dropped before the
// reply, so that the connection closes without a reset.
TEST_F(RequestReading, ARequestLongerThanTheServiceKeepsIsAnsweredWithoutReset)
{
    for (const int size : {13 * 1024, 64 * 1024}) {
        for (const bool endSending : {false, true}) {
            const RawReply reply = sendPieces({"130|" + QByteArray(size - 4, 'A')}, 0, endSending);
            EXPECT_EQ(reply.bytes, QByteArray("94|130|900")) << size << " bytes, ending " << endSending;
            EXPECT_FALSE(reply.reset) << size << " bytes, ending " << endSending;
            EXPECT_FALSE(reply.timedOut) << size << " bytes, ending " << endSending;
        }
    }
}
