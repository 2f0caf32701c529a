// The command line of ovanza-client: the language, the options, the command.

#include <QDir>
#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/settings.h"
#include "cli/started_service.h"
#include "words/language.h"

int runCommandLine(const QStringList& arguments, const QProcessEnvironment& environment)
{
    // The language first, so that every message, a usage error too, speaks it.
    useLanguage(chooseLanguage(languageOption(arguments), environment));
    // Without arguments only the short usage is shown, on standard error, with exit status 2.
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "%s", qPrintable(shortUsageText()));
        return kExitProblem;
    }
    // Settings are opened before parsing, because remembered values are one of the sources options
    // fall back on.
    const std::unique_ptr<QSettings> settings = userSettings();
    const OptionSources sources{environment, readRemembered(*settings),
                                QDir::toNativeSeparators(settings->fileName()), startedServiceInstall(environment)};
    const ClientOptions options = parseOptions(arguments, sources);
    // A parse error is reported before any command runs, so nothing is sent to the service.
    if (!options.error.isEmpty()) {
        complain(options.error);
        std::fprintf(stderr, "%s\n", qPrintable(seeHelpText()));
        return kExitProblem;
    }
    // Checked before the command names, so validate with several paths or a folder goes to
    // runMonth instead of runValidate.
    if (isMonthRun(options))
        return runMonth(options);
    if (options.command == QLatin1String("validate"))
        return runValidate(options);
    if (options.command == QLatin1String("layout"))
        return runLayout(options);
    if (options.command == QLatin1String("check-definition"))
        return runCheckDefinition(options);
    // config and env get the settings object, since they write remembered values.
    if (options.command == QLatin1String("config"))
        return runConfig(options, *settings);
    if (options.command == QLatin1String("version"))
        return runVersion(options);
    if (options.command == QLatin1String("status"))
        return runStatus(options);
    if (options.command == QLatin1String("cancel"))
        return runCancel(options);
    if (options.command == QLatin1String("env"))
        return runEnv(options, *settings);
    if (options.command == QLatin1String("stop"))
        return runStop(options);
    // Reached when no command matched: the full usage when no arguments remain, otherwise the
    // usage of the first argument, with exit status 0.
    std::printf("%s", qPrintable(options.arguments.isEmpty() ? usageText() : commandUsageText(options.arguments.first())));
    return kExitClean;
}
