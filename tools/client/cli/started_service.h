#pragma once
// The installation of the service that scripts/service.sh started: the
// script keeps it, with the service's process id, in its state folder.

#include <QProcessEnvironment>
#include <QString>

// The installation directory of the service that scripts/service.sh
// started, while that service's process runs; empty otherwise (never
// started, stopped, or a platform where the script does not run).
QString startedServiceInstall(const QProcessEnvironment& environment);
