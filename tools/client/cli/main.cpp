// ovanza-client: validates a data file with the running OvanzaAccelerator
// service and reports the findings; also queries, cancels and stops it, and
// remembers the employer values and the installation for the next runs.

#include <QCoreApplication>
#include <QProcessEnvironment>

#include "cli/commands.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return runCommandLine(QCoreApplication::arguments().mid(1), QProcessEnvironment::systemEnvironment());
}
