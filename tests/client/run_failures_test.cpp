// The client's words for the reasons with which the service ends a failed
// run, against the reasons the service's sources define.

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "in_language.h"
#include "words/run_failures.h"

namespace {

QStringList reasonsInSources()
{
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/engine/run_failure.h"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression reason(QStringLiteral("inline constexpr char k\\w+\\[\\] = \"([a-z_]+)\";"));
    QStringList reasons;
    for (const QRegularExpressionMatch& m : reason.globalMatch(QString::fromUtf8(file.readAll())))
        reasons.append(m.captured(1));
    return reasons;
}

TEST(RunFailures, EveryReasonOfTheServiceIsPutIntoWordsInBothLanguages)
{
    const QStringList reasons = reasonsInSources();
    ASSERT_GE(reasons.size(), 10);
    for (const QString& reason : reasons) {
        const QString english = runFailureText(reason);
        const QString spanish = inSpanish([&] { return runFailureText(reason); });
        for (const QString& text : {english, spanish})
            EXPECT_FALSE(text.contains(reason)) << reason.toStdString() << ": " << text.toStdString();
        EXPECT_NE(spanish, english) << reason.toStdString();
    }
    EXPECT_TRUE(runFailureText(QStringLiteral("otra_cosa")).contains(QStringLiteral("otra_cosa")));
}

TEST(RunFailures, MessagesSayFailedAndWhyOrCancelled)
{
    EXPECT_EQ(failedRunMessage(QStringLiteral("7"), QStringLiteral("disco_lleno"), QStringLiteral("database or disk is full")),
              QStringLiteral("validation 7 failed and kept none of its rows: the disk that holds the database is "
                             "full (the service says: \"database or disk is full\")"));
    EXPECT_EQ(inSpanish([] { return failedRunMessage(QStringLiteral("7"), QStringLiteral("disco_lleno"), QString()); }),
              QStringLiteral("la validación 7 falló y no guardó ninguna de sus filas: el disco que guarda la base de "
                             "datos está lleno"));
    EXPECT_EQ(cancelledRunMessage(QStringLiteral("7")),
              QStringLiteral("validation 7 is no longer registered: it was cancelled"));
}

}  // namespace
