#pragma once
// The SQL statements a validation run prepares.

#include <QString>

// The INSERT into resumen_error, with the nine named parameters :param0..:param8.
QString errorInsertText();
// The INSERT into the result table of a structure code; empty for an
// unknown code (it then does not prepare and every record INSERT fails).
QString structureInsertText(const QString& structureCode);
