// A data file that is no text (a spreadsheet, a compressed file, an image)
// is refused before it is sent; text in Latin-1, UTF-8 or Windows' code
// page passes.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "input/text_file_check.h"

// Tests checkTextBlock, which judges a block of bytes as text or not and reports the offset of its
// first NUL, or -1 when there is none. It also tests checkTextFile, which judges a file only by
// its first kTextCheckBytes bytes. Text in any 8-bit encoding passes. A NUL in the block, or a
// block where control characters are common, is refused. notTextMessage turns a refusal into a
// message that gives the NUL's position counted from 1.
TEST(TextFileCheck, TextPassesBinaryIsRefused)
{
    QByteArray controls;
    for (int i = 0; i < 40; ++i)
        controls += "ab\x01\x02\x03\x1b\x7f" "cd";  // 5 in 9 bytes are control characters
    // One control byte among 104 is tolerated, so text with a terminal colour code still passes.
    QByteArray fewControls = QByteArray(100, 'a') + "\x1b[0m";  // one escape in 104 bytes
    struct Case {
        const char* name;
        QByteArray block;
        bool text;
        // firstNul counts from 0. The zip header "PK\x03\x04\x14\x00" has its NUL at 5, and twelve
        // text bytes followed by a NUL give 12.
        qint64 firstNul;
    } cases[] = {
        {"Latin-1 text", "01|45678912|604|NU\xD1" "EZ|\r\n", true, -1},
        {"UTF-8 text", "01|45678912|604|NU\xC3\x91" "EZ|\n", true, -1},
        {"Windows quotes and euro sign", "01|\x93" "casa\x94|\x80" "12|\n", true, -1},
        {"tabs, form feed and a DOS end mark", "a\tb\fc\x1a", true, -1},
        {"an empty file", "", true, -1},
        {"a zip file", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8), false, 5},
        {"a NUL late in a text", QByteArray("01|2|\n01|3|\n") + QByteArray(1, '\0'), false, 12},
        {"mostly control characters", controls, false, -1},
        {"a few control characters", fewControls, true, -1},
        {"Windows' ellipses", QByteArray(20, char(0x85)), true, -1},
    };
    for (const Case& c : cases) {
        const TextCheck check = checkTextBlock(c.block);
        EXPECT_EQ(check.text, c.text) << c.name;
        EXPECT_EQ(check.firstNul, c.firstNul) << c.name;
    }
}

TEST(TextFileCheck, TheFileIsJudgedByItsFirstBlockAndTheMessageSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Exactly one block of 'a', so the NULs written next lie just past what is judged and the file
    // still passes.
    file.write(QByteArray(kTextCheckBytes, 'a'));
    file.write(QByteArray(10, '\0'));  // beyond the first block
    file.close();
    EXPECT_TRUE(checkTextFile(path).text);

    // Opening WriteOnly truncates, so the file now starts with the zip mark followed by NUL bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("PK\x03\x04", 4) + QByteArray(100, '\0'));
    file.close();
    const TextCheck check = checkTextFile(path);
    EXPECT_FALSE(check.text);
    const QString message = notTextMessage(path, check);
    // The first NUL is at offset 4, after the four bytes "PK\x03\x04", and the message names it as
    // byte 5.
    EXPECT_TRUE(message.contains(QStringLiteral("is not a text file: it holds NUL bytes (the first at byte 5)")))
        << message.toStdString();
    // A file that cannot be read is not refused by this check.
    EXPECT_TRUE(checkTextFile(dir.filePath(QStringLiteral("missing.txt"))).text);
}
