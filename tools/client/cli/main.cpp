// ovanza-client: validates a data file with the running OvanzaAccelerator
// service and reports the findings; also queries, cancels and stops it, and
// remembers the employer values and the installation for the next runs.

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>

#include "cli/commands.h"
#include "words/language.h"
#include "cli/options.h"
#include "cli/settings.h"
#include "cli/started_service.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The language first, so that every message, a usage error too, speaks it.
    useLanguage(chooseLanguage(languageOption(arguments), environment));
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "%s", qPrintable(shortUsageText()));
        return kExitProblem;
    }
    const std::unique_ptr<QSettings> settings = userSettings();
    const OptionSources sources{environment, readRemembered(*settings),
                                QDir::toNativeSeparators(settings->fileName()), startedServiceInstall(environment)};
    const ClientOptions options = parseOptions(arguments, sources);
    if (!options.error.isEmpty()) {
        complain(options.error);
        std::fprintf(stderr, "%s\n", qPrintable(seeHelpText()));
        return kExitProblem;
    }
    if (options.command == QLatin1String("validate"))
        return runValidate(options);
    if (options.command == QLatin1String("check-definition"))
        return runCheckDefinition(options);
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
    std::printf("%s", qPrintable(usageText()));
    return kExitClean;
}
