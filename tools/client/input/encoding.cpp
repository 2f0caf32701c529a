/*
 * Works out whether a data file is UTF-8 and writes a Latin-1 copy of it. inspectEncoding scans
 * the file in pieces, carrying a sequence cut at a piece's end into the next piece.
 * convertToLatin1 cuts the file into lines and hands each, in order, to a LineConverter. The
 * converter sorts each line with lineKind: ASCII is copied, valid UTF-8 is decoded, and anything
 * else is copied or reported. Both paths share sequenceLength and validSequence, and all findings
 * gather in one ConversionResult whose lists are capped while its counts are not.
 */
#include "input/encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "words/file_texts.h"

namespace {

// Holds no data; it only gives tr() a translation context for the texts below.
class Encoding {
    Q_DECLARE_TR_FUNCTIONS(Encoding)
};

// Piece size of 1 MiB, which keeps memory bounded however large the file is.
constexpr qint64 kChunk = 1 << 20;
// Stored as the code point of an UnmappableCharacter to mean raw bytes that are not UTF-8;
// unmappableText tests for it.
constexpr uint kReplacement = 0xFFFD;

// The length of the UTF-8 sequence that `lead` begins, or 0 for a byte that
// cannot begin one.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up would go past
    // U+10FFFF, so all of these return 0.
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
    // Continuation bytes have the form 10xxxxxx (0x80–0xBF).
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
    // After 0xE0 a second byte below 0xA0 gives an overlong form (below U+0800); after 0xED one
    // above 0x9F encodes a surrogate (U+D800–U+DFFF).
    if (length == 3) {
        if (p[0] == 0xE0 && p[1] < 0xA0)
            return false;
        if (p[0] == 0xED && p[1] > 0x9F)
            return false;
    }
    // After 0xF0 a second byte below 0x90 is overlong (below U+10000); after 0xF4 one above 0x8F
    // goes past U+10FFFF.
    if (length == 4) {
        if (p[0] == 0xF0 && p[1] < 0x90)
            return false;
        if (p[0] == 0xF4 && p[1] > 0x8F)
            return false;
    }
    return true;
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
        // Prepending the held bytes lets a sequence cut at a piece boundary be judged whole: a
        // piece ending in 0xC3 followed by one starting with 0xA9 gives C3 A9, a valid "é".
        QByteArray bytes = pending + piece;
        pending.clear();
        if (first) {
            // Only the first piece can hold the mark, and pending is still empty at that point.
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
                // An invalid byte does not stop the scan, so a later valid sequence can still set
                // multiByte.
                ++i;
                continue;
            }
            // An incomplete sequence at the end of the buffer is held for the next piece instead
            // of being judged now.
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
        // With validUtf8 false, looksUtf8 depends only on bom, which is already settled, so later
        // pieces cannot change the answer.
        if (!facts.validUtf8 && facts.multiByte)
            break;  // nothing more to learn
    }
    // Bytes still held at end of file mean the file ends partway through a sequence.
    if (!pending.isEmpty())
        facts.validUtf8 = false;  // the file ends inside a sequence
    // read() returns empty both at end of file and on an error, so the error state is checked
    // here.
    facts.readable = file.error() == QFileDevice::NoError;
    if (!facts.readable)
        facts.error = file.errorString();
    return facts;
}

namespace {

// The plain form of a typographic character, or null when it has none.
const char* plainForm(uint codePoint)
{
    // The ellipsis grows from one character to three bytes, but the positions reported are counted
    // on the input line.
    switch (codePoint) {
    case 0x2018:
    case 0x2019:
        return "'";
    case 0x201C:
    case 0x201D:
        return "\"";
    case 0x2013:
    case 0x2014:
        return "-";
    case 0x2026:
        return "...";
    default:
        return nullptr;
    }
}

// The code point of the valid sequence of `length` bytes at `p`.
uint decode(const uchar* p, int length)
{
    // The mask keeps the payload bits of the lead byte for each length. For C3 A9: C3 & 1F = 0x03,
    // then (0x03 << 6) | (A9 & 3F = 0x29) = 0xE9. Only sequences already validated may be passed
    // in.
    static constexpr uchar kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint codePoint = p[0] & kLeadMask[length];
    for (int i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    return codePoint;
}

// Whether the line holds a byte of 0x80 or above, and whether all such
// bytes form valid UTF-8 sequences.
struct LineKind {
    bool ascii = true;
    bool validUtf8 = true;
};

LineKind lineKind(const QByteArray& line)
{
    LineKind kind;
    const uchar* p = reinterpret_cast<const uchar*>(line.constData());
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        kind.ascii = false;
        const int length = sequenceLength(p[i]);
        // Lines are whole when they reach this point, so a sequence cut by the end of the line is
        // invalid.
        if (length == 0 || i + length > n || !validSequence(p + i, length)) {
            kind.validUtf8 = false;
            return kind;
        }
        i += length;
    }
    return kind;
}

// Converts lines one at a time into `out`, noting what it finds in `result`.
class LineConverter {
public:
    // Keeps references, so the settings and result must outlive the converter; convertToLatin1
    // keeps both on its own stack.
    LineConverter(const ConversionSettings& settings, ConversionResult& result) : settings_(settings), result_(result) {}

