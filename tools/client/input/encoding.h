#pragma once
// The service reads a data file one byte per character (Latin-1). A file
// saved as UTF-8 would be misread ("Ñ" becomes two characters), so the
// client looks at the file first and, when it is UTF-8, validates a Latin-1
// copy of it instead. Line ends are copied as they are, so line numbers do
// not change.

#include <QList>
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

// A character of a UTF-8 line that Latin-1 cannot hold.
struct UnmappableCharacter {
    int line = 0;        // 1-based
    int column = 0;      // its field: 1 + the bars before it on the line
    int position = 0;    // its 1-based character position on the line
    uint codePoint = 0;  // the character (U+FFFD for bytes that are no UTF-8)
};

struct ConversionSettings {
    // Lines that are not valid UTF-8 are taken for Latin-1 and copied as
    // they are; otherwise their bytes are reported as unmappable.
    bool latin1LinesAllowed = true;
    // Typographic quotes, dashes and the ellipsis become their plain forms.
    bool replaceTypographic = false;
};

// What converting a file line by line found.
struct ConversionResult {
    static constexpr int kListed = 20;      // unmappable characters kept to name
    static constexpr int kLinesListed = 10; // Latin-1 lines kept to name

    bool ok = false;                          // the copy is complete and faithful
    QList<UnmappableCharacter> unmappable;    // the first kListed
    qint64 unmappableCount = 0;               // all of them
    QList<qint64> latin1Lines;                // the first kLinesListed lines read as Latin-1
    qint64 latin1LineCount = 0;               // all of them
    qint64 replacements = 0;                  // typographic characters replaced
    QString error;                            // a file problem (cannot read or write)
};

// Writes the Latin-1 form of `source` to `target`, line by line: a line
// that is valid UTF-8 is decoded as UTF-8 (a leading BOM left out), a line
// that is not is Latin-1 already (when allowed). Reads the whole file and
// lists every character that Latin-1 cannot hold; `target` is then not a
// faithful copy and `ok` is false.
ConversionResult convertToLatin1(const QString& source, const QString& target, const ConversionSettings& settings);

// One unmappable character in words: "line 3, column 5 (character 12):
// "Ω" (U+03A9) has no Latin-1 form".
QString unmappableText(const UnmappableCharacter& character);

// The Latin-1 lines of a result in words: "7, 9, 12" with "…" when more.
QString latin1LinesText(const ConversionResult& result);
