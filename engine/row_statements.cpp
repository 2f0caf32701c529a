/*
 * Builds the INSERT text for error rows and for result-table records, and binds a checked block's
 * values to their numbered parameters. Error statements share ?1 (structure code) and ?2 (process
 * number), which bindErrorStatement binds once. Each error row then takes kErrorRowParameters
 * values, plus one for its rowid when asked. errorRowBase and recordBase turn a row's position
 * into its parameter offset. rowsOf counts the error rows and the record each line writes.
 * Declared column types decide whether the process number is bound as an integer or as its text.
 */
#include "engine/row_statements.h"

#include <sqlite3.h>

#include "engine/block_records_table.h"
#include "facts/structure_table.h"
#include "structures/structure.h"

namespace {

// The column list is left open; errorInsert closes it, with or without ", rowid".
const char kErrorInsertHead[] =
    "INSERT INTO resumen_error (cod_planilla, num_proceso, numero_linea, numero_columna, error_codigo, "
    "error_descripcion_libre,tip_doc_prestador,num_doc_prestador,pais_emisor_doc";
// Numbered ?1 and ?2 are reused by every row, while each bare ? takes the next number after the
// largest so far.
const char kErrorRowValues[] = "(?1, ?2, ?, ?, ?, ?, ?, ?, ?";

// `head` followed by `rows` times `row`, separated by commas.
QByteArray multiRowInsert(const QByteArray& head, const QByteArray& row, int rows)
{
    QByteArray statement = head;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            statement += ", ";
        statement += row;
    }
    return statement;
}

void bindText(sqlite3_stmt* statement, int index, const CheckedBlock& block, const TextRef& ref)
{
    // SQLITE_STATIC keeps a pointer into the block's text, so the block must outlive the
    // statement's step.
    sqlite3_bind_text(statement, index, block.text(ref), ref.size, SQLITE_STATIC);
}

}  // namespace

LineRows rowsOf(const CheckedLine& line)
{
    LineRows rows;
    // A duplicate line adds exactly one error row.
    rows.errors = line.errorCount + (line.duplicate ? 1 : 0);
    if (line.ruleCounts()) {
        rows.errors += line.ruleErrorCount;
        // A negative firstValue marks a line that stores no record even when its rule counts.
        rows.record = line.firstValue >= 0;
    }
    return rows;
}

BlockRows rowsOf(const CheckedBlock& block)
{
    BlockRows rows;
    for (const CheckedLine& line : block.lines) {
        const LineRows lineRows = rowsOf(line);
        rows.errors += lineRows.errors;
        rows.records += int(lineRows.record);
    }
    return rows;
}

QByteArray errorInsert(int rows, bool withRowIds)
{
    const QByteArray head = QByteArray(kErrorInsertHead) + (withRowIds ? ", rowid) VALUES " : ") VALUES ");
    return multiRowInsert(head, QByteArray(kErrorRowValues) + (withRowIds ? ", ?)" : ")"), rows);
}

QByteArray recordInsert(const Structure& table, int rows, bool withRowIds)
{
    if (!withRowIds)
        return table.insertStatement(rows).toUtf8();
    // The rowid named after the stored columns, each row's after its values.
    const QByteArray single = table.insertStatement(1).toUtf8();
    const qsizetype valuesAt = single.indexOf(") VALUES (");
    // Offset 9 lands on the opening parenthesis of ") VALUES (". The row keeps that parenthesis
    // and its placeholders, drops the statement's last character, and closes with the rowid's
    // placeholder.
    const QByteArray row = single.mid(valuesAt + 9).chopped(1) + ", ?)";
    return multiRowInsert(single.left(valuesAt) + ", rowid) VALUES ", row, rows);
}

QByteArray recordInsertFromBlock(const Structure& table, bool withRowIds)
{
    const QByteArray insert = recordInsert(table, 1, withRowIds);
    // The column list of the single-row insert is kept, and VALUES is replaced by a SELECT from
    // the temp virtual table. With rowids, the SELECT's last column, ?1 + rowid, fills "rowid".
    return insert.left(insert.indexOf(" VALUES ")) + (withRowIds ? " SELECT *, ?1 + rowid FROM temp." : " SELECT * FROM temp.")
        + BlockRecordsTable::kName;
}

