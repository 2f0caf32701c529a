/*
 * Builds what a test needs to call a structure rule directly and read back what it stored: column
 * lists holding a line's raw values, the record map with the first three fields trimmed, and
 * findings flattened to "code@column" texts. StructureFixture owns a TestInstall, loads its
 * catalogue into the process, and prepares the structure's INSERT on the install's "structure"
 * connection; rows() reads result tables back through that same connection.
 */
#include "support/structure_fixture.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "engine/structure_sql.h"

QList<ColumnDef> columnsWithValues(const QStringList& values)
{
    QList<ColumnDef> columns;
    for (const QString& value : values) {
        ColumnDef column;
        column.setValue(value);
        columns.append(column);
    }
    return columns;
}

QVariantMap recordFor(qint64 lineNumber, const QStringList& values)
{
    QVariantMap record;
    record.insert(QStringLiteral("numeroLinea"), lineNumber);
    // QStringList::value returns an empty text past the end, so a line with fewer than three
    // fields gives empty identity fields rather than failing.
    record.insert(QStringLiteral("tipDoc"), values.value(0).trimmed());
    record.insert(QStringLiteral("numDoc"), values.value(1).trimmed());
    record.insert(QStringLiteral("codPais"), values.value(2).trimmed());
    return record;
}

QStringList findingCodes(const ErrorList& errors)
{
    QStringList codes;
    for (const QVariant& item : errors.findings) {
        const QVariantMap finding = item.toMap();
        // A finding without "col" converts to 0 and shows as "code@0".
        codes.append(finding.value(QStringLiteral("cod")).toString() + QLatin1Char('@')
                     + QString::number(finding.value(QStringLiteral("col")).toInt()));
    }
    return codes;
}

StructureFixture::StructureFixture(const QString& structureCode)
{
    install_.loadCatalogueIntoProcess();
    insert_ = std::make_unique<QSqlQuery>(install_.connection(QStringLiteral("structure")));
    // A failed prepare only marks the test failed; the fixture still exists, holding an unprepared
    // query.
    EXPECT_TRUE(insert_->prepare(structureInsertText(structureCode)));
}

StructureFixture::~StructureFixture()
{
    // The query is released first, so it never outlives the connection that install_ closes and
    // removes when it is destroyed after this body.
    insert_.reset();
    clearCatalogue();
}

QList<QStringList> StructureFixture::rows(const QString& table)
{
    QList<QStringList> result;
    QSqlQuery query(install_.connection(QStringLiteral("structure")));
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY id")));
    while (query.next()) {
        QStringList row;
        // Index 0 is skipped, so rows match table order without id only when id is the table's
        // first column.
        for (int i = 1; i < query.record().count(); ++i)
            row.append(query.value(i).toString());
        result.append(row);
    }
    return result;
}
