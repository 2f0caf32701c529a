#include "engine/checked_block.h"

#include <cstring>

TextRef CheckedBlock::addText(const QString& text)
{
    TextRef ref{int(bytes.size()), 0};
    const QChar* chars = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Plain ASCII, the usual case, byte for byte.
    while (i < n && chars[i].unicode() < 0x80) {
        bytes.push_back(char(chars[i].unicode()));
        ++i;
    }
    if (i < n) {
        const QByteArray rest = QStringView(chars + i, n - i).toUtf8();
        bytes.append(rest.constData(), size_t(rest.size()));
    }
    ref.size = int(bytes.size()) - ref.offset;
    return ref;
}

TextRef CheckedBlock::addText(const char* latin1, int size)
{
    TextRef ref{int(bytes.size()), 0};
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(latin1[i]);
        if (c < 0x80) {
            bytes.push_back(char(c));
        } else {
            bytes.push_back(char(0xC0 | (c >> 6)));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    ref.size = int(bytes.size()) - ref.offset;
    return ref;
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
    item.tipDoc = tipDoc;
    item.numDoc = numDoc;
    item.codPais = codPais;
    item.origin = origin;
    errors.push_back(item);
}
