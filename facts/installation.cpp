#include "facts/installation.h"

#include <QDir>

QString databaseSuffix()
{
    return QDir::toNativeSeparators(QLatin1Char('/') + QLatin1String(kDatabaseInInstallation));
}

QString databasePathIn(const QString& installDir)
{
    return installDir + databaseSuffix();
}
