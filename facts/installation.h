#pragma once
// Where the client application's installation keeps what the service uses.

#include <QString>

// The catalogue database, into which every validation also writes its rows,
// relative to the installation directory.
constexpr char kDatabaseInInstallation[] = "assets/data/ovanza.db3";

// The catalogue database of an installation: `installDir`, a separator and
// kDatabaseInInstallation, what is appended written with the platform's
// separators ("\assets\data\ovanza.db3" on Windows).
QString databasePathIn(const QString& installDir);
