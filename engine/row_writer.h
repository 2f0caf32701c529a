#pragma once
// Writes one run's rows into the client's database through SQLite's C API:
// one connection, one transaction, the two INSERTs prepared once, texts
// bound as UTF-8 straight from the checked block.
//
// The transaction takes the database's write lock when it begins. Whenever
// another connection holds a lock the run needs, the writer waits for it as
// long as the run may go on; a row that still cannot be written because the
// database is busy or locked ends the run (Outcome::Lost) instead of going
// missing from a run reported as done.
// Used by one thread.

#include <QString>
#include <functional>

#include "engine/checked_block.h"

struct sqlite3;
struct sqlite3_stmt;
struct Structure;

class RowWriter {
public:
    enum class Outcome { Written, Lost };

    RowWriter() = default;
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Opens `databasePath`, begins the transaction and prepares the
    // statements: the error INSERT, and the INSERT of `table` when it is not
    // nullptr. Every wait for a lock ends when `stopRequested` says so.
    // False when the run must stop before it began.
    bool begin(const QString& databasePath, const Structure* table, const QString& structureCode,
               const QString& processNumber, const std::function<bool()>& stopRequested);

    // Writes the rows of every line of `block`, in order: the line checks'
    // error rows, the duplicate-key row, then, when the structure rule's
    // result counts, its record and its error rows (and a "666" row when
    // the record was refused). Counts every error row in errorCount().
    Outcome write(const CheckedBlock& block);

    // Commits, trying again while readers keep the database busy and the
    // run may go on. False when nothing was committed.
    bool commit();
    // Rolls the transaction back; nothing of the run stays.
    void rollback();

    qint64 errorCount() const { return errorCount_; }

private:
    bool exec(const char* sql);
    Outcome writeError(const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber);
    Outcome writeErrorText(const QString& code, const QString& description, qint64 lineNumber);
    // Inserts the record; `refusal` gets the database's reason when it is refused.
    Outcome writeRecord(const CheckedBlock& block, const CheckedLine& line, QString& refusal);
    void finishStatements();
    void close();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* errorInsert_ = nullptr;
    sqlite3_stmt* recordInsert_ = nullptr;
    bool inTransaction_ = false;
    std::function<bool()> stopRequested_;
    qint64 errorCount_ = 0;
};
