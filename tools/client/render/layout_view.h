#pragma once
// A structure's field layout on the terminal (a table for people, in the
// language installed) and as JSON (for tools; keys the same in every
// language).

#include <QByteArray>
#include <QString>

#include "report/structure_layout.h"

// "Structure 010400 (personal data): 41 columns" and a table of the
// columns; ends with a line end.
QString layoutText(const StructureLayout& layout);

// {"structure", "records", "columns": [{"number", "name", "length",
// "lengthInWords", "required", "codeList", "codeListName", "pattern",
// "patternInWords"}]}, indented.
QByteArray layoutJson(const StructureLayout& layout);
