#pragma once
// A structure's field layout as a person reads it: each column's number,
// name, length in words, whether it is required, its code list with the
// catalogue's name, and its pattern in words; built once from the
// structure's definition, the shared structure table and the catalogue.

#include <QJsonObject>
#include <QList>
#include <QString>

#include "rows/catalogue_texts.h"
#include "words/language.h"

struct LayoutColumn {
    int number = 0;        // 1 is the first column
    QString name;          // in the language asked for
    QString length;        // the definition's "lo", as written
    QString lengthWords;   // "up to 15 characters"
    bool required = false; // "ob"
    QString codeList;      // the catalogue group "pr", such as "N33"; empty for none
    QString codeListName;  // the catalogue's name of that list, when it was read
    QString pattern;       // the catalogue's pattern named by "pt"; empty for none or when not read
    QString patternWords;  // the pattern in words
};

struct StructureLayout {
    QString structureCode;
    QString records;       // what its lines hold, such as "personal data"
    QList<LayoutColumn> columns;
};

// The layout of `definition` (a structure definition of `structureCode`),
// with the texts of `catalogue` where it was read, in `language`.
StructureLayout structureLayout(const QString& structureCode, const QJsonObject& definition,
                                const CatalogueTexts& catalogue, Language language);
