// The line driver on its own: reading lines of every length and ending.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/trama.h"
#include "service/process_registry.h"
#include "support/test_db.h"

namespace {

// Builds a one-column definition of structure 013000 that reads `path`, as compact JSON then
// Base64, the form decode accepts here.
QString requestFor(const QString& path)
{
    const QJsonObject column{{"lo", "0"}};
    const QJsonObject definition{{"codigo", "013000"}, {"path", path}, {"ncolumnas", 1},
                                 {"columnas", QJsonArray{column}}};
    return QString::fromLatin1(QJsonDocument(definition).toJson(QJsonDocument::Compact).toBase64());
}

}  // namespace

TEST(TramaLines, LengthCountsTheLineEndAsOneCharacterWhateverTheLineLength)
{
    TestInstall install;
    QTemporaryDir dir;
    // Long lines put their CR LF at every offset around the read buffer's edges.
    QList<int> valueLengths{0, 1, 10};
    for (int edge : {4096, 8192, 16384})
        for (int delta = -4; delta <= 2; ++delta)
            valueLengths.append(edge + delta);
    QByteArray content;
    // Each line on disk is the value, a bar and CR LF, so a value of length n takes n + 3 bytes;
    // the 4094-character value ends its CR LF at bytes 4097 and 4098.
    for (int length : valueLengths)
        content += QByteArray(length, 'x') + "|\r\n";
    const QString path = dir.path() + QStringLiteral("/lines.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    Trama trama;
    trama.validationNumber = QStringLiteral("1");
    ASSERT_TRUE(trama.decode(requestFor(path)));
    ProcessStatus status;
    trama.status = &status;
    trama.prepareStatements(install.connection());
    // Each call reads the next line and returns its length with CR LF counted as one character: a
    // 4094-character value gives 4094 + 1 + 1 = 4096.
    for (int length : valueLengths)
        EXPECT_EQ(trama.processLine(), length + 2) << "value of " << length;  // "|" and "\n"
    // Once every line is read, processLine returns 0 to mark the end of the file.
    EXPECT_EQ(trama.processLine(), 0);
    EXPECT_EQ(trama.errorCount, 0);
    trama.finishStatements();
    trama.closeFiles();
}
