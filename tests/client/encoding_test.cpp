// How the client tells a UTF-8 file from a Latin-1 one, and the Latin-1
// copy it makes of a UTF-8 file: same lines, same line ends, no BOM, and a
// clear stop at a character Latin-1 cannot hold.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "input/encoding.h"

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text larger than the pieces the client reads, with "Ñ" (two bytes in
// UTF-8) placed across the first boundary between two pieces.
QByteArray acrossPieces()
{
    QByteArray bytes(1 << 20, 'a');
    bytes[(1 << 20) - 1] = '\xC3';
    return bytes + "\x91|\r\nb|\n";
}

}  // namespace

TEST(Encoding, FilesAreTakenForUtf8OnlyWithABomOrValidSequences)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool utf8;
        bool bom;
    } cases[] = {
        {"plain ASCII", "01|12345678|604|\n", false, false},
        {"UTF-8 with an N tilde", "01|ESPA\xC3\x91" "A|\n", true, false},
        {"BOM before ASCII", "\xEF\xBB\xBF" "01|x|\n", true, true},
        {"Latin-1 with an N tilde", "01|ESPA\xD1" "A|\n", false, false},
        {"UTF-8 and a stray Latin-1 byte", "\xC3\x91|\xD1|\n", false, false},
        {"ends inside a sequence", "01|\xC3", false, false},
        {"overlong form", "01|\xC0\xAF|\n", false, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const EncodingFacts facts = inspectEncoding(writeFile(dir, QStringLiteral("f.txt"), c.bytes));
        EXPECT_TRUE(facts.readable) << c.name;
        EXPECT_EQ(facts.looksUtf8(), c.utf8) << c.name;
        EXPECT_EQ(facts.bom, c.bom) << c.name;
    }
    EXPECT_FALSE(inspectEncoding(dir.filePath(QStringLiteral("missing.txt"))).readable);
}

TEST(Encoding, TheLatin1CopyKeepsLinesAndLineEnds)
{
    struct Case {
        const char* name;
        QByteArray utf8;
        QByteArray latin1;
    } cases[] = {
        {"N tilde", "01|ESPA\xC3\x91" "A|\n02|b|\n", "01|ESPA\xD1" "A|\n02|b|\n"},
        {"BOM left out", "\xEF\xBB\xBF" "01|x|\r\n02|y|\r\n", "01|x|\r\n02|y|\r\n"},
        {"no line end at the end", "\xC3\xA9|", "\xE9|"},
        {"a character cut by the end of a piece", acrossPieces(),
         QByteArray(1 << 20, 'a').left((1 << 20) - 1) + "\xD1|\r\nb|\n"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString target = dir.filePath(QStringLiteral("copy.txt"));
        const ConversionResult result = convertUtf8ToLatin1(writeFile(dir, QStringLiteral("f.txt"), c.utf8), target);
        EXPECT_TRUE(result.ok) << c.name << " " << conversionStopText(result).toStdString();
        EXPECT_EQ(readFile(target), c.latin1) << c.name;
    }
}

TEST(Encoding, ACharacterLatin1CannotHoldStopsTheCopyAndIsNamed)
{
    struct Case {
        const char* name;
        QByteArray utf8;
        int line;
        int column;
        int position;
        const char* text;
    } cases[] = {
        {"Greek omega on line 2, field 3", "01|a|\n01|b|c\xCE\xA9|\n", 2, 3, 7, "\"\xCE\xA9\" (U+03A9) has no Latin-1 form"},
        {"euro sign first", "\xE2\x82\xAC|\n", 1, 1, 1, "(U+20AC)"},
        {"emoji outside the basic plane", "ab|\xF0\x9F\x98\x80|\n", 1, 2, 4, "(U+1F600)"},
        {"bytes that are not UTF-8", "\xEF\xBB\xBF" "a|\n\xD1|\n", 2, 1, 1, "not UTF-8"},
        {"a file that ends inside a sequence", "a|\n\xC3", 2, 1, 1, "not UTF-8"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult result =
            convertUtf8ToLatin1(writeFile(dir, QStringLiteral("f.txt"), c.utf8), dir.filePath(QStringLiteral("copy.txt")));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(result.position, c.position);
        const QString text = conversionStopText(result);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("line %1, column %2").arg(c.line).arg(c.column))) << text.toStdString();
    }
}