    // Appends the Latin-1 form of `line` (its line end included) to `out`.
    void convert(QByteArray line, QByteArray& out)
    {
        // Counts calls, so convert must be called exactly once for each line, in file order.
        ++lineNumber_;
        // Only the first line can carry a BOM; kept, it would decode to U+FEFF and be reported as
        // unmappable.
        if (lineNumber_ == 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        const LineKind kind = lineKind(line);
        if (kind.ascii) {
            out.append(line);
        } else if (kind.validUtf8) {
            convertUtf8(line, out);
        } else if (settings_.latin1LinesAllowed) {
            if (result_.latin1Lines.size() < ConversionResult::kLinesListed)
                result_.latin1Lines.append(lineNumber_);
            ++result_.latin1LineCount;
            out.append(line);
        } else {
            // The line is still copied as it is, so the target keeps every line. ok ends false
            // because note raises unmappableCount.
            reportBytesNotUtf8(line);
            out.append(line);
        }
    }

private:
    // Code points up to 0xFF are their own Latin-1 byte. Position counts characters, not bytes.
    // For "Ñ|Ω": Ñ (U+00D1) becomes byte D1 at position 1; the bar is position 2 and opens column
    // 2; Ω at position 3, column 2, is noted and written as '?'.
    void convertUtf8(const QByteArray& line, QByteArray& out)
    {
        const uchar* p = reinterpret_cast<const uchar*>(line.constData());
        int column = 1;
        int position = 0;
        for (qsizetype i = 0; i < line.size();) {
            const int length = sequenceLength(p[i]);
            const uint codePoint = decode(p + i, length);
            i += length;
            ++position;
            if (codePoint <= 0xFF) {
                out.append(char(codePoint));
                // The column is raised after the bar is written, so the bar counts as part of the
                // field before it.
                if (codePoint == '|')
                    ++column;
                continue;
            }
            const char* plain = settings_.replaceTypographic ? plainForm(codePoint) : nullptr;
            if (plain) {
                out.append(plain);
                ++result_.replacements;
                continue;
            }
            note({lineNumber_, column, position, codePoint});
            // '?' keeps one output byte for each character, so the fields still line up.
            out.append('?');
        }
    }

    // Names the first byte that breaks UTF-8 on the line.
    void reportBytesNotUtf8(const QByteArray& line)
    {
        const uchar* p = reinterpret_cast<const uchar*>(line.constData());
        int column = 1;
        int position = 0;
        for (qsizetype i = 0; i < line.size();) {
            ++position;
            const int length = sequenceLength(p[i]);
            if (length == 0 || i + length > line.size() || !validSequence(p + i, length)) {
                note({lineNumber_, column, position, kReplacement});
                return;
            }
            if (p[i] == '|')
                ++column;
            i += length;
        }
    }

    // Every character is counted, but only the first kListed are kept to be named.
    void note(const UnmappableCharacter& character)
    {
        if (result_.unmappable.size() < ConversionResult::kListed)
            result_.unmappable.append(character);
        ++result_.unmappableCount;
    }

    const ConversionSettings& settings_;
    ConversionResult& result_;
    int lineNumber_ = 0;
};

}  // namespace

// The target is truncated. Each piece's complete lines are converted and written before the next
// read, so memory holds one piece plus the longest cut-off line. Lines keep their '\n', and any
// '\r' is ASCII and copied as is.
ConversionResult convertToLatin1(const QString& source, const QString& target, const ConversionSettings& settings)
{
    ConversionResult result;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = cannotReadFileText(source, in.errorString());
        return result;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error = cannotWriteFileText(target, out.errorString());
        return result;
    }
    LineConverter converter(settings, result);
    QByteArray pending;  // the start of a line cut by the end of a piece
    QByteArray latin1;
    // After end of file the loop runs once more with an empty piece, so that a last line without
    // '\n' is converted.
    for (bool last = false; !last;) {
        const QByteArray piece = in.read(kChunk);
        last = piece.isEmpty();
        pending += piece;
        latin1.clear();
        qsizetype start = 0;
        for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
            converter.convert(pending.mid(start, end + 1 - start), latin1);
        // Drops the lines already converted; an unfinished line waits for the next piece.
        pending.remove(0, start);
        if (last && !pending.isEmpty())
            converter.convert(pending, latin1);
        // A short write stops the conversion with an error, leaving the target incomplete.
        if (out.write(latin1) != latin1.size()) {
            result.error = cannotWriteFileText(target, out.errorString());
            return result;
        }
    }
    // A read error also ends the loop through an empty piece, so it is told apart only here.
    // Latin-1 lines do not make ok false; unmappable characters do.
    if (in.error() != QFileDevice::NoError)
        result.error = cannotReadFileText(source, in.errorString());
    else if (!out.flush())
        result.error = cannotWriteFileText(target, out.errorString());
    else
        result.ok = result.unmappableCount == 0;
    return result;
}

QString unmappableText(const UnmappableCharacter& character)
{
    // The code point is shown as at least four uppercase hex digits: 0x3A9 gives "03A9".
    const QString where = Encoding::tr("line %1, column %2 (character %3)")
                              .arg(character.line)
                              .arg(character.column)
                              .arg(character.position);
    if (character.codePoint == kReplacement)
        return Encoding::tr("%1: the bytes there are not UTF-8").arg(where);
    const char32_t codePoint = character.codePoint;
    return Encoding::tr("%1: \"%2\" (U+%3) has no Latin-1 form")
        .arg(where, QString::fromUcs4(&codePoint, 1),
             QString::number(character.codePoint, 16).rightJustified(4, QLatin1Char('0')).toUpper());
}

QString latin1LinesText(const ConversionResult& result)
{
    QStringList lines;
    for (qint64 line : result.latin1Lines)
        lines.append(QString::number(line));
    QString text = lines.join(QStringLiteral(", "));
    // The "…" appears only when more lines were counted than were kept.
    if (result.latin1LineCount > result.latin1Lines.size())
        text += QStringLiteral(", …");
    return text;
}
