#pragma once
// The few points where the service differs between platforms.

#include <QString>

// What start-up appends to the installation directory to reach the
// catalogue database: the same path written with the platform's separator.
inline QString catalogueSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\assets\\data\\ovanza.db3");
#else
    return QStringLiteral("/assets/data/ovanza.db3");
#endif
}
