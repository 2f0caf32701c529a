#pragma once
// Where the client application's installation keeps what the service uses.

#include <QString>

// The catalogue database, into which every validation also writes its rows,
// relative to the installation directory.
constexpr char kDatabaseInInstallation[] = "assets/data/ovanza.db3";

// What is appended to an installation directory to reach its catalogue
// database: a separator and kDatabaseInInstallation, with the platform's
// separators ("\assets\data\ovanza.db3" on Windows).
QString databaseSuffix();
// `installDir` followed by databaseSuffix().
QString databasePathIn(const QString& installDir);
