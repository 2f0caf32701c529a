#pragma once
// The finding codes that the line checks write whatever the structure: the
// line's shape, the checks of every column against its definition, the two
// column rules that report, and the free-text code. Every structure can get
// them; a structure rule adds its own (structure_table.h).

#include <QList>

enum class LineCode {
    WrongColumnCount,     // "001": the line does not have the structure's column count plus one parts
    NoClosingBar,         // "EPR1.59": the line does not end with "|"
    RequiredValueMissing, // "EPR1.38": a required column is empty
    WrongLength,          // "EPR1.39": the value does not fit the column's length text
    PatternMismatch,      // "EPR1.36": the value does not match the column's pattern
    NotInCodeList,        // "EPR1.37": the value is not in the column's code list
    InvalidDate,          // "EPR1.43": column rule "fcFecha"
    NegativeNumber,       // "EPR1.40": column rule "fcPositivo"
    FreeText,             // "666": a text instead of a code (a refused row, a line too long to read)
};

// Where a line code is reported.
enum class CodePlace {
    WholeLine,      // column 0
    CheckedColumn,  // the column whose value failed
};

// The code as written into resumen_error.
constexpr const char* lineCodeText(LineCode code)
{
    switch (code) {
    case LineCode::WrongColumnCount: return "001";
    case LineCode::NoClosingBar: return "EPR1.59";
    case LineCode::RequiredValueMissing: return "EPR1.38";
    case LineCode::WrongLength: return "EPR1.39";
    case LineCode::PatternMismatch: return "EPR1.36";
    case LineCode::NotInCodeList: return "EPR1.37";
    case LineCode::InvalidDate: return "EPR1.43";
    case LineCode::NegativeNumber: return "EPR1.40";
    case LineCode::FreeText: return "666";
    }
    return "";
}

constexpr CodePlace lineCodePlace(LineCode code)
{
    switch (code) {
    case LineCode::RequiredValueMissing:
    case LineCode::WrongLength:
    case LineCode::PatternMismatch:
    case LineCode::NotInCodeList:
        return CodePlace::CheckedColumn;
    default:
        return CodePlace::WholeLine;
    }
}

// Every line code, in the order above.
const QList<LineCode>& allLineCodes();
