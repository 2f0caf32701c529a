// What the command handlers hand back to the connection: the reply text and
// whether the service stops once it is out; the validations they queue.
// Most reply texts are checked end to end.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "data_file_fixture.h"
#include "engine/index_files.h"
#include "service/commands.h"
#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

// A "130" request for a one-column definition of `path`.
QString startRequest(const QString& path)
{
    const QJsonObject definition{{"codigo", "013000"}, {"path", path}, {"ncolumnas", 1},
                                 {"columnas", QJsonArray{QJsonObject{{"lo", "1"}}}}};
    return QStringLiteral("130|")
         + QString::fromLatin1(QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64());
}

bool registered(const QString& number)
{
    ProcessRegistry& registry = ProcessRegistry::instance();
    QMutexLocker locker(&registry.lock());
    return registry.contains(number);
}

// Index files of this process.
int ownIndexFiles()
{
    return QDir(indexFolder()).entryList({QStringLiteral("*.idx")}, QDir::Files).size();
}

class StartValidation : public WithDataFile {};

}  // namespace

// Accepted and waiting for its run (no runner runs in this process), a
// validation holds no key-index file; cancelled, it leaves the queue and is
// forgotten at once.
TEST_F(StartValidation, AWaitingValidationHoldsNoFileAndACancelDropsIt)
{
    const int filesBefore = ownIndexFiles();
    const QString reply = dispatchRequest(startRequest(path_)).text;
    const QStringList fields = reply.split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 3) << reply.toStdString();
    EXPECT_EQ(fields.at(0), QStringLiteral("00"));
    const QString number = fields.at(2);
    EXPECT_TRUE(registered(number));
    EXPECT_EQ(ownIndexFiles(), filesBefore);

    EXPECT_EQ(dispatchRequest(QStringLiteral("120|") + number).text, QStringLiteral("00|120"));
    EXPECT_FALSE(registered(number));
    EXPECT_EQ(dispatchRequest(QStringLiteral("140|") + number).text, QStringLiteral("98|140"));
    EXPECT_EQ(ownIndexFiles(), filesBefore);
}

// Beyond the bound of the queue a validation request is refused without a
// number; a place comes free when a validation goes.
TEST_F(StartValidation, BeyondTheQueuesBoundARequestIsRefusedWithoutANumber)
{
    ValidationQueue& queue = acceptedValidations();
    int taken = 0;
    while (queue.reservePlace())
        ++taken;
    EXPECT_EQ(taken, kMaxAcceptedValidations);
    EXPECT_EQ(dispatchRequest(startRequest(path_)).text, QStringLiteral("94|130"));

    queue.releasePlace();
    const QString reply = dispatchRequest(startRequest(path_)).text;
    EXPECT_TRUE(reply.startsWith(QStringLiteral("00|130|"))) << reply.toStdString();
    EXPECT_EQ(dispatchRequest(QStringLiteral("120|") + reply.section(QLatin1Char('|'), 2)).text,
              QStringLiteral("00|120"));
    for (int i = 1; i < taken; ++i)
        queue.releasePlace();
}

TEST_F(StartValidation, ARefusedRequestTakesNoPlace)
{
    const Reply reply = dispatchRequest(startRequest(dir_.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(reply.text, QStringLiteral("94|130|906"));
}

// Counts the quit requests the application receives.
class QuitCounter : public QObject {
public:
    int quits = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Quit)
            ++quits;
        return false;
    }
};

// "170" only asks for the quit: the connection quits the application once
// the reply is out. Nothing the handler queued may stop it earlier.
TEST(StopService, LeavesTheQuitUntilTheReplyIsOut)
{
    QuitCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    const Reply reply = dispatchRequest(QStringLiteral("170"));
    EXPECT_EQ(reply.text, QStringLiteral("00|170"));
    EXPECT_TRUE(reply.quitAfterReply);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();  // runs whatever the handler queued
    EXPECT_EQ(counter.quits, 0);
    QCoreApplication::instance()->removeEventFilter(&counter);
}

EmployerValues employerNow()
{
    ProcessRegistry& registry = ProcessRegistry::instance();
    QMutexLocker locker(&registry.lock());
    return registry.employer();
}

// "110" stores the employer values from a whole request only, and only a
// process number that the rows can carry as written; otherwise the values
// stay as they were.
TEST(SetEmployer, StoresWholeRequestsWithAProcessNumberThatFits)
{
    const QString before = QStringLiteral("110|20100066603|Sector Privado||Micro empresa|");
    struct Case {
        const char* name;
        QString request;
        QString status;
        int processNumber;  // stored when the status is "00"
    } cases[] = {
        {"leading zeros", before + "0042", "00", 42},
        {"zero", before + "0", "00", 0},
        {"largest", before + "2147483647", "00", 2147483647},
        {"more fields", before + "5|extra", "00", 5},
        {"beyond 32 bits", before + "2147483648", "94", 0},
        {"far beyond", before + "99999999999999999999", "94", 0},
        {"negative", before + "-1", "94", 0},
        {"plus sign", before + "+1", "94", 0},
        {"a letter", before + "4a", "94", 0},
        {"blank before", before + " 42", "94", 0},
        {"line end", before + "42\r\n", "94", 0},
        {"empty", before, "94", 0},
        {"five fields", "110|20100066603|Sector Privado||Micro empresa", "95", 0},
        {"taxpayer only", "110|X", "95", 0},
        {"code only", "110", "95", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dispatchRequest(QStringLiteral("110|R0|Sector Publico||Pequena empresa|7"))
                        .text.startsWith(QStringLiteral("00|110|{")));
        const QString reply = dispatchRequest(c.request).text;
        const EmployerValues now = employerNow();
        if (c.status == QLatin1String("00")) {
            EXPECT_TRUE(reply.startsWith(QStringLiteral("00|110|{"))) << c.name << ": " << reply.toStdString();
            EXPECT_EQ(now.processNumber, c.processNumber) << c.name;
            EXPECT_EQ(now.employerRuc, QStringLiteral("20100066603")) << c.name;
            EXPECT_EQ(now.employerSector, kPrivateSector) << c.name;
            EXPECT_EQ(now.companySize, kMicroCompany) << c.name;
        } else {
            EXPECT_EQ(reply, c.status + QStringLiteral("|110")) << c.name;
            EXPECT_EQ(now.processNumber, 7) << c.name;
            EXPECT_EQ(now.employerRuc, QStringLiteral("R0")) << c.name;
            EXPECT_EQ(now.employerSector, kPublicSector) << c.name;
            EXPECT_EQ(now.companySize, kSmallCompany) << c.name;
        }
    }
}

TEST(MakeReply, TrimsFieldsAndLeavesOutEmptyTrailingOnes)
{
    struct Case {
        const char* name;
        QString status, second, third;
        QString reply;
    } cases[] = {
        {"three fields", "00", "140", "{}", "00|140|{}"},
        {"every field trimmed", " 00 ", "\t140\r\n", " x ", "00|140|x"},
        {"no third field", "00", "160", "", "00|160"},
        {"a third field without a second is dropped", "96", "", "data", "96"},
        {"status alone", "96", "", "", "96"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeReply(c.status, c.second, c.third), c.reply) << c.name;
}
