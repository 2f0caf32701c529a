#pragma once
// SQLite admits one writing transaction per database file at a time. Runs
// take this process-wide turn before their transaction begins and give it
// back after commit or rollback, so concurrent validations wait for each
// other instead of failing their INSERTs on a busy database.

#include <QMutex>

QMutex& databaseWriteTurn();
