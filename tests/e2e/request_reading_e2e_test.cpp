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

// A request cut inside its last number, with a pause long enough for the
// service to read the first piece, is read whole: the number is not taken
// as it stands while more digits may follow. Validations wait behind a run
// that another program's lock holds up, so that none ends meanwhile.
TEST_F(RequestReading, ARequestCutInsideItsNumberIsReadWhole)
{
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    const RawReply employer = sendPieces({"110|20100066603|Sector Privado||Micro empresa|47", "11"});
    ASSERT_TRUE(employer.bytes.startsWith("00|110|{")) << employer.bytes.constData();
    const QByteArray request = oneFindingRequest();
    for (int expected = 1; expected <= 12; ++expected)
        ASSERT_EQ(validationNumberOf(ask(QString::fromLatin1(request))), expected);

    struct Case {
        const char* name;
        QList<QByteArray> pieces;
        bool endSending;
        QByteArray reply;
    } cases[] = {
        {"progress of 13, cut after 1", {"140|1", "3"}, false, "98|140"},
        {"progress of 13, cut after 1, then the end of the stream", {"140|1", "3"}, true, "98|140"},
        {"why 13 failed, cut after 1", {"190|1", "3"}, false, "98|190"},
        {"cancel 12, cut after 1", {"120|1", "2"}, false, "00|120"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sendPieces(c.pieces, 20, c.endSending).bytes, c.reply) << c.name;
    EXPECT_TRUE(ask(QStringLiteral("140|1")).startsWith(QStringLiteral("00|140|"))) << "1 was not cancelled";
    EXPECT_EQ(ask(QStringLiteral("140|12")), QStringLiteral("98|140")) << "12 was cancelled";

    ASSERT_TRUE(holder.commit());
    for (int number = 1; number <= 11; ++number)
        service.waitUntilFinished(number);
    EXPECT_EQ(errorRowsOf(QStringLiteral("4711")), 11);
    EXPECT_EQ(errorRowsOf(QStringLiteral("47")), 0);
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
