#pragma once
// A failed Qt SQL call on the installation's database, said for a person.

#include <QSqlError>

#include "words/database_texts.h"

// databaseProblemText for `error`: SQLite's result code and its own text
// (the driver's text when SQLite gave none).
inline QString sqlProblemText(const QSqlError& error)
{
    const QString sqliteText = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return databaseProblemText(error.nativeErrorCode().toInt(), sqliteText);
}
