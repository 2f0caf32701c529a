#pragma once
// What one validation left in the installation's database: its rows of
// resumen_error and the number of its records in the structure's result
// table, both found by the process number the validation was bound to.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// How long a reader or the removal waits for another program's lock.
constexpr int kDatabaseBusyTimeoutMs = 10000;

// One row of resumen_error, as the service stored it.
struct StoredFinding {
    int line = 0;
    int column = 0;  // 0: the line as a whole
    QString code;
    QString description;
    QString documentType;
    QString documentNumber;
    QString country;
};

// Reads the findings of one run, a chunk of rows at a time, in the order
// the service wrote them (line order): memory does not grow with the run.
class FindingReader {
public:
    FindingReader(const QString& dbPath, const QString& structureCode, int processNumber, int chunkRows = 20000);
    ~FindingReader();
    FindingReader(const FindingReader&) = delete;
    FindingReader& operator=(const FindingReader&) = delete;

    // The next finding; false at the end or on an error (see error()).
    bool next(StoredFinding* finding);
    // Why the rows could not be read; empty while all is well.
    const QString& error() const { return error_; }

private:
    bool readChunk();

    struct Connection;
    std::unique_ptr<Connection> connection_;
    QString structureCode_;
    int processNumber_;
    int chunkRows_;
    qint64 lastRowId_ = 0;
    QList<StoredFinding> chunk_;
    qsizetype position_ = 0;
    bool ended_ = false;
    QString error_;
};

// The records of `processNumber` in the result table of `structureCode`;
// -1 when it has none, or the table cannot be read (with `error` set).
int countStoredRecords(const QString& dbPath, const QString& structureCode, int processNumber, QString* error);

// The lines of the run's findings on the whole line (column 0) whose code
// is one of `codes` or NULL, in the order the service wrote them; empty on an error.
QList<int> linesOfLineFindings(const QString& dbPath, const QString& structureCode, int processNumber,
                               const QStringList& codes);

// A whole run's rows at once, for small runs (the trial validations).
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
