#pragma once
// A test that starts the service on a fresh installation before it runs and
// stops it (expecting a clean exit) afterwards.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/service_harness.h"
#include "support/test_db.h"

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override
    {
        service.stop();
        EXPECT_EQ(service.exitCode(), 0);
    }
    // Writes a data file into the test's own folder; returns its path.
    QString dataFile(const QByteArray& content, const QString& name = QStringLiteral("data.txt"))
    {
        return writeDataFile(files.path(), name, content);
    }

    QTemporaryDir files;
    TestInstall install;
    ServiceUnderTest service;
};
