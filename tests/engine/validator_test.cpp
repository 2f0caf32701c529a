// Progress of a validation: bytes read against the file's size, capped at
// 98 until the run has ended.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/validator.h"

namespace {

// Builds the Validator's request: a one-column definition with length rule "&5" and the given
// path, serialized as compact JSON and then base64-encoded.
QString requestFor(const QString& path)
{
    const QJsonObject column{{"lo", "&5"}};
    const QJsonObject definition{{"codigo", "013000"}, {"path", path}, {"ncolumnas", 1},
                                 {"columnas", QJsonArray{column}}};
    return QString::fromLatin1(QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64());
}

// Names each file after its size, so every case gets its own file in the shared temporary
// directory.
QString fileOfSize(const QTemporaryDir& dir, int bytes)
{
    const QString path = dir.path() + QStringLiteral("/f%1.txt").arg(bytes);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(bytes, 'x'));
    return path;
}

}  // namespace

TEST(ValidatorProgress, FollowsBytesReadAndStopsAt98)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int fileSize;
        QList<int> lineLengths;  // after the start, which counts as a line of length 0
        int progress;
    } cases[] = {
        {"a one-byte file is at 98 from the start", 1, {}, 98},
        {"the start adds one byte", 100, {}, 0},
        {"whole part of bytes read / size * 98", 100, {49}, 49},  // 51 / 100 * 98 = 49.98
        {"each line adds its length and its line end", 100, {9, 9, 9}, 30},  // 31 / 100 * 98
        {"never beyond 98 while running", 100, {200}, 98},
    };
    for (const Case& c : cases) {
        Validator validator(QStringLiteral("1"), requestFor(fileOfSize(dir, c.fileSize)));
        // init must succeed before progress can be updated, and ASSERT ends the test there, naming
        // the case.
        ASSERT_TRUE(validator.init()) << c.name;
        // The first call stands for the start and counts one byte. With the 1-byte file that
        // already gives 1 / 1 * 98 = 98. With the 100-byte file it gives 0.98, truncated to 0.
        validator.updateProgress(0);
        for (int length : c.lineLengths)
            validator.updateProgress(length);
        EXPECT_EQ(validator.progress(), c.progress) << c.name;
        // Closes the files held through trama() before the next case opens its own file.
        validator.trama().closeFiles();
    }
}
