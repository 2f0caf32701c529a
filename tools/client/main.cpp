// ovanza-client: validates a data file with the running OvanzaAccelerator
// service and reports the findings; also queries, cancels and stops it.

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>

#include "commands.h"
#include "options.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own name; the environment is passed so parseOptions can take
    // settings from it.
    const ClientOptions options =
        parseOptions(QCoreApplication::arguments().mid(1), QProcessEnvironment::systemEnvironment());
    if (!options.error.isEmpty()) {
        // The error and the usage text both go to stderr, and the exit code reports a problem.
        complain(options.error);
        std::fprintf(stderr, "%s", qPrintable(usageText()));
        return kExitProblem;
    }
    if (options.command == QLatin1String("validate"))
        return runValidate(options);
    if (options.command == QLatin1String("check-definition"))
        return runCheckDefinition(options);
    if (options.command == QLatin1String("version"))
        return runVersion(options);
    if (options.command == QLatin1String("status"))
        return runStatus(options);
    if (options.command == QLatin1String("cancel"))
        return runCancel(options);
    if (options.command == QLatin1String("env"))
        return runEnv(options);
    if (options.command == QLatin1String("stop"))
        return runStop(options);
    // For any other command, including none, the usage text goes to stdout and the exit code is
    // clean.
    std::printf("%s", qPrintable(usageText()));
    return kExitClean;
}
