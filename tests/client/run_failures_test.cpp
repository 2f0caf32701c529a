// The client's words for the reasons with which the service ends a failed
// run, every reason the shared facts list.

#include <QStringList>
#include <gtest/gtest.h>

#include "facts/failure_reasons.h"
#include "in_language.h"
#include "words/run_failures.h"

namespace {

TEST(RunFailures, EveryReasonOfTheServiceIsPutIntoWordsInBothLanguages)
{
    // Every reason the shared list names is checked, so a reason added there without wording fails
    // this test.
    for (const std::string_view name : failure_reason::kAll) {
        const QString reason = QString::fromLatin1(name.data(), qsizetype(name.size()));
        const QString english = runFailureText(reason);
        const QString spanish = inSpanish([&] { return runFailureText(reason); });
        // The wording must not fall back to the raw reason name in either language.
        for (const QString& text : {english, spanish})
            EXPECT_FALSE(text.contains(reason)) << reason.toStdString() << ": " << text.toStdString();
        EXPECT_NE(spanish, english) << reason.toStdString();
    }
    // A reason missing from the list is shown as it stands, so the user still sees it.
    EXPECT_TRUE(runFailureText(QStringLiteral("otra_cosa")).contains(QStringLiteral("otra_cosa")));
}

TEST(RunFailures, MessagesSayFailedAndWhyOrCancelled)
{
    // When the service gives a detail, it is quoted after the wording.
    EXPECT_EQ(failedRunMessage(QStringLiteral("7"), QStringLiteral("disco_lleno"), QStringLiteral("database or disk is full")),
              QStringLiteral("validation 7 failed and kept none of its rows: the disk that holds the database is "
                             "full (the service says: \"database or disk is full\")"));
    // With an empty detail, the message ends at the wording and adds no "the service says" part.
    EXPECT_EQ(inSpanish([] { return failedRunMessage(QStringLiteral("7"), QStringLiteral("disco_lleno"), QString()); }),
              QStringLiteral("la validación 7 falló y no guardó ninguna de sus filas: el disco que guarda la base de "
                             "datos está lleno"));
    EXPECT_EQ(cancelledRunMessage(QStringLiteral("7")),
              QStringLiteral("validation 7 is no longer registered: it was cancelled"));
}

}  // namespace
