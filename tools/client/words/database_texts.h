#pragma once
// The client's words for a failure of its own access to the installation's
// database (reading the run's rows or the catalogue, removing the run's
// rows), in the language installed: what happened and what to do, with
// SQLite's own text (always English) kept after it as the detail.

#include <QString>

// For SQLite result code `code` (primary or extended; 0 when unknown) and
// SQLite's text: "another program keeps the database locked ...; wait until
// it has finished, or close it, and run the command again (SQLite says:
// "database is locked")".
QString databaseProblemText(int code, const QString& sqliteText);
