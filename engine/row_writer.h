#pragma once
// Writes one run's rows into the client's database through SQLite's C API:
// one connection, one transaction, texts bound as UTF-8 straight from the
// checked block. Rows go in by the batch (one INSERT of up to kBatchRows
// rows), which keeps SQLite's cost per statement off every row; a batch
// that the database refuses is written again row by row, so that each row
// fails or succeeds on its own, exactly as if it had been written alone.
//
// The transaction takes the database's write lock when it begins. Whenever
// another connection holds a lock the run needs, the writer waits for it as
// long as the run may go on; a row that still cannot be written because the
// database is busy or locked ends the run (Outcome::Lost) instead of going
// missing from a run reported as done. Used by one thread.

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "engine/checked_block.h"

struct sqlite3;
struct sqlite3_stmt;
struct Structure;

class RowWriter {
public:
    enum class Outcome { Written, Lost };
    static constexpr int kBatchRows = 64;

    RowWriter() = default;
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Opens `databasePath`, begins the transaction and checks the INSERTs:
    // the error rows', and that of `table` when it is not nullptr. Every
    // wait for a lock ends when `stopRequested` says so. False when the run
    // must stop before it began.
    bool begin(const QString& databasePath, const Structure* table, const QString& structureCode,
               qint64 processNumber, const std::function<bool()>& stopRequested);

    // Writes the rows of every line of `block` in file order: for each line
    // its line checks' error rows, its duplicate-key row, then, when the
    // structure rule's result counts, its record and its error rows (and a
    // "666" row when the record was refused). Counts every error row in
    // errorCount().
    Outcome write(const CheckedBlock& block);

    // Commits, trying again while readers keep the database busy and the
    // run may go on. False when nothing was committed.
    bool commit();
    // Rolls the transaction back; nothing of the run stays.
    void rollback();

    qint64 errorCount() const { return errorCount_; }

private:
    // What one line writes.
    struct LineRows {
        int errors = 0;
        bool record = false;
    };
    LineRows rowsOf(const CheckedLine& line) const;

    bool exec(const char* sql);
    // The statement inserting `rows` rows at once, prepared on first use;
    // nullptr when it does not prepare.
    sqlite3_stmt* errorStatement(int rows);
    sqlite3_stmt* recordStatement(int rows);
    // Lines [from, to) of `block` in batches: their records, then their
    // error rows; a refused batch is written again line by line.
    Outcome writeBatch(const CheckedBlock& block, size_t from, size_t to);
    Outcome writeLinesOneByOne(const CheckedBlock& block, size_t from, size_t to);
    // One step of a statement: Written, Lost (busy), or refused (`failed`).
    Outcome step(sqlite3_stmt* statement, bool& failed);
    void bindError(sqlite3_stmt* statement, int row, const CheckedBlock& block, const ErrorItem& item,
                   qint64 lineNumber);
    void bindRecord(sqlite3_stmt* statement, int row, const CheckedBlock& block, const CheckedLine& line);
    Outcome writeError(const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber);
    Outcome writeErrorText(const QString& code, const QString& description, qint64 lineNumber);
    // Inserts one record; `refusal` gets the database's reason when it is refused.
    Outcome writeRecord(const CheckedBlock& block, const CheckedLine& line, QString& refusal);
    void finishStatements();
    void close();

    sqlite3* db_ = nullptr;
    const Structure* table_ = nullptr;    // the result table; nullptr without one
    int recordWidth_ = 0;                 // its columns; 0 without one
    std::map<int, sqlite3_stmt*> errorStatements_;
    std::map<int, sqlite3_stmt*> recordStatements_;
    QByteArray structureCode_;
    QByteArray processNumberText_;        // num_proceso of every error row, in decimal
    bool inTransaction_ = false;
    qint64 errorCount_ = 0;
    std::function<bool()> stopRequested_;
    QString lastFailure_;  // the database's text of the last refused statement
    std::vector<std::pair<const ErrorItem*, qint64>> pendingErrors_;
    std::vector<const CheckedLine*> pendingRecords_;
};
