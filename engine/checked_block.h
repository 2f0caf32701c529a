#pragma once
// What the checks of a block of lines produce for the stages after them:
// every finding and row already encoded for the database (texts as UTF-8
// in one byte buffer), so that the writer only binds and steps.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "engine/line_reader.h"
#include "rules/finding.h"
#include "rules/row.h"

// A text of a checked block: in CheckedBlock::bytes at `offset`, or, for a
// negative offset, in the block's line texts at ~offset (ASCII bytes, which
// are their own UTF-8, kept where they were read rather than copied).
struct TextRef {
    int offset = 0;
    int size = 0;
};

// Where an error row comes from; a failed INSERT names it in its log line.
enum class ErrorOrigin { LineCheck, Rule, Duplicate };

// One row of resumen_error.
struct ErrorItem {
    int column = 0;
    TextRef code;
    TextRef description;
    TextRef tipDoc;
    TextRef numDoc;
    TextRef codPais;
    ErrorOrigin origin = ErrorOrigin::LineCheck;
};

// One value of a record row: a text in CheckedBlock::bytes (a decimal one
// included), a number (its eight bytes there too), or NULL. Twelve bytes:
// a block holds one for every stored column of every record, written by a
// check thread and read by another, so its size is memory traffic.
struct ValueItem {
    TextRef text;
    RowValue::Kind kind = RowValue::Kind::Null;
};

struct CheckedLine {
    qint64 lineNumber = 0;
    qint64 readLength = 0;    // what the line adds to the bytes read
    int firstError = 0;       // the line checks' error rows, in CheckedBlock::errors
    int errorCount = 0;
    bool hasKey = false;      // a record key to look up, in CheckedBlock::keys
    TextRef key;
    TextRef tipDoc;           // the line's identity, for a duplicate-key row
    TextRef numDoc;
    TextRef codPais;
    // The structure rule's result, which counts only when the line checks
    // found nothing and the key is not a duplicate.
    bool ruleRan = false;
    int firstRuleError = 0;
    int ruleErrorCount = 0;
    int firstValue = -1;      // the record row, in CheckedBlock::values; -1 for none
    int valueCount = 0;
    std::optional<QString> lastPeriodStartDate;
    // Set by the key stage.
    bool duplicate = false;
    int duplicateError = -1;

    bool ruleCounts() const { return ruleRan && errorCount == 0 && !duplicate; }
};

struct CheckedBlock {
    std::string bytes;         // the texts of the block's rows made here, UTF-8
    // The texts of the block's lines as read, which the block's rows may
    // refer to: they must live, unchanged, as long as the block's rows are
    // read (the run keeps both in one slot).
    const char* lineText = nullptr;
    int lineTextSize = 0;
    std::string keys;          // the record keys, one byte per character
    std::vector<ErrorItem> errors;
    std::vector<ValueItem> values;
    std::vector<CheckedLine> lines;

    void clear()
    {
        bytes.clear();
        lineText = nullptr;
        lineTextSize = 0;
        keys.clear();
        errors.clear();
        values.clear();
        lines.clear();
    }
    // Appends `text` to bytes as UTF-8.
    TextRef addText(const QString& text);
    // Appends Latin-1 bytes as UTF-8 (a text of ASCII bytes as it is).
    TextRef addText(const char* latin1, int size);
    // Latin-1 bytes as a text of the block: where they lie when they are
    // inside the line texts and ASCII, else appended as UTF-8.
    TextRef refer(const char* latin1, int size);
    // Appends `number` in decimal.
    TextRef addDecimal(qint64 number);
    // Appends the bytes of `number`; read back with number().
    TextRef addNumber(double number);
    double number(const TextRef& ref) const;
    // Appends one error row with texts from `finding`.
    void addError(const Finding& finding, ErrorOrigin origin);
    void addError(const char* code, int column, const TextRef& tipDoc, const TextRef& numDoc,
                  const TextRef& codPais, ErrorOrigin origin);
    const char* text(const TextRef& ref) const
    {
        return ref.offset >= 0 ? bytes.data() + ref.offset : lineText + ~ref.offset;
    }
};
