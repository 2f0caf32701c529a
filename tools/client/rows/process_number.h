#pragma once
// The process number of one client run: bound to the validation with "135",
// it is the number that the run's rows carry, so the client finds its own
// rows by it.

#include <QString>
#include <functional>

// Draws random numbers from 1 to 2147483647 (31 bits) until `unused`
// accepts one; 0 when `attempts` draws found none.
int drawProcessNumber(const std::function<bool(int)>& unused, int attempts = 100);

// A random number that no row of the database at `dbPath` carries (in
// `structureCode`'s result table or resumen_error); 0 when none was found
// or the database cannot be read. The service refuses, with "910", a
// number that a waiting or running validation holds: draw again then.
int chooseProcessNumber(const QString& dbPath, const QString& structureCode);
