// Reading a data file as the validation sees its lines: line ends, zero
// bytes, lines longer than the reader keeps, reads of any size.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/line_reader.h"

namespace {

// Each call writes the same lines.txt in `dir`, so the cases of one test reuse one path, each
// replacing the last one's content.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.path() + QStringLiteral("/lines.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// One line as readAll collects it: the text copied out of its block, the bytes it took in the
// file, whether it was cut, and its line number, which counts from 1.
struct ReadLine {
    QByteArray text;
    qint64 readLength;
    bool tooLong;
    qint64 number;
};

// Every line of the file, read in blocks of `linesPerBlock`.
QList<ReadLine> readAll(const QString& path, int linesPerBlock)
{
    LineReader reader;
    EXPECT_TRUE(reader.open(path));
    QList<ReadLine> lines;
    LineBlock block;
    // Reads until readBlock returns false, reusing one block; `mid` copies each line's text so the
    // list keeps it after the block is filled again.
    while (reader.readBlock(block, linesPerBlock)) {
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const LineSpan& span = block.lines[i];
            // A line's number is its block's first number plus its place in the block, so
            // numbering carries across blocks.
            lines.append({block.text.mid(span.offset, span.size), span.readLength, span.tooLong,
                          block.firstLineNumber + qint64(i)});
        }
    }
    return lines;
}

}  // namespace

TEST(LineReader, LineEndsZeroBytesAndTheEndOfTheFile)
{
    struct Case {
        const char* name;
        QByteArray content;
        QList<QByteArray> texts;
        QList<qint64> readLengths;  // text and line end, as far as a zero byte allows
    } cases[] = {
        {"LF and CR LF both count as one character", "ab|\ncd|\r\n", {"ab|", "cd|"}, {4, 4}},
        {"the last line needs no line end", "ab|\ncd|", {"ab|", "cd|"}, {4, 3}},
        {"an empty line is a line", "\n\nab|\n", {"", "", "ab|"}, {1, 1, 4}},
        {"a CR elsewhere stays", "a\rb|\r\n", {"a\rb|"}, {5}},
        {"a zero byte cuts the line and its end", QByteArray("ab\0cd|\nef|\n", 11), {"ab", "ef|"}, {2, 4}},
        {"a line cut to nothing ends the file", QByteArray("ab|\n\0rest|\ncd|\n", 15), {"ab|"}, {4}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // Two lines a block: the three-line cases cross a block boundary, and the numbers i + 1
        // check that counting goes on across it.
        const QList<ReadLine> lines = readAll(writeFile(dir, c.content), 2);
        ASSERT_EQ(lines.size(), c.texts.size()) << c.name;
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.texts[i]) << c.name;
            EXPECT_EQ(lines[i].readLength, c.readLengths[i]) << c.name;
            EXPECT_EQ(lines[i].number, i + 1) << c.name;
            EXPECT_FALSE(lines[i].tooLong) << c.name;
        }
    }
}

TEST(LineReader, LongLinesAcrossReadsKeepTheirLengthWithoutTheirCR)
{
    // CR LF at every offset around the reader's 256 KiB reads: lines of
    // about 60,000 bytes put their ends all over the buffer.
    QList<int> valueLengths{0, 1, 10};
    // 40 lines of 60,003 to 61,446 bytes come to about 2.43 million bytes, a little over nine
    // reads of 262,144.
    for (int i = 0; i < 40; ++i)
        valueLengths.append(60000 + 37 * i);
    QByteArray content;
    for (int length : valueLengths)
        content += QByteArray(length, 'x') + "|\r\n";
    QTemporaryDir dir;
    const QList<ReadLine> lines = readAll(writeFile(dir, content), 7);
    ASSERT_EQ(lines.size(), valueLengths.size());
    for (int i = 0; i < lines.size(); ++i) {
        // The text keeps its bar but drops the CR; CR LF counts as one byte of readLength, so it
        // is the text's length plus 1.
        EXPECT_EQ(lines[i].text.size(), valueLengths[i] + 1) << "line " << i + 1;
        EXPECT_EQ(lines[i].readLength, valueLengths[i] + 2) << "line " << i + 1;
        EXPECT_TRUE(lines[i].text.endsWith('|')) << "line " << i + 1;
    }
}

TEST(LineReader, ALineLongerThanTheLimitIsMarkedAndKeepsOnlyItsStart)
{
    const QByteArray huge = QByteArray(3 * kMaxLineBytes + 5, 'x') + "|\n";
    QTemporaryDir dir;
    const QList<ReadLine> lines = readAll(writeFile(dir, "a|\n" + huge + "b|\n"), 512);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].tooLong);
    EXPECT_EQ(lines[1].text.size(), kMaxLineBytes);
    // The cut line still reports every byte it took, its line end included, so the next line
    // starts where it should and is number 3.
    EXPECT_EQ(lines[1].readLength, huge.size());
    EXPECT_EQ(lines[2].text, QByteArray("b|"));
    EXPECT_EQ(lines[2].number, 3);
    EXPECT_FALSE(lines[0].tooLong || lines[2].tooLong);
}
