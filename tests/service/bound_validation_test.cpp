// "135": a validation with its own employer values and process number, taken
// in one request. No runner runs in this process, so an accepted validation
// waits, holding its process number, until it is cancelled.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

#include "data_file_fixture.h"
#include "facts/atomic_validation.h"
#include "service/commands.h"
#include "service/process_registry.h"
#include "service/protocol.h"

namespace {

QByteArray oneColumnDefinition(const QString& path)
{
    const QJsonObject definition{{"codigo", "013000"}, {"path", path}, {"ncolumnas", 1},
                                 {"columnas", QJsonArray{QJsonObject{{"lo", "1"}}}}};
    return QJsonDocument(definition).toJson(QJsonDocument::Compact);
}

QString ask(const QByteArray& request)
{
    return dispatchRequest(QString::fromLatin1(request)).text;
}

EmployerValues serviceEmployer()
{
    ProcessRegistry& registry = ProcessRegistry::instance();
    QMutexLocker locker(&registry.lock());
    return registry.employer();
}

class BoundValidation : public WithDataFile {
protected:
    void TearDown() override
    {
        for (const QString& number : accepted_)
            dispatchRequest(QStringLiteral("120|") + number);
    }

    // Sends "135" for process `processNumber`; remembers an accepted
    // validation so that the test's end cancels it.
    QString start(int processNumber, const QString& path = QString())
    {
        const EmployerFields employer{QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                                      QStringLiteral("Micro empresa"), processNumber};
        const QString reply = ask(boundValidationRequest(employer, oneColumnDefinition(path.isEmpty() ? path_ : path)));
        if (reply.startsWith(QStringLiteral("00|135|")))
            accepted_.append(reply.section(QLatin1Char('|'), 2));
        return reply;
    }

    QStringList accepted_;
};

}  // namespace

TEST_F(BoundValidation, RefusesShortRequestsAndProcessNumbersTheRowsCannotCarry)
{
    const QByteArray base64 = oneColumnDefinition(path_).toBase64();
    const QByteArray employer = "135|20100066603|Sector Privado||Micro empresa|";
    struct Case {
        const char* name;
        QByteArray request;
        QString reply;
    } cases[] = {
        {"code only", "135", "95|135"},
        {"no definition", employer + "12", "95|135"},
        {"the definition in the place of the process number", "135|20100066603|Sector Privado||Micro empresa|" + base64,
         "95|135"},
        {"beyond 32 bits", employer + "2147483648|" + base64, "94|135|911"},
        {"negative", employer + "-1|" + base64, "94|135|911"},
        {"a letter", employer + "4a|" + base64, "94|135|911"},
        {"empty", employer + "|" + base64, "94|135|911"},
        {"no data file", employer + "12|"
                             + oneColumnDefinition(dir_.filePath(QStringLiteral("missing.txt"))).toBase64(),
         "94|135|906"},
        {"not JSON", employer + "12|AAAA", "94|135|900"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ask(c.request), c.reply) << c.name;
}

// The process number is held from acceptance to the end: a second "135"
// with it is refused, whatever the first one's employer values, until the
// first is cancelled. The refused request takes no number.
TEST_F(BoundValidation, AProcessNumberHeldByAWaitingValidationIsRefused)
{
    const QString first = start(1234567890);
    ASSERT_TRUE(first.startsWith(QStringLiteral("00|135|"))) << first.toStdString();
    EXPECT_EQ(start(1234567890), QStringLiteral("94|135|910"));
    const QString other = start(1234567891);
    ASSERT_TRUE(other.startsWith(QStringLiteral("00|135|"))) << other.toStdString();
    EXPECT_EQ(other.section(QLatin1Char('|'), 2).toInt(), first.section(QLatin1Char('|'), 2).toInt() + 1);

    EXPECT_EQ(ask("120|" + first.section(QLatin1Char('|'), 2).toLatin1()), QStringLiteral("00|120"));
    EXPECT_TRUE(start(1234567890).startsWith(QStringLiteral("00|135|")));
}

// A refused set-up lets go of the number at once.
TEST_F(BoundValidation, ARefusedSetUpHoldsNoProcessNumber)
{
    EXPECT_EQ(start(77, dir_.filePath(QStringLiteral("missing.txt"))), QStringLiteral("94|135|906"));
    EXPECT_TRUE(start(77).startsWith(QStringLiteral("00|135|")));
}

// A plain "130" holds the process number of the "110" before it: "135"
// cannot take it while that validation waits, "130" still can.
TEST_F(BoundValidation, APlainValidationHoldsTheNumberOfItsEmployerValues)
{
    ASSERT_TRUE(ask(employerRequest({QStringLiteral("20100066603"), QString(), QString(), 4501}))
                    .startsWith(QStringLiteral("00|110|")));
    const QString plain = ask(validationRequest(oneColumnDefinition(path_)));
    ASSERT_TRUE(plain.startsWith(QStringLiteral("00|130|"))) << plain.toStdString();
    accepted_.append(plain.section(QLatin1Char('|'), 2));
    const QString again = ask(validationRequest(oneColumnDefinition(path_)));
    ASSERT_TRUE(again.startsWith(QStringLiteral("00|130|"))) << again.toStdString();
    accepted_.append(again.section(QLatin1Char('|'), 2));

    EXPECT_EQ(start(4501), QStringLiteral("94|135|910"));
    ask("120|" + plain.section(QLatin1Char('|'), 2).toLatin1());
    EXPECT_EQ(start(4501), QStringLiteral("94|135|910")) << "the second plain validation still holds it";
    ask("120|" + again.section(QLatin1Char('|'), 2).toLatin1());
    EXPECT_TRUE(start(4501).startsWith(QStringLiteral("00|135|")));
}

// "135" leaves the values that "110" set, which later plain "130"s use.
TEST_F(BoundValidation, LeavesTheServicesEmployerValuesAsTheyWere)
{
    ASSERT_TRUE(ask(employerRequest({QStringLiteral("R0"), QStringLiteral("Sector Publico"),
                                     QStringLiteral("Pequena empresa"), 7}))
                    .startsWith(QStringLiteral("00|110|")));
    ASSERT_TRUE(start(8).startsWith(QStringLiteral("00|135|")));
    const EmployerValues now = serviceEmployer();
    EXPECT_EQ(now.employerRuc, QStringLiteral("R0"));
    EXPECT_EQ(now.employerSector, kPublicSector);
    EXPECT_EQ(now.companySize, kSmallCompany);
    EXPECT_EQ(now.processNumber, 7);
}

TEST_F(BoundValidation, BeyondTheQueuesBoundItIsRefusedWithoutANumber)
{
    ValidationQueue& queue = acceptedValidations();
    int taken = 0;
    while (queue.reservePlace())
        ++taken;
    EXPECT_EQ(start(99), QStringLiteral("94|135"));
    for (int i = 0; i < taken; ++i)
        queue.releasePlace();
    EXPECT_TRUE(start(99).startsWith(QStringLiteral("00|135|"))) << "the refused request held no number";
}
