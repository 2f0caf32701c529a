#pragma once
// The coded finding of a structure rule, reported with the line's identity.

#include <QString>

#include "rules/column_def.h"
#include "rules/error_list.h"

// Appends `code` on `column` with fields 1, 2 and 3 of the line, untrimmed,
// as tipDoc, numDoc and codPais.
inline void addLineError(ErrorList& errors, const Fields& f, const QString& code, int column)
{
    addError(errors, code, column, f[1], f[2], f[3]);
}
