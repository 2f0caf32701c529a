// How the client tells a UTF-8 file from a Latin-1 one, and the Latin-1
// copy it makes of a UTF-8 file line by line: same lines, same line ends,
// no BOM, Latin-1 lines kept as they are, typographic characters replaced
// on request, and every character Latin-1 cannot hold named.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "input/encoding.h"

namespace {

// Opening with WriteOnly truncates, so reusing one name for each case replaces the previous bytes
// rather than appending to them.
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
    // An empty result when the copy cannot be opened makes a missing target compare unequal to any
    // expected non-empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text larger than the pieces the client reads, with "Ñ" (two bytes in
// UTF-8) placed across the first boundary between two pieces.
QByteArray acrossPieces()
{
    // 1 << 20 is 1048576 bytes; the lead byte 0xC3 of "Ñ" goes at index 1048575, the last of the
    // first piece, and its continuation byte 0x91 becomes index 1048576, the first of the next.
    QByteArray bytes(1 << 20, 'a');
    bytes[(1 << 20) - 1] = '\xC3';
    // Ends with a CRLF line and an LF line, so the copy is also checked to keep both kinds of line
    // end after the cut.
    return bytes + "\x91|\r\nb|\n";
}

}  // namespace

TEST(Encoding, FilesAreTakenForUtf8OnlyWithABomOrValidSequences)
{
    // The cases show that plain ASCII is not taken for UTF-8, that one invalid byte anywhere makes
    // the whole file not UTF-8 even beside valid sequences, and that a sequence cut by the end of
    // the file or the overlong two-byte form 0xC0 0xAF counts as invalid.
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
    // A path that does not exist gives readable false rather than stopping the inspection.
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
        // With default settings none of these inputs has an unmappable character or a Latin-1
        // line, so both counts must stay zero.
        const ConversionResult result =
            convertToLatin1(writeFile(dir, QStringLiteral("f.txt"), c.utf8), target, ConversionSettings{});
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.unmappableCount, 0) << c.name;
        EXPECT_EQ(result.latin1LineCount, 0) << c.name;
        // The expected copy of the cut case is 1048575 'a' bytes, then 0xD1 for the rejoined "Ñ",
        // so the two halves must be decoded as one character.
        EXPECT_EQ(readFile(target), c.latin1) << c.name;
    }
}

TEST(Encoding, ACharacterLatin1CannotHoldIsNamedWithItsPlace)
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
    // Turning off Latin-1 lines makes a line that is not UTF-8 an unmappable finding worded "not
    // UTF-8", where the default copies such a line as it stands, as the Latin-1 line test below
    // shows.
    ConversionSettings strictUtf8;
    strictUtf8.latin1LinesAllowed = false;
    // Column is the field number between "|" signs, and position counts characters from 1 within
    // the line: in "01|b|cΩ|" the omega is the seventh character, in field 3; in "ab|😀" the emoji
    // is at position 4, so a character outside the basic plane counts as one position.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult result = convertToLatin1(writeFile(dir, QStringLiteral("f.txt"), c.utf8),
                                                        dir.filePath(QStringLiteral("copy.txt")), strictUtf8);
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(result.unmappableCount, 1);
        ASSERT_EQ(result.unmappable.size(), 1);
        const UnmappableCharacter& found = result.unmappable.first();
        EXPECT_EQ(found.line, c.line);
        EXPECT_EQ(found.column, c.column);
        EXPECT_EQ(found.position, c.position);
        const QString text = unmappableText(found);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("line %1, column %2").arg(c.line).arg(c.column))) << text.toStdString();
    }
}

TEST(Encoding, EveryCharacterLatin1CannotHoldIsFoundInOnePass)
{
    // 25 lines with an omega each, and one with two: all 27 counted, the
    // first 20 named in file order.
    QByteArray bytes;
    // Each line is "01|ESPAÑA|xΩ|": the Ñ fits Latin-1 and is copied, the omega does not; counting
    // 0, 1, |, E, S, P, A, Ñ, A, |, x, Ω puts it at position 12 in field 3.
    for (int line = 1; line <= 25; ++line)
        bytes += "01|ESPA\xC3\x91" "A|x\xCE\xA9|\n";
    bytes += "\xE2\x82\xAC|\xE2\x82\xAC|\n";
    QTemporaryDir dir;
    const ConversionResult result = convertToLatin1(writeFile(dir, QStringLiteral("f.txt"), bytes),
                                                    dir.filePath(QStringLiteral("copy.txt")), ConversionSettings{});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.unmappableCount, 27);
    ASSERT_EQ(result.unmappable.size(), ConversionResult::kListed);
    for (int i = 0; i < result.unmappable.size(); ++i) {
        EXPECT_EQ(result.unmappable[i].line, i + 1);
        EXPECT_EQ(result.unmappable[i].column, 3);
        EXPECT_EQ(result.unmappable[i].position, 12);
        EXPECT_EQ(result.unmappable[i].codePoint, 0x03A9u);
    }
}

