// "195": the date a validation's run checks 013100 affiliation dates with
// and the 011100 run that carried it, as the run took it when it began,
// asked with the process number the validation was accepted with.

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "engine/carried_state.h"
#include "facts/atomic_validation.h"
#include "service/commands.h"
#include "service/protocol.h"
#include "support/definitions.h"
#include "support/test_db.h"

namespace {

QString ask(const QString& request)
{
    return dispatchRequest(request).text;
}

class CarriedDateCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files_.isValid());
        setLastPeriodStartDate(QString());  // as the service starts: nothing carried
        setServiceCatalogue(install_.catalogue());
        setCatalogueDbPath(install_.dbPath());
    }
    void TearDown() override
    {
        acceptedValidations().stop(-1);
        setServiceCatalogue(Catalogue());
    }

    // Accepts ("135") a validation of `lines` as the demo structure `code`
    // for `processNumber`; its number, empty (and a failure) when refused.
    QString start(const QString& code, const QByteArray& lines, int processNumber)
    {
        const QString path = writeDataFile(files_.path(), QStringLiteral("%1-%2.txt").arg(code).arg(processNumber), lines);
        const EmployerFields employer{QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                                      QStringLiteral("Micro empresa"), processNumber};
        const QByteArray json = QJsonDocument(demoDefinition(code, path)).toJson(QJsonDocument::Compact);
        const QString reply = ask(QString::fromLatin1(boundValidationRequest(employer, json)));
        EXPECT_TRUE(reply.startsWith(QStringLiteral("00|135|"))) << reply.toStdString();
        return reply.section(QLatin1Char('|'), 2);
    }

    // Waits until validation `number` has finished; its findings, -1 when
    // it did not finish within a generous time.
    static qint64 findingsWhenFinished(const QString& number)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const QString reply = ask(QStringLiteral("140|") + number);
            if (!reply.startsWith(QStringLiteral("00|140|")))
                return -1;  // gone: it failed or was cancelled
            const QJsonObject progress = QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
            if (progress.value(QStringLiteral("avance")).toInt() == 100)
                return progress.value(QStringLiteral("nerrores")).toInteger();
            QThread::msleep(5);
        }
        return -1;
    }

    // Runs a validation to its end; its number.
    QString validate(const QString& code, const QByteArray& lines, int processNumber, qint64 findings)
    {
        const QString number = start(code, lines, processNumber);
        EXPECT_EQ(findingsWhenFinished(number), findings) << code.toStdString() << " validation " << number.toStdString();
        return number;
    }

    // The object of a "00|195|..." reply; empty (and a failure) otherwise.
    static QJsonObject carried(const QString& number, int processNumber)
    {
        const QString reply = ask(QStringLiteral("195|%1|%2").arg(number).arg(processNumber));
        EXPECT_TRUE(reply.startsWith(QStringLiteral("00|195|"))) << reply.toStdString();
        return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
    }

    TestInstall install_;
    QTemporaryDir files_;
};

const QByteArray kAffiliations = "01|45678912|604|1|20100001|28/02/2023||\n"
                                 "01|45678913|604|1|20100002|01/03/2023||\n";

QByteArray periodStarting(const char* date)
{
    return QByteArray("01|45678912|604|1|1|") + date + "||||\n";
}

}  // namespace

// Malformed requests and requests for another client's validation are
// refused as the other commands refuse them; a validation that waits for
// its run (no runner runs here) has taken no date yet.
TEST_F(CarriedDateCommand, RefusesWhatItCannotAnswerAndAnswersNoOtherClient)
{
    const QString waiting = start(QStringLiteral("013100"), kAffiliations, 4501);
    const struct {
        const char* name;
        QString request;
        QString reply;
    } cases[] = {
        {"code only", "195", "95|195"},
        {"no process number", "195|" + waiting, "95|195"},
        {"an empty process number", "195|" + waiting + "|", "94|195|911"},
        {"a process number beyond 32 bits", "195|" + waiting + "|2147483648", "94|195|911"},
        {"a letter in the process number", "195|" + waiting + "|45O1", "94|195|911"},
        {"another client's process number", "195|" + waiting + "|4502", "98|195"},
        {"a number never handed out", "195|99999|4501", "98|195"},
        {"its run has not begun", "195|" + waiting + "|4501", "94|195|912"},
        {"leading zeros name the same process number", "195|" + waiting + "|004501", "94|195|912"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(c.request), c.reply) << c.name;

    EXPECT_EQ(ask("120|" + waiting), QStringLiteral("00|120"));
    EXPECT_EQ(ask("195|" + waiting + "|4501"), QStringLiteral("98|195"));
}

// A 013100 run keeps the date it began with, and its origin, whatever
// 011100 runs carry after it; before any 011100 run nothing was carried.
// Its findings show that this is the date its rule compared with.
TEST_F(CarriedDateCommand, EachRunKeepsTheDateItBeganWith)
{
    acceptedValidations().start();
    const QString before = validate(QStringLiteral("013100"), kAffiliations, 11, 0);
    const QDateTime firstPeriodStart = QDateTime::currentDateTime().addSecs(-1);
    const QString firstPeriods = validate(QStringLiteral("011100"), periodStarting("01/03/2023"), 12, 0);
    const QDateTime firstPeriodEnd = QDateTime::currentDateTime().addSecs(1);
    const QString compared = validate(QStringLiteral("013100"), kAffiliations, 13, 1);  // ETR25.7 on line 1
    const QString secondPeriods = validate(QStringLiteral("011100"), periodStarting("01/01/2020"), 14, 0);
    const QString after = validate(QStringLiteral("013100"), kAffiliations, 15, 0);

    EXPECT_EQ(carried(before, 11), QJsonObject({{"fecha", ""}, {"validacion", ""}, {"hora", ""}}));
    const QJsonObject first = carried(compared, 13);
    EXPECT_EQ(first.value("fecha").toString(), QStringLiteral("01/03/2023"));
    EXPECT_EQ(first.value("validacion").toString(), firstPeriods);
    const QDateTime at = QDateTime::fromString(first.value("hora").toString(), Qt::ISODate);
    EXPECT_TRUE(at >= firstPeriodStart && at <= firstPeriodEnd) << first.value("hora").toString().toStdString();
    const QJsonObject second = carried(after, 15);
    EXPECT_EQ(second.value("fecha").toString(), QStringLiteral("01/01/2020"));
    EXPECT_EQ(second.value("validacion").toString(), secondPeriods);
    // A 011100 run itself took the state that the run before it left.
    EXPECT_EQ(carried(secondPeriods, 14).value("validacion").toString(), firstPeriods);

    // Kept with the validation's entry: forgotten with it.
    EXPECT_EQ(ask("160|" + compared), QStringLiteral("00|160"));
    EXPECT_EQ(ask("195|" + compared + "|13"), QStringLiteral("98|195"));
}
