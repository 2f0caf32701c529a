#pragma once
// The checks of one line that need nothing but the line itself: its shape,
// every column (presence, length, pattern, column rule, code list), its
// record key, and its structure rule. A pure function of the line, the
// definition, the catalogue, the employer values and the carried state, so
// that blocks of lines are checked on several threads at once; what depends
// on earlier lines (repeated keys) is left to the key stage.

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "engine/checked_block.h"
#include "engine/definition.h"
#include "engine/pattern_matcher.h"
#include "structures/structure.h"

class LineChecker {
public:
    // `definition` and `context` must outlive the checker. One checker per
    // thread: it keeps working buffers.
    LineChecker(const ValidationDefinition& definition, const RuleContext& context);

    // Checks every line of `lines` into `out` (cleared first).
    void check(const LineBlock& lines, CheckedBlock& out);

private:
    void checkLine(const char* text, int size, CheckedLine& line, CheckedBlock& out);
    // Identity, columns, key and structure rule of a line with the right
    // number of fields and a closing "|".
    void checkWellFormedLine(const char* text, CheckedLine& line, CheckedBlock& out);
    void checkColumns(const Identity& identity, CheckedLine& line, CheckedBlock& out, bool& skipKey);
    void runStructureRule(CheckedLine& line, CheckedBlock& out);

    const ValidationDefinition& definition_;
    const RuleContext& context_;
    // The column patterns, compiled for this checker (nullptr: no pattern).
    std::vector<std::unique_ptr<PatternMatcher>> patterns_;
    // The code list of each column that names one, resolved once.
    std::vector<std::optional<CodeGroup>> groups_;
    QStringList values_;                    // the current line's column values
    std::vector<std::pair<int, int>> parts_;  // offset and size of each field
    std::string key_;
};
