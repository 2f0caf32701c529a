#pragma once
// A service started on a fresh installation, with the steps every demo-sample
// test repeats: run a validation to its end and read back the stored result
// rows and error rows with plain SQL.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "support/service_harness.h"
#include "support/test_db.h"

// Rows one per line, so that a failed comparison shows both lists whole.
std::string joined(const QStringList& list);

// The demo sample file of a structure.
QString demoSamplePath(const QString& structureCode);

// A demo sample and what validating it must leave behind.
struct DemoSampleCase {
    const char* name;
    const char* structureCode;
    const char* table;
    int lineCount;
    QStringList storedRows;  // num_proceso|fields...|numero_linea, in line order
    QStringList errorRows;   // "line column code tipDoc numDoc codPais", in order written
};

void PrintTo(const DemoSampleCase& c, std::ostream* os);

// The test name of a case: its `name`.
std::string demoSampleCaseName(const ::testing::TestParamInfo<DemoSampleCase>& info);

// Starts the service on a fresh installation before each test, stops it after.
class DemoServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a validation to its end; returns the "control" object of its summary.
    QJsonObject validate(const QJsonObject& definition);
    // Every row of a result table, its columns after the id joined by "|"
    // (a null written `nullText`), in insertion order.
    QStringList resultRows(const QString& table, const QString& nullText = QString());
    // The error rows of a structure in a process, "line column code tipDoc
    // numDoc codPais", in the order written.
    QStringList errorRows(const QString& structureCode, int processNumber);
    // Validates the sample of `c` and checks its summary, stored rows (a null
    // written `nullText`) and error rows.
    void expectSampleResult(const DemoSampleCase& c, int processNumber,
                            const QString& nullText = QString());

    TestInstall install;
    ServiceUnderTest service;
};