bool storesWholeTextAsNumber(sqlite3* db, const QByteArray& table, const QByteArray& column)
{
    const char* declared = nullptr;
    // A view or a column the table lacks has no metadata, so the answer is false.
    if (sqlite3_table_column_metadata(db, "main", table.constData(), column.constData(), &declared, nullptr,
                                      nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    // SQLite's rules for a column's affinity, in its order.
    const QByteArray type = QByteArray(declared ? declared : "").toUpper();
    // INT is checked first, as SQLite does: "FLOATING POINT" contains INT and so has INTEGER
    // affinity.
    if (type.contains("INT"))
        return true;  // INTEGER
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return false;  // TEXT
    if (type.isEmpty() || type.contains("BLOB"))
        return false;  // BLOB: a value is stored as it comes
    return true;       // REAL or NUMERIC
}

std::vector<char> wholeTextAsNumberColumns(sqlite3* db, const Structure& table)
{
    std::vector<char> columns;
    // There is one entry per stored column, in the order bindRecord binds them.
    for (const QString& column : table.facts->storedColumns)
        columns.push_back(storesWholeTextAsNumber(db, table.facts->resultTable, column.toUtf8()));
    return columns;
}

qint64 wholeNumberOf(const char* text, int size)
{
    const bool negative = size > 0 && text[0] == '-';
    quint64 number = 0;
    // Example: "-42" skips the sign, accumulates 42, then negates it to -42.
    for (int i = negative ? 1 : 0; i < size; ++i)
        number = number * 10 + quint64(text[i] - '0');
    return negative ? qint64(0 - number) : qint64(number);
}

void bindErrorStatement(sqlite3_stmt* statement, const QByteArray& structureCode, const QByteArray& processNumberText)
{
    // ?1 refers to the caller's bytes without copying them, hence the lifetime rule in the header.
    sqlite3_bind_text(statement, 1, structureCode.constData(), int(structureCode.size()), SQLITE_STATIC);
    // The process number as decimal text, like the records' own, or as the
    // number a numeric column makes of that text.
    if (storesWholeTextAsNumber(sqlite3_db_handle(statement), "resumen_error", "num_proceso"))
        sqlite3_bind_int64(statement, 2, wholeNumberOf(processNumberText.constData(), int(processNumberText.size())));
    else
        sqlite3_bind_text(statement, 2, processNumberText.constData(), int(processNumberText.size()), SQLITE_STATIC);
}

namespace {

int errorRowBase(int row, bool withRowIds)
{
    // Example with rowids: row 0 starts at base 2 (values ?3 to ?9, rowid ?10), and row 1 starts
    // at base 10 (values ?11 to ?17, rowid ?18).
    return 2 + row * (kErrorRowParameters + (withRowIds ? 1 : 0));
}

int recordBase(int row, int width, bool withRowIds)
{
    // Records share no parameters. Example: width 3 with rowids puts row 2 at base 8, with values
    // ?9 to ?11 and rowid ?12.
    return row * (width + (withRowIds ? 1 : 0));
}

}  // namespace

void bindErrorRowId(sqlite3_stmt* statement, int row, qint64 rowId)
{
    sqlite3_bind_int64(statement, errorRowBase(row, true) + kErrorRowParameters + 1, rowId);
}

void bindRecordRowId(sqlite3_stmt* statement, int row, int width, qint64 rowId)
{
    sqlite3_bind_int64(statement, recordBase(row, width, true) + width + 1, rowId);
}

void bindError(sqlite3_stmt* statement, int row, const CheckedBlock& block, const ErrorItem& item, qint64 lineNumber,
               bool withRowIds)
{
    // The line and column numbers as integers, everything else as text;
    // the structure code and the process number are the statement's own.
    const int base = errorRowBase(row, withRowIds);
    sqlite3_bind_int64(statement, base + 1, lineNumber);
    sqlite3_bind_int(statement, base + 2, item.column);
    bindText(statement, base + 3, block, item.code);
    bindText(statement, base + 4, block, item.description);
    bindText(statement, base + 5, block, item.tipDoc);
    bindText(statement, base + 6, block, item.numDoc);
    bindText(statement, base + 7, block, item.codPais);
}

void bindRecord(sqlite3_stmt* statement, int row, int width, const CheckedBlock& block, const CheckedLine& line,
                bool withRowIds)
{
    const int base = recordBase(row, width, withRowIds);
    // line.valueCount values are bound; callers send only lines whose count equals the width.
    for (int i = 0; i < line.valueCount; ++i) {
        const ValueItem& value = block.values[size_t(line.firstValue + i)];
        switch (value.kind) {
        case RowValue::Kind::Text:
        // A Decimal goes as its text, so the column's own affinity decides the stored type.
        case RowValue::Kind::Decimal:  // encoded as its text
            bindText(statement, base + i + 1, block, value.text);
            break;
        case RowValue::Kind::Real:
            sqlite3_bind_double(statement, base + i + 1, block.number(value.text));
            break;
        case RowValue::Kind::Null:
            sqlite3_bind_null(statement, base + i + 1);
            break;
        }
    }
}
