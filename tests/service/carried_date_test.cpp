// "195": the date a validation's run checks 013100 affiliation dates with
// and the 011100 run that carried it, as the run took it when it began,
// asked with the process number the validation was accepted with.

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <gtest/gtest.h>
#include <memory>

#include "catalogue/catalogue.h"
#include "engine/carried_state.h"
#include "engine/validator.h"
#include "facts/atomic_validation.h"
#include "service/commands.h"
#include "service/process_registry.h"
#include "service/protocol.h"
#include "service/registry_run_control.h"
#include "support/definitions.h"
#include "support/engine_run.h"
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
        setServiceCatalogue(catalogue_);
    }
    void TearDown() override { setServiceCatalogue(Catalogue()); }

    QString dataFile(const QString& code, const QByteArray& lines, int processNumber)
    {
        return writeDataFile(files_.path(), QStringLiteral("%1-%2.txt").arg(code).arg(processNumber), lines);
    }

    // Accepts ("135") a validation of `lines` as the demo structure `code`
    // for `processNumber`; it waits, as no runner runs here. Its number,
    // empty (and a failure) when refused.
    QString start(const QString& code, const QByteArray& lines, int processNumber)
    {
        const EmployerFields employer{QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                                      QStringLiteral("Micro empresa"), processNumber};
        const QJsonObject definition = demoDefinition(code, dataFile(code, lines, processNumber));
        const QByteArray json = QJsonDocument(definition).toJson(QJsonDocument::Compact);
        const QString reply = ask(QString::fromLatin1(boundValidationRequest(employer, json)));
        EXPECT_TRUE(reply.startsWith(QStringLiteral("00|135|"))) << reply.toStdString();
        return reply.section(QLatin1Char('|'), 2);
    }

    // A validation registered and set up as "135" does, to be run later on
    // the test's thread as the service's queue runs it.
    struct Accepted {
        QString number;
        std::unique_ptr<Validator> validator;
    };
    Accepted accept(const QString& code, const QByteArray& lines, int processNumber)
    {
        Accepted accepted;
        ProcessRegistry& registry = ProcessRegistry::instance();
        {
            QMutexLocker locker(&registry.lock());
            accepted.number = registry.nextValidationNumber();
            ProcessStatus status;
            status.processNumber = processNumber;
            registry.store(accepted.number, status);
        }
        const QJsonObject definition = demoDefinition(code, dataFile(code, lines, processNumber));
        accepted.validator = std::make_unique<Validator>(QString::fromLatin1(definitionText(definition)), accepted.number);
        EXPECT_TRUE(accepted.validator->init(employerWithProcess(processNumber), catalogue_))
            << accepted.validator->setupError().toStdString();
        return accepted;
    }
    // Runs it to its end; its findings as "140" reports them.
    qint64 run(const Accepted& accepted)
    {
        RegistryRunControl control(ProcessRegistry::instance(), accepted.number);
        accepted.validator->run(control, install_.dbPath());
        const QString reply = ask(QStringLiteral("140|") + accepted.number);
        EXPECT_TRUE(reply.startsWith(QStringLiteral("00|140|{\"avance\":100,"))) << reply.toStdString();
        return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1())
            .object()
            .value(QStringLiteral("nerrores"))
            .toInteger(-1);
    }

    // The object of a "00|195|..." reply; empty (and a failure) otherwise.
    static QJsonObject carried(const QString& number, int processNumber)
    {
        const QString reply = ask(QStringLiteral("195|%1|%2").arg(number).arg(processNumber));
        EXPECT_TRUE(reply.startsWith(QStringLiteral("00|195|"))) << reply.toStdString();
        return QJsonDocument::fromJson(reply.section(QLatin1Char('|'), 2).toLatin1()).object();
    }

    TestInstall install_;
    const Catalogue catalogue_ = install_.catalogue();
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
// Its findings show that this is the date its rule compared with: the one
// its run began with, not the one of the moment it was accepted, as the
// runs wait for their turns in the order accepted.
TEST_F(CarriedDateCommand, EachRunKeepsTheDateItBeganWith)
{
    const QDateTime firstPeriodStart = QDateTime::currentDateTime().addSecs(-1);
    const Accepted before = accept(QStringLiteral("013100"), kAffiliations, 11);
    const Accepted firstPeriods = accept(QStringLiteral("011100"), periodStarting("01/03/2023"), 12);
    const Accepted compared = accept(QStringLiteral("013100"), kAffiliations, 13);  // set up before 12 ran
    EXPECT_EQ(run(before), 0);
    EXPECT_EQ(run(firstPeriods), 0);
    const QDateTime firstPeriodEnd = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(run(compared), 1);  // ETR25.7 on line 1
    const Accepted secondPeriods = accept(QStringLiteral("011100"), periodStarting("01/01/2020"), 14);
    EXPECT_EQ(run(secondPeriods), 0);
    const Accepted after = accept(QStringLiteral("013100"), kAffiliations, 15);
    EXPECT_EQ(run(after), 0);

    EXPECT_EQ(carried(before.number, 11), QJsonObject({{"fecha", ""}, {"validacion", ""}, {"hora", ""}}));
    const QJsonObject first = carried(compared.number, 13);
    EXPECT_EQ(first.value("fecha").toString(), QStringLiteral("01/03/2023"));
    EXPECT_EQ(first.value("validacion").toString(), firstPeriods.number);
    const QDateTime at = QDateTime::fromString(first.value("hora").toString(), Qt::ISODate);
    EXPECT_TRUE(at >= firstPeriodStart && at <= firstPeriodEnd) << first.value("hora").toString().toStdString();
    const QJsonObject second = carried(after.number, 15);
    EXPECT_EQ(second.value("fecha").toString(), QStringLiteral("01/01/2020"));
    EXPECT_EQ(second.value("validacion").toString(), secondPeriods.number);
    // A 011100 run itself took the state that the run before it left.
    EXPECT_EQ(carried(secondPeriods.number, 14).value("validacion").toString(), firstPeriods.number);

    // Kept with the validation's entry: forgotten with it.
    EXPECT_EQ(ask("160|" + compared.number), QStringLiteral("00|160"));
    EXPECT_EQ(ask("195|" + compared.number + "|13"), QStringLiteral("98|195"));
}
