// A usage error ends the client with exit status 2 before any command runs:
// the command line alone decides, no service is needed.

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "words/language.h"

TEST(CommandLine, UsageErrorsEndWithStatusTwo)
{
    // A fresh settings directory and LANG=C keep saved settings and the user's locale from
    // deciding the outcome.
    QTemporaryDir settings;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    // In order: no arguments, an unknown command, a process that is not a number, and a sector,
    // company size and language the command line does not accept.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("env"), QStringLiteral("--process"), QStringLiteral("12a")},
        {QStringLiteral("env"), QStringLiteral("--sector"), QStringLiteral("Sector privado")},
        {QStringLiteral("validate"), QStringLiteral("data.txt"), QStringLiteral("--structure"), QStringLiteral("013000"),
         QStringLiteral("--size"), QStringLiteral("Mediana empresa")},
        {QStringLiteral("validate"), QStringLiteral("data.txt"), QStringLiteral("--structure"), QStringLiteral("013000"),
         QStringLiteral("--lang"), QStringLiteral("fr")},
    };
    for (const QStringList& arguments : cases)
        EXPECT_EQ(runCommandLine(arguments, environment), kExitProblem) << arguments.join(' ').toStdString();
    // A valid command returns clean, so the status above is not returned for every input.
    EXPECT_EQ(runCommandLine({QStringLiteral("--version")}, environment), kExitClean);
    // Puts English back for the tests that follow, whatever language the runs above set.
    useLanguage(Language::English);
}
