/*
 * Keeps the table of set-up codes, each pairing an enum value with the text a refusal carries and
 * a meaning in Spanish and English, and looks entries up in either direction by a linear scan. The
 * table is built once on first use and lives for the rest of the program, so the pointers returned
 * by setupCodeWithText stay valid.
 */
#include "facts/setup_codes.h"

const QList<SetupCodeFacts>& allSetupCodes()
{
    // Listed in rising order of text; no entry uses "902".
    static const QList<SetupCodeFacts> codes = {
        {SetupCode::InvalidJson, "900",
         {"la definición de la estructura no es JSON válido", "the structure definition is not valid JSON"}},
        {SetupCode::NoStructureCode, "901",
         {"la definición de la estructura no tiene código de estructura (\"codigo\")",
          "the structure definition has no structure code (\"codigo\")"}},
        {SetupCode::NoDataPath, "903",
         {"la definición de la estructura no nombra ningún archivo de datos (\"path\")",
          "the structure definition names no data file (\"path\")"}},
        {SetupCode::ColumnCountBelowOne, "904",
         {"la definición de la estructura da un número de columnas (\"ncolumnas\") menor que 1",
          "the structure definition gives a column count (\"ncolumnas\") below 1"}},
        {SetupCode::ColumnObjectsDiffer, "905",
         {"el número de objetos de columna (\"columnas\") no coincide con el número de columnas (\"ncolumnas\")",
          "the number of column objects (\"columnas\") differs from the column count (\"ncolumnas\")"}},
        {SetupCode::DataFileUnreadable, "906",
         {"el servicio no puede abrir el archivo de datos para leerlo",
          "the service cannot open the data file for reading"}},
        {SetupCode::DataFileEmpty, "907", {"el archivo de datos está vacío", "the data file is empty"}},
        {SetupCode::KeyIndexNotCreated, "908",
         {"el servicio no puede crear su archivo de índice de claves en su carpeta temporal",
          "the service cannot create its key index file in its temporary directory"}},
        {SetupCode::InvalidLengthText, "909",
         {"el texto de longitud (\"lo\") de una columna no es válido", "a column's length text (\"lo\") is not valid"}},
    };
    return codes;
}

QString setupCodeText(SetupCode code)
{
    // A code missing from the table gives an empty string rather than any text.
    for (const SetupCodeFacts& entry : allSetupCodes()) {
        if (entry.code == code)
            return QLatin1String(entry.text);
    }
    return QString();
}

const SetupCodeFacts* setupCodeWithText(const QString& text)
{
    for (const SetupCodeFacts& entry : allSetupCodes()) {
        // The whole text must match, so " 905" or "9050" finds no entry and gives nullptr.
        if (text == QLatin1String(entry.text))
            return &entry;
    }
    return nullptr;
}
