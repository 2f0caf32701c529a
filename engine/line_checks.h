#pragma once
// The checks of one line that need nothing but the line itself: its shape,
// every column (presence, length, pattern, column rule, code list), its
// record key, and its structure rule. A pure function of the line, the
// definition, the catalogue, the employer values and the carried state, so
// that blocks of lines are checked on several threads at once; what depends
// on earlier lines (repeated keys) is left to the key stage.

#include <QLatin1StringView>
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
    // The line's identity for its error rows: fields 1 to 3 trimmed, an
    // empty country defaulted; as texts only for a column rule's findings.
    struct LineIdentity {
        QLatin1StringView tipDoc;
        QLatin1StringView numDoc;
        QLatin1StringView codPais;
        std::optional<Identity> texts;

        const Identity& asTexts();
    };
    void checkColumns(LineIdentity& identity, CheckedLine& line, CheckedBlock& out, bool& skipKey);
    void runStructureRule(CheckedLine& line, CheckedBlock& out);
    // A field (or a default in its place) as a text of the block.
    TextRef textOf(CheckedBlock& out, QLatin1StringView field) const;

    const ValidationDefinition& definition_;
    const RuleContext& context_;
    // The column patterns, compiled for this checker (nullptr: no pattern).
    std::vector<std::unique_ptr<PatternMatcher>> patterns_;
    // The code list of each column that names one, resolved once.
    std::vector<std::optional<CodeGroup>> groups_;
    std::vector<QLatin1StringView> values_;  // the current line's fields, after their defaults
    FieldTexts texts_;                        // their texts, made for the rules that read texts
    std::vector<std::pair<int, int>> parts_;  // offset and size of each field
    std::string key_;
};
