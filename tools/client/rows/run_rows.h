#pragma once
// What one validation left in the installation's database: its rows of
// resumen_error and the number of its records in the structure's result
// table, both found by the process number the client sent with "110".

#include <QList>
#include <QString>

// How long a reader or the removal waits for another program's lock.
constexpr int kDatabaseBusyTimeoutMs = 10000;

// One row of resumen_error, as the service stored it, and what the client
// adds to it for the report.
struct StoredFinding {
    int line = 0;
    int column = 0;  // 0: the line as a whole
    QString code;
    QString description;
    QString documentType;
    QString documentNumber;
    QString country;

    // Added by the client (finding_details.h), not read from the database.
    QString explanation;   // what the code means, in the chosen language
    int valueColumn = 0;   // where `value` was read: `column`, or the column found for a line finding
    QString columnName;    // the name of `valueColumn` in the structure ("the whole line" for 0)
    QString value;         // the value found there; for a line finding a description such as the column count
    QString expected;      // what the field must hold, empty when nothing brief says it
    int timesReported = 1; // rows of the run with the same line, column and code (2: the service reports it twice)
    int repeatsLine = 0;   // a repeated record: the earlier line with the same key (0: not found)
    QString lineText;      // the whole line, kept for the first findings of the HTML report
};

struct RunRows {
    QList<StoredFinding> findings;  // in the order the service wrote them
    int storedRecords = -1;   // -1 when the result table could not be read
    QString error;            // why the database could not be read, empty on success
};

// The rows of `processNumber` for `structureCode` in the database at `dbPath`.
RunRows readRunRows(const QString& dbPath, const QString& structureCode, int processNumber);

// True when no row of resumen_error and none of the structure's result
// table carries `processNumber` (false also when the database cannot be
// read). A structure code without a result table stores no records.
bool processNumberUnused(const QString& dbPath, const QString& structureCode, int processNumber);

// What the client read of its run: the rows it may delete as its own.
struct ExpectedRows {
    qint64 findings = 0;  // rows of resumen_error
    qint64 records = 0;   // rows of the result table (0 when it has none)
};

// What removeRunRows removed.
struct RemovedRows {
    bool ok = false;      // both tables done and committed
    bool notOwn = false;  // the counts differed from those expected: nothing removed
    qint64 findings = 0;  // rows of resumen_error (found, when notOwn)
    qint64 records = 0;   // rows of the result table (found, when notOwn)
    QString error;        // why nothing was removed
};

// Removes the rows of `processNumber` for `structureCode` from resumen_error
// and from the structure's result table, in one transaction: both or
// neither. When `expected` is given, the transaction is rolled back unless
// it removed exactly as many rows of each table (the rows are then not the
// run's alone). Waits up to `busyTimeoutMs` for another program's lock, as
// the reader does.
RemovedRows removeRunRows(const QString& dbPath, const QString& structureCode, int processNumber,
                          const ExpectedRows* expected = nullptr, int busyTimeoutMs = kDatabaseBusyTimeoutMs);
