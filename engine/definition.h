#pragma once
// The structure definition of one validation, decoded from the base64 JSON
// text of a "130" request: which file, which structure, how each column is
// checked. Immutable once decoded, so every thread of the run reads it
// without a lock.

#include <QList>
#include <QString>

#include "catalogue/catalogue.h"
#include "rules/column_def.h"

struct Structure;

struct ValidationDefinition {
    QString structureCode;   // "codigo": names the result table and the duplicate codes
    QString dataPath;        // "path"
    QString description;     // "descripcion"
    int columnCount = 0;     // "ncolumnas"
    QList<ColumnDef> columns;
    // The structure whose rule "funcion" names; nullptr when it names none,
    // and then no line is checked as a record and none is stored.
    const Structure* ruleStructure = nullptr;
    // The structure of "codigo"; nullptr for an unknown code, and then every
    // accepted record fails to store.
    const Structure* tableStructure = nullptr;
};

// Decodes `requestText` (the base64 definition) into `definition`. Returns
// an empty text on success, otherwise the set-up code: "900" not JSON,
// "901" no structure code, "903" no path, "904" a column count below 1,
// "909" a length text that does not parse, "905" column objects that differ
// from the count. Pattern numbers ("pt") are looked up in `catalogue`.
QString decodeDefinition(const QString& requestText, const Catalogue& catalogue,
                         ValidationDefinition& definition);
