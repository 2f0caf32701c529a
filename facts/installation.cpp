/*
 * Builds the catalogue database path under an installation directory taken as given.
 */
#include "facts/installation.h"

#include <QDir>

QString databasePathIn(const QString& installDir)
{
    return installDir + QDir::toNativeSeparators(QLatin1Char('/') + QLatin1String(kDatabaseInInstallation));
}
