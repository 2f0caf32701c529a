#pragma once
// A test with a small data file of one line ("22") in a temporary folder of
// its own, for validations that must be accepted but never need to run.

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class WithDataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("data.txt"));
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("22\n");
    }

    QTemporaryDir dir_;
    QString path_;
};
