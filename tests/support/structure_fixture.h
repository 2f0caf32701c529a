#pragma once
// Calling a structure rule directly: columns holding a line's values, the
// record map, and the structure's INSERT prepared on a real catalogue
// database built from the demo schema.

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "rules/column_def.h"
#include "rules/employer_values.h"
#include "support/test_db.h"

// Columns whose values are `values` (column 1 first), untrimmed.
QList<ColumnDef> columnsWithValues(const QStringList& values);

// The record map the line driver builds for a line.
QVariantMap recordFor(qint64 lineNumber, const QStringList& values);

// The codes of the findings, in order ("EPE1.1@1" style: code@column).
QStringList findingCodes(const ErrorList& errors);

class StructureFixture {
public:
    // Loads the demo catalogue into the process and prepares the INSERT of
    // `structureCode` on a fresh database.
    explicit StructureFixture(const QString& structureCode);
    ~StructureFixture();

    QSqlQuery& insert() { return *insert_; }
    // Rows of a result table, each row its columns as text in table order
    // (without the id column).
    QList<QStringList> rows(const QString& table);
    TestInstall& install() { return install_; }

private:
    TestInstall install_;
    std::unique_ptr<QSqlQuery> insert_;
};
