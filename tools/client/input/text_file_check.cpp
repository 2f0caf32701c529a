/*
 * Decides from a file's first 64 KiB whether it is text. The decision is refused on any NUL byte
 * or on more than one control byte in twenty. checkTextFile reads the block and passes it to
 * checkTextBlock, and notTextMessage turns the counts into the client's message.
 */
#include "input/text_file_check.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Holds no data; it only gives tr() a translation context.
class TextFileCheck {
    Q_DECLARE_TR_FUNCTIONS(TextFileCheck)
};

bool isControl(uchar c)
{
    switch (c) {
    case '\t': case '\n': case '\v': case '\f': case '\r':
        return false;
    case 0x1A:  // the end-of-file mark of old DOS text
        return false;
    default:
        return c < 0x20 || c == 0x7F;
    }
}

}  // namespace

TextCheck checkTextBlock(const QByteArray& block)
{
    TextCheck check;
    check.looked = int(block.size());
    for (int i = 0; i < block.size(); ++i) {
        const uchar c = uchar(block.at(i));
        // Only the first NUL is kept, as a 0-based offset.
        if (c == 0 && check.firstNul < 0)
            check.firstNul = i;
        if (isControl(c))
            ++check.controlBytes;
    }
    // In a full 65536-byte block, 3276 control bytes pass (3276 × 20 = 65520), while 3277 fail.
    check.text = check.firstNul < 0 && qint64(check.controlBytes) * 20 <= check.looked;
    return check;
}

TextCheck checkTextFile(const QString& path)
{
    QFile file(path);
    // A default TextCheck has text true, so a file that cannot be opened is not refused here.
    if (!file.open(QIODevice::ReadOnly))
        return TextCheck();
    return checkTextBlock(file.read(kTextCheckBytes));
}

QString notTextMessage(const QString& path, const TextCheck& check)
{
    // The offset is shown counted from 1.
    const QString why = check.firstNul >= 0
                            ? TextFileCheck::tr("it holds NUL bytes (the first at byte %1)").arg(check.firstNul + 1)
                            : TextFileCheck::tr("%1 of its first %2 bytes are control characters")
                                  .arg(check.controlBytes)
                                  .arg(check.looked);
    return TextFileCheck::tr("%1 is not a text file: %2. The service validates text files, one record per line with "
                             "fields separated by \"|\"; save a spreadsheet as text (not as .xlsx or .ods), and "
                             "unpack a compressed file first")
        .arg(path, why);
}
