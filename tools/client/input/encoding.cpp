#include "input/encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "words/file_texts.h"

namespace {

class Encoding {
    Q_DECLARE_TR_FUNCTIONS(Encoding)
};

constexpr qint64 kChunk = 1 << 20;
constexpr uint kReplacement = 0xFFFD;

// The length of the UTF-8 sequence that `lead` begins, or 0 for a byte that
// cannot begin one.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// Whether the sequence of `length` bytes at `p` is valid UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF).
bool validSequence(const uchar* p, int length)
{
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(p[i]))
            return false;
    }
    if (length == 3) {
        if (p[0] == 0xE0 && p[1] < 0xA0)
            return false;
        if (p[0] == 0xED && p[1] > 0x9F)
            return false;
    }
    if (length == 4) {
        if (p[0] == 0xF0 && p[1] < 0x90)
            return false;
        if (p[0] == 0xF4 && p[1] > 0x8F)
            return false;
    }
    return true;
}

// Whether `tail`, the last bytes of a file, ends with the start of a
// multi-byte sequence that its continuation bytes do not complete.
bool endsInsideSequence(const QByteArray& tail)
{
    const uchar* p = reinterpret_cast<const uchar*>(tail.constData());
    for (qsizetype i = tail.size() - 1; i >= 0; --i) {
        if (isContinuation(p[i]))
            continue;
        const int length = sequenceLength(p[i]);
        return length > 1 && i + length > tail.size();
    }
    return false;
}

}  // namespace

EncodingFacts inspectEncoding(const QString& path)
{
    EncodingFacts facts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        facts.error = file.errorString();
        return facts;
    }
    QByteArray pending;  // the start of a sequence cut by the end of a piece
    bool first = true;
    for (;;) {
        const QByteArray piece = file.read(kChunk);
        if (piece.isEmpty())
            break;
        QByteArray bytes = pending + piece;
        pending.clear();
        if (first) {
            facts.bom = bytes.startsWith("\xEF\xBB\xBF");
            first = false;
        }
        const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
        const qsizetype n = bytes.size();
        for (qsizetype i = 0; i < n;) {
            if (p[i] < 0x80) {
                ++i;
                continue;
            }
            const int length = sequenceLength(p[i]);
            if (length == 0) {
                facts.validUtf8 = false;
                ++i;
                continue;
            }
            if (i + length > n) {
                pending = bytes.mid(i);
                break;
            }
            if (validSequence(p + i, length)) {
                facts.multiByte = true;
                i += length;
            } else {
                facts.validUtf8 = false;
                ++i;
            }
        }
        if (!facts.validUtf8 && facts.multiByte)
            break;  // nothing more to learn
    }
    if (!pending.isEmpty())
        facts.validUtf8 = false;  // the file ends inside a sequence
    facts.readable = file.error() == QFileDevice::NoError;
    if (!facts.readable)
        facts.error = file.errorString();
    return facts;
}

namespace {

// Where the conversion is in the text: line, column (fields by "|") and
// the character within the line.
struct TextPlace {
    int line = 1;
    int column = 1;
    int position = 0;
};

// Converts `text` to Latin-1 into `latin1`, moving `place` on. The index of
// the first character Latin-1 cannot hold, with `result` naming it; -1 when
// every character converted.
qsizetype toLatin1(const QString& text, QByteArray& latin1, TextPlace& place, ConversionResult& result)
{
    latin1.resize(text.size());
    char* bytes = latin1.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        ++place.position;
        if (ch.unicode() > 0xFF) {
            result.line = place.line;
            result.column = place.column;
            result.position = place.position;
            result.codePoint = ch.isHighSurrogate() && i + 1 < text.size() ? QChar::surrogateToUcs4(ch, text.at(i + 1))
                                                                           : ch.unicode();
            return i;
        }
        bytes[i] = char(ch.unicode());
        if (ch == QLatin1Char('\n')) {
            ++place.line;
            place.column = 1;
            place.position = 0;
        } else if (ch == QLatin1Char('|')) {
            ++place.column;
        }
    }
    return -1;
}

}  // namespace

ConversionResult convertUtf8ToLatin1(const QString& source, const QString& target)
{
    ConversionResult result;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = cannotReadText(source, in.errorString());
        return result;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error = cannotWriteText(target, out.errorString());
        return result;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    TextPlace place;
    bool first = true;
    QByteArray latin1;
    QByteArray tail;  // the last bytes read, to see whether the file ends inside a sequence
    for (bool last = false; !last;) {
        const QByteArray piece = in.read(kChunk);
        last = piece.isEmpty();
        QString text;
        if (!last) {
            text = decoder.decode(piece);
            tail = (tail + piece).right(3);
        } else if (endsInsideSequence(tail)) {
            text = QChar(kReplacement);  // the decoder keeps such bytes back; they are no character
        }
        if (first && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        first = first && text.isEmpty();
        const qsizetype stop = toLatin1(text, latin1, place, result);
        if (stop >= 0) {
            out.write(latin1.constData(), stop);
            return result;
        }
        if (out.write(latin1) != latin1.size()) {
            result.error = cannotWriteText(target, out.errorString());
            return result;
        }
    }
    if (in.error() != QFileDevice::NoError)
        result.error = cannotReadText(source, in.errorString());
    else if (!out.flush())
        result.error = cannotWriteText(target, out.errorString());
    else
        result.ok = true;
    return result;
}

QString conversionStopText(const ConversionResult& result)
{
    const QString where = Encoding::tr("line %1, column %2 (character %3)")
                              .arg(result.line)
                              .arg(result.column)
                              .arg(result.position);
    if (result.codePoint == kReplacement)
        return Encoding::tr("%1: the bytes there are not UTF-8").arg(where);
    const char32_t codePoint = result.codePoint;
    return Encoding::tr("%1: \"%2\" (U+%3) has no Latin-1 form")
        .arg(where, QString::fromUcs4(&codePoint, 1),
             QString::number(result.codePoint, 16).rightJustified(4, QLatin1Char('0')).toUpper());
}