TEST(Encoding, LatinOneLinesOfAUtf8FileAreKeptAndNamed)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray latin1;
        QList<qint64> lines;
        qint64 count;
        QString text;
    };
    // Odd lines hold É in UTF-8 (0xC3 0x89) and even lines in Latin-1 (0xC9); both give the same
    // copied line, and the seven even lines are the ones named.
    QByteArray manyUtf8;
    QByteArray manyLatin1;
    for (int line = 1; line <= 14; ++line) {
        manyUtf8 += line % 2 ? "P\xC3\x89REZ|\n" : "P\xC9REZ|\n";
        manyLatin1 += "P\xC9REZ|\n";
    }
    // The second case shows the choice is made per line: a line with a valid "Ñ" and a stray 0xD1
    // is copied byte for byte, keeping its 0xC3 0x91, while the valid first line is converted.
    const Case cases[] = {
        {"one Latin-1 line among UTF-8 ones", "01|ESPA\xC3\x91" "A|\r\n02|MU\xD1OZ|\r\n03|\xC3\xA9|\r\n",
         "01|ESPA\xD1" "A|\r\n02|MU\xD1OZ|\r\n03|\xE9|\r\n", {2}, 1, QStringLiteral("2")},
        {"a line with valid UTF-8 and a stray byte is Latin-1", "\xC3\x91|\n\xC3\x91|\xD1|\n",
         "\xD1|\n\xC3\x91|\xD1|\n", {2}, 1, QStringLiteral("2")},
        {"a last line without a line end", "\xC3\x91|\n\xD1|", "\xD1|\n\xD1|", {2}, 1, QStringLiteral("2")},
        {"more Latin-1 lines than are named", manyUtf8, manyLatin1, {2, 4, 6, 8, 10, 12, 14}, 7,
         QStringLiteral("2, 4, 6, 8, 10, 12, 14")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = dir.filePath(QStringLiteral("copy.txt"));
        const ConversionResult result =
            convertToLatin1(writeFile(dir, QStringLiteral("f.txt"), c.bytes), target, ConversionSettings{});
        // By default a Latin-1 line does not make the conversion fail; it is copied unchanged and
        // its number recorded.
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(readFile(target), c.latin1);
        EXPECT_EQ(result.latin1Lines, c.lines);
        EXPECT_EQ(result.latin1LineCount, c.count);
        // latin1LinesText joins the named line numbers with ", ".
        EXPECT_EQ(latin1LinesText(result), c.text);
    }

    QByteArray beyondNamed;
    // Each round adds one UTF-8 line and one Latin-1 line, so kLinesListed + 3 rounds give that
    // many Latin-1 lines, three more than are named.
    for (int line = 1; line <= ConversionResult::kLinesListed + 3; ++line)
        beyondNamed += "\xC3\x91|\n\xD1|\n";
    const ConversionResult result = convertToLatin1(writeFile(dir, QStringLiteral("f.txt"), beyondNamed),
                                                    dir.filePath(QStringLiteral("copy.txt")), ConversionSettings{});
    EXPECT_EQ(result.latin1LineCount, ConversionResult::kLinesListed + 3);
    EXPECT_EQ(result.latin1Lines.size(), ConversionResult::kLinesListed);
    // Lines beyond those named show only as a trailing ", …" in the text, while the count stays
    // exact.
    EXPECT_TRUE(latin1LinesText(result).endsWith(QStringLiteral(", …")));
}

TEST(Encoding, TypographicCharactersAreReplacedOnlyWhenAsked)
{
    // ’ ‘ “ ” – — … and one omega, which has no plain form.
    const QByteArray bytes = "O\xE2\x80\x99NEIL|\xE2\x80\x98x\xE2\x80\x9C" "a\xE2\x80\x9D|1\xE2\x80\x93" "2\xE2\x80\x94|"
                             "\xE2\x80\xA6|\n\xCE\xA9|\n";
    QTemporaryDir dir;
    const QString source = writeFile(dir, QStringLiteral("f.txt"), bytes);
    const QString target = dir.filePath(QStringLiteral("copy.txt"));

    ConversionSettings replacing;
    replacing.replaceTypographic = true;
    const ConversionResult replaced = convertToLatin1(source, target, replacing);
    EXPECT_EQ(replaced.replacements, 7);
    EXPECT_EQ(replaced.unmappableCount, 1);
    EXPECT_EQ(replaced.unmappable.first().line, 2);
    EXPECT_EQ(readFile(target), QByteArray("O'NEIL|'x\"a\"|1-2-|...|\n?|\n"));

    // The same target is overwritten; without replacement the seven typographic characters join
    // the omega as unmappable, 8 in all, and the first found is the right quote at position 2.
    const ConversionResult kept = convertToLatin1(source, target, ConversionSettings{});
    EXPECT_EQ(kept.replacements, 0);
    EXPECT_EQ(kept.unmappableCount, 8);
    EXPECT_EQ(kept.unmappable.first().position, 2);  // the ’ after O
}
