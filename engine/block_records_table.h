#pragma once
// A virtual table, on the writer's own connection, whose rows are the
// records of some lines of a checked block, so that one
// "INSERT INTO t (...) SELECT * FROM temp.<table>" stores them: each value
// is handed to SQLite as it lies in the block (texts as UTF-8, without a
// copy), with the type a bound parameter would have, and the statement's
// program stays small whatever the number of rows.

#include <QByteArray>
#include <vector>

#include "engine/checked_block.h"

struct sqlite3;
struct sqlite3_stmt;

class BlockRecordsTable {
public:
    BlockRecordsTable() = default;
    // SQLite keeps the table's address from create() on.
    BlockRecordsTable(const BlockRecordsTable&) = delete;
    BlockRecordsTable& operator=(const BlockRecordsTable&) = delete;

    // The table's name in the connection's temp schema.
    static constexpr const char* kName = "ovanza_block_records";

    // Creates temp.<kName> with `width` columns on `db` (nothing is written
    // to the database's file) and prepares `insert`, which reads it, there.
    // nullptr when SQLite refuses either: the caller binds its rows instead.
    // A whole number goes to column c as a number where
    // `wholeAsNumber[c]` is set (the result column stores its text as that
    // number: see storesWholeTextAsNumber()), else as its text.
    sqlite3_stmt* prepareInsert(sqlite3* db, int width, const QByteArray& insert, std::vector<char> wholeAsNumber);

    // The rows the table shows from now on: the records of `lines` (each
    // with `width` values) of `block`, in that order. Both must outlive
    // the statements that read the table.
    void show(const CheckedBlock& block, const std::vector<const CheckedLine*>& lines)
    {
        source_.block = &block;
        source_.lines = &lines;
    }

    struct Source {
        const CheckedBlock* block = nullptr;
        const std::vector<const CheckedLine*>* lines = nullptr;
        std::vector<char> wholeAsNumber;  // by column
    };

private:
    Source source_;
};
