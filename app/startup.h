#pragma once
// Start-up steps of the service: the catalogue path, opening the catalogue,
// and the error boxes.

#include <QString>

// The catalogue database path: the installation directory with the fixed
// suffix appended as plain text (nothing added or removed).
QString catalogueDbPathFor(const QString& installDir);

// Opens the catalogue at `path` as the default connection, loads the code
// lists and patterns, and closes the connection again. On failure shows the
// driver's error in a box and returns false.
bool openCatalogue(const QString& path);

// A modal critical box with one OK button and no parent.
void showErrorBox(const QString& title, const QString& text);
