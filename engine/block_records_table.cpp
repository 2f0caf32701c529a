/*
 * Implements the read-only SQLite module behind BlockRecordsTable. prepareInsert() registers it
 * with a pointer to the table's Source, creates the temp table and prepares the INSERT that reads
 * it. SQLite then drives connect, open, filter, next, eof, column and close. Each cursor walks the
 * Source's lines by index, and column() hands out values straight from the checked block's
 * buffers. Because the module holds only a pointer to Source, a later show() changes what the next
 * scan sees without recreating anything.
 */
#include "engine/block_records_table.h"

#include <QByteArray>
#include <cstdlib>
#include <new>
#include <sqlite3.h>
#include <utility>

#include "engine/row_statements.h"

namespace {

using Source = BlockRecordsTable::Source;

// The vtab handed to every callback; base comes first so the sqlite3_vtab pointer SQLite passes
// back can be cast to Table.
struct Table {
    sqlite3_vtab base{};
    const Source* source = nullptr;
};

// The row the cursor is on, and that row's values, found once per row
// rather than once per column.
struct Cursor {
    sqlite3_vtab_cursor base{};
    size_t row = 0;
    const ValueItem* values = nullptr;
    int valueCount = 0;
};

const Source& sourceOf(sqlite3_vtab_cursor* cursor)
{
    return *reinterpret_cast<Table*>(cursor->pVtab)->source;
}

// Points the cursor at `row` and caches that line's slice of the block's values. Past the end, or
// with no lines shown, it clears the slice so that column() yields NULL.
void moveTo(sqlite3_vtab_cursor* cursor, size_t row)
{
    auto* at = reinterpret_cast<Cursor*>(cursor);
    const Source& source = sourceOf(cursor);
    at->row = row;
    if (!source.lines || row >= source.lines->size()) {
        at->values = nullptr;
        at->valueCount = 0;
        return;
    }
    const CheckedLine& line = *(*source.lines)[row];
    at->values = source.block->values.data() + line.firstValue;
    at->valueCount = line.valueCount;
}

// CREATE VIRTUAL TABLE temp.t USING module(width): the table's columns are
// c1 ... c<width>, without types, so that no affinity touches the values on
// their way to the result table, whose own columns apply theirs.
int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** table, char** error)
{
    // argv holds the module, database and table names first, so the first argument is argv[3].
    // "USING m(3)" declares c1, c2, c3; a missing or non-numeric width gives 0 and is refused.
    const int width = argc > 3 ? std::atoi(argv[3]) : 0;
    if (width <= 0) {
        *error = sqlite3_mprintf("a width is needed");
        return SQLITE_ERROR;
    }
    QByteArray declaration = "CREATE TABLE x(";
    for (int c = 1; c <= width; ++c)
        declaration += (c > 1 ? ", c" : "c") + QByteArray::number(c);
    declaration += ')';
    const int result = sqlite3_declare_vtab(db, declaration.constData());
    if (result != SQLITE_OK)
        return result;
    auto* made = new (std::nothrow) Table;
    if (!made)
        return SQLITE_NOMEM;
    // aux is the &source_ given to sqlite3_create_module, so the table always reads the
    // BlockRecordsTable's current Source.
    made->source = static_cast<const Source*>(aux);
    *table = &made->base;
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    // No constraint is used, so every scan reads all rows, which is what INSERT ... SELECT *
    // needs.
    info->estimatedCost = 1;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table)
{
    delete reinterpret_cast<Table*>(table);
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    auto* made = new (std::nothrow) Cursor;
    if (!made)
        return SQLITE_NOMEM;
    *cursor = &made->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**)
{
    // Each scan restarts at row 0, so the same prepared statement can be stepped again after
    // show() points at other lines.
    moveTo(cursor, 0);
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cursor)
{
    moveTo(cursor, reinterpret_cast<Cursor*>(cursor)->row + 1);
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cursor)
{
    const Source& source = sourceOf(cursor);
    return !source.lines || reinterpret_cast<Cursor*>(cursor)->row >= source.lines->size();
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int c)
{
    const Cursor& at = *reinterpret_cast<Cursor*>(cursor);
    // A line with fewer values than the table's width sets no result for the extra columns.
    if (c >= at.valueCount)
        return SQLITE_OK;  // NULL
    const Source& source = sourceOf(cursor);
    const CheckedBlock& block = *source.block;
    const ValueItem& value = at.values[c];
    switch (value.kind) {
    case RowValue::Kind::Decimal:
        // A decimal goes as an integer only where its column is flagged in wholeAsNumber;
        // otherwise it falls into the text case and keeps its digits.
        if (size_t(c) < source.wholeAsNumber.size() && source.wholeAsNumber[size_t(c)]) {
            sqlite3_result_int64(context, wholeNumberOf(block.text(value.text), value.text.size));
            break;
        }
        [[fallthrough]];  // stored as its text
    case RowValue::Kind::Text:
        // SQLITE_STATIC avoids a copy and relies on show()'s rule that the block outlives the
        // statements reading the table.
        sqlite3_result_text(context, block.text(value.text), value.text.size, SQLITE_STATIC);
        break;
    case RowValue::Kind::Real:
        sqlite3_result_double(context, block.number(value.text));
        break;
    case RowValue::Kind::Null:
        break;
    }
    return SQLITE_OK;
}

int rowId(sqlite3_vtab_cursor* cursor, sqlite3_int64* id)
{
    *id = sqlite3_int64(reinterpret_cast<Cursor*>(cursor)->row);
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module module{};  // read-only: no xUpdate, no transactions of its own
    module.xCreate = connect;
    module.xConnect = connect;
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowId;
    return module;
}

// Kept for the whole process, since SQLite keeps the module pointer given to
// sqlite3_create_module.
const sqlite3_module kModule = makeModule();

}  // namespace

sqlite3_stmt* BlockRecordsTable::prepareInsert(sqlite3* db, int width, const QByteArray& insert,
                                               std::vector<char> wholeAsNumber)
{
    // Set before registering, because column() reads it through the aux pointer.
    source_.wholeAsNumber = std::move(wholeAsNumber);
    if (sqlite3_create_module(db, kName, &kModule, &source_) != SQLITE_OK)
        return nullptr;
    // With width 3 this runs "CREATE VIRTUAL TABLE temp.ovanza_block_records USING
    // ovanza_block_records(3)".
    const QByteArray create = QByteArray("CREATE VIRTUAL TABLE temp.") + kName + " USING " + kName + "("
        + QByteArray::number(width) + ")";
    if (sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return statement;
}
