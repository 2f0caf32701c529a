#pragma once
// The service reads a data file one byte per character (Latin-1). A file
// saved as UTF-8 would be misread ("Ñ" becomes two characters), so the
// client looks at the file first and, when it is UTF-8, validates a Latin-1
// copy of it instead. Line ends are copied as they are, so line numbers do
// not change.

#include <QString>

struct EncodingFacts {
    bool readable = false;   // the file could be read to its end
    bool bom = false;        // it begins with the UTF-8 byte-order mark
    bool multiByte = false;  // it holds at least one valid multi-byte UTF-8 sequence
    bool validUtf8 = true;   // every byte of 0x80 and above belongs to a valid sequence
    QString error;           // why it could not be read

    // The file is taken for UTF-8: a BOM, or multi-byte sequences and no invalid byte.
    bool looksUtf8() const { return bom || (multiByte && validUtf8); }
};

// Reads the file at `path` once, in pieces, and says what it holds.
EncodingFacts inspectEncoding(const QString& path);

// Where a UTF-8 file cannot be written in Latin-1.
struct ConversionResult {
    bool ok = false;
    int line = 0;        // 1-based, of the first character that stops it
    int column = 0;      // its field: 1 + the bars before it on the line
    int position = 0;    // its 1-based character position on the line
    uint codePoint = 0;  // the character (U+FFFD for bytes that are no UTF-8)
    QString error;       // a file problem (cannot read or write)
};

// Writes the Latin-1 form of the UTF-8 file `source` (a leading BOM left
// out) to `target`. Stops at the first character outside Latin-1 or byte
// sequence that is not UTF-8, leaving `target` incomplete.
ConversionResult convertUtf8ToLatin1(const QString& source, const QString& target);

// The stop of a conversion in words: "line 3, column 5 (character 12):
// "Ω" (U+03A9) has no Latin-1 form".
QString conversionStopText(const ConversionResult& result);
