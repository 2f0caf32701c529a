// validate --split: the lines with findings and the others into two files,
// byte for byte, with each finding's line in the first file in the exports;
// the file of the lines with findings validated again as any file.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/client_run.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines with their line ends, as the file holds them.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, next - start));
        start = next;
    }
    return lines;
}

class ClientSplit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
};

TEST_F(ClientSplit, TheLinesWithFindingsAndTheOthersTogetherAreTheInputByteForByte)
{
    // Windows line ends, a Latin-1 "Ñ", a repeated record, a short line and no line end at the end.
    const QByteArray input = "01|45678912|604|011|011123456789012345|\r\n"
                             "01|45678915|604|011|12345|\r\n"
                             "01|45678912|604|011|011123456789012345|\r\n"
                             "01|4567891\xD1|604|002|0021234567890|\r\n"
                             "01|45678917|604|002|0021234567890|\r\n"
                             "01|45678913|604|";
    const QString data = QDir(files.path()).filePath(QStringLiteral("cuentas.txt"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(input);
    file.close();
    const QString reports = QDir(files.path()).filePath(QStringLiteral("informes"));
    ASSERT_TRUE(QDir().mkpath(reports));
    const QString json = QDir(reports).filePath(QStringLiteral("cuentas.json"));
    const QString csv = QDir(reports).filePath(QStringLiteral("cuentas.csv"));
    const ClientRun run = runClient({"validate", data, "--structure", "013000", "--json", json, "--csv", csv, "--split"},
                                    install.dir());
    ASSERT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();

    const QList<QByteArray> inputLines = linesOf(input);
    const QList<QByteArray> invalid = linesOf(readBytes(QDir(reports).filePath("cuentas.invalid.txt")));
    const QList<QByteArray> valid = linesOf(readBytes(QDir(reports).filePath("cuentas.valid.txt")));
    const QJsonArray findings = QJsonDocument::fromJson(readBytes(json)).object().value("findings").toArray();
    ASSERT_FALSE(findings.isEmpty());
    QSet<int> linesWithFindings;
    for (const QJsonValue& value : findings) {
        const QJsonObject finding = value.toObject();
        const int line = finding.value("line").toInt();
        const int invalidLine = finding.value("invalidLine").toInt();
        linesWithFindings.insert(line);
        ASSERT_GE(invalidLine, 1);
        ASSERT_LE(invalidLine, invalid.size());
        EXPECT_EQ(invalid[invalidLine - 1], inputLines[line - 1]) << line;
    }
    EXPECT_EQ(invalid.size(), linesWithFindings.size());
    // In order, each line of the input in exactly one of the two files.
    int i = 0, v = 0;
    for (int line = 1; line <= inputLines.size(); ++line) {
        const QList<QByteArray>& into = linesWithFindings.contains(line) ? invalid : valid;
        int& at = linesWithFindings.contains(line) ? i : v;
        ASSERT_LT(at, into.size()) << line;
        EXPECT_EQ(into[at++], inputLines[line - 1]) << line;
    }
    EXPECT_EQ(i + v, inputLines.size());
    EXPECT_EQ(v, valid.size());
    EXPECT_TRUE(readBytes(csv).split('\n').first().endsWith(",repeats_line,invalid_line"));

    // Without --split the exports keep their columns.
    const ClientRun plain = runClient({"validate", data, "--structure", "013000", "--csv", csv}, install.dir());
    ASSERT_EQ(plain.exitCode, 1);
    EXPECT_TRUE(readBytes(csv).split('\n').first().endsWith(",repeats_line"));

    // The lines to mend, validated again as any file.
    const ClientRun again = runClient(
        {"validate", QDir(reports).filePath("cuentas.invalid.txt"), "--structure", "013000"}, install.dir());
    EXPECT_EQ(again.exitCode, 1) << again.out.toStdString() << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("lines read      %1").arg(invalid.size()))) << again.out.toStdString();
}

}  // namespace
