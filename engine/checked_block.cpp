/*
 * Fills a CheckedBlock's byte buffer: texts are encoded to UTF-8 by hand, ASCII inside the read
 * line texts is referenced in place, and numbers are appended as decimal digits or as raw double
 * bytes. Each append returns a TextRef with offset and size, which text() and number() resolve
 * later.
 */
#include "engine/checked_block.h"

#include <charconv>
#include <cstring>

TextRef CheckedBlock::addText(const QString& text)
{
    const qsizetype n = text.size();
    const size_t start = bytes.size();
    // Room for the worst case (three bytes per character), trimmed below.
    bytes.resize(start + size_t(n) * 3);
    char* out = bytes.data() + start;
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = chars[i];
        // A UTF-16 unit below 0x800 takes at most two bytes; for example 'é' (0xE9) becomes 0xC3
        // 0xA9.
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            break;  // surrogates: the rest the long way
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    // Trims to what was written; on a surrogate this drops the unused room before QString's own
    // converter encodes the rest.
    bytes.resize(size_t(out - bytes.data()));
    if (i < n) {
        const QByteArray rest = QStringView(text).mid(i).toUtf8();
        bytes.append(rest.constData(), size_t(rest.size()));
    }
    return TextRef{int(start), int(bytes.size() - start)};
}

TextRef CheckedBlock::refer(const char* latin1, int size)
{
    // Bytes outside the line texts cannot be referred to by position, so they are copied.
    if (latin1 < lineText || latin1 + size > lineText + lineTextSize)
        return addText(latin1, size);
    unsigned char high = 0;
    for (int i = 0; i < size; ++i)
        high |= static_cast<unsigned char>(latin1[i]);
    // The complement marks the in-line case: bytes at position 0 of lineText get offset -1, and
    // those at position 5 get -6.
    if (high < 0x80)
        return TextRef{~int(latin1 - lineText), size};
    return addText(latin1, size);
}

TextRef CheckedBlock::addText(const char* latin1, int size)
{
    const size_t start = bytes.size();
    // A byte below 0x80 is its own UTF-8; each other one takes two bytes.
    int high = 0;
    for (int i = 0; i < size; ++i)
        high += static_cast<unsigned char>(latin1[i]) >> 7;
    if (high == 0) {
        bytes.append(latin1, size_t(size));
        return TextRef{int(start), size};
    }
    bytes.resize(start + size_t(size + high));
    char* out = bytes.data() + start;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(latin1[i]);
        if (c < 0x80) {
            *out++ = char(c);
        } else {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return TextRef{int(start), size + high};
}

TextRef CheckedBlock::addDecimal(qint64 number)
{
    // 24 bytes hold any qint64: at most 19 digits and a sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const size_t start = bytes.size();
    bytes.append(digits, size_t(end - digits));
    return TextRef{int(start), int(bytes.size() - start)};
}

void CheckedBlock::addError(const Finding& finding, ErrorOrigin origin)
{
    ErrorItem item;
    item.column = finding.column;
    item.code = addText(finding.code);
    item.description = addText(finding.description);
    item.tipDoc = addText(finding.identity.tipDoc);
    item.numDoc = addText(finding.identity.numDoc);
    item.codPais = addText(finding.identity.codPais);
    item.origin = origin;
    errors.push_back(item);
}

void CheckedBlock::addError(const char* code, int column, const TextRef& tipDoc, const TextRef& numDoc,
                            const TextRef& codPais, ErrorOrigin origin)
{
    ErrorItem item;
    item.column = column;
    item.code = addText(code, int(std::strlen(code)));
    // The identity refs are the caller's and are not re-encoded; the description stays a zero-size
    // reference.
    item.tipDoc = tipDoc;
    item.numDoc = numDoc;
    item.codPais = codPais;
    item.origin = origin;
    errors.push_back(item);
}

TextRef CheckedBlock::addNumber(double number)
{
    const size_t start = bytes.size();
    // Raw bytes read back exactly; number() copies them out with memcpy because the offset need
    // not be aligned for a double.
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    return TextRef{int(start), int(sizeof number)};
}

double CheckedBlock::number(const TextRef& ref) const
{
    double number = 0;
    std::memcpy(&number, bytes.data() + ref.offset, sizeof number);
    return number;
}
