// Clients that share one service: a validation keeps the employer values
// and process number it was accepted with, whatever "110" other clients send
// while it waits or runs, and "135" binds a client's own values to its
// validation alone.

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "facts/atomic_validation.h"
#include "facts/installation.h"
#include "support/service_test.h"

namespace {

class BoundValidationE2e : public ServiceTest {
protected:
    QByteArray oneFindingDefinition()
    {
        const QString path = dataFile("22\n", QStringLiteral("one.txt"));
        return QJsonDocument(definition(QStringLiteral("013000"), path, QJsonArray{column(QStringLiteral("1"))}))
            .toJson(QJsonDocument::Compact);
    }
    int rowsOf(int processNumber) { return storedRowsOf(databasePathIn(install.dir()), processNumber); }
    static EmployerFields employer(int processNumber)
    {
        return {QStringLiteral("20100066603"), QStringLiteral("Sector Privado"), QStringLiteral("Micro empresa"),
                processNumber};
    }
    // The validation number of a "00|<code>|n" reply, or -1.
    static int numberOf(const QString& reply, const char* code)
    {
        const QStringList fields = reply.split(QLatin1Char('|'));
        return fields.size() == 3 && fields.at(0) == QLatin1String("00") && fields.at(1) == QLatin1String(code)
                 ? fields.at(2).toInt()
                 : -1;
    }
};

}  // namespace

// Validations wait behind a run that another program's lock holds up;
// meanwhile "110" changes the service's values. Each validation's rows
// carry the number it was accepted with.
TEST_F(BoundValidationE2e, AValidationKeepsTheValuesItWasAcceptedWith)
{
    OtherWriter holder(install);
    ASSERT_TRUE(holder.begin());
    const QByteArray definition = oneFindingDefinition();
    ASSERT_TRUE(ask(QString::fromLatin1(employerRequest(employer(4501)))).startsWith(QStringLiteral("00|110|")));
    const int plain = numberOf(ask(QString::fromLatin1(validationRequest(definition))), "130");
    ASSERT_GT(plain, 0);
    const int bound = numberOf(ask(QString::fromLatin1(boundValidationRequest(employer(7001), definition))), "135");
    ASSERT_GT(bound, 0);
    // Another client's values, sent while both wait.
    ASSERT_TRUE(ask(QString::fromLatin1(employerRequest(employer(4502)))).startsWith(QStringLiteral("00|110|")));
    EXPECT_EQ(ask(QString::fromLatin1(boundValidationRequest(employer(7001), definition))),
              QStringLiteral("94|135|910"));
    EXPECT_EQ(ask(QString::fromLatin1(boundValidationRequest(employer(4501), definition))),
              QStringLiteral("94|135|910"));
    ASSERT_TRUE(holder.commit());

    EXPECT_EQ(service.waitUntilFinished(plain).value("control").toObject().value("nerrores").toInt(), 1);
    EXPECT_EQ(service.waitUntilFinished(bound).value("control").toObject().value("nerrores").toInt(), 1);
    EXPECT_EQ(rowsOf(4501), 1);
    EXPECT_EQ(rowsOf(7001), 1);
    EXPECT_EQ(rowsOf(4502), 0);

    // Ended, the validations hold their numbers no more.
    const int again = numberOf(ask(QString::fromLatin1(boundValidationRequest(employer(7001), definition))), "135");
    ASSERT_GT(again, 0);
    service.waitUntilFinished(again);
    EXPECT_EQ(rowsOf(7001), 2);
}
