// Structure 012300: people linked to establishments, one line per person and
// establishment. Only categories "4" and "5" belong here.

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {

// The line's last field; the row holds fields 1 to 5.
const int kLastField = 5;

constexpr std::string_view kCategories[] = {"4", "5"};
const int kCategoryColumn = 4;

// Category "4" cannot be reported for document type "11".
const QLatin1StringView kCategoryExcludingType11("4");
const QLatin1StringView kDocType11("11");

}  // namespace

RuleResult f012300(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    if (!inCodes(f.bytes(kCategoryColumn), codesOf(kCategories)))
        findings.add(QStringLiteral("EPR1.37"), kCategoryColumn, f.identity());
    // Type "11" already failed the accepted types above; it is reported again here.
    if (f.bytes(kCategoryColumn) == kCategoryExcludingType11 && f.bytes(1) == kDocType11)
        findings.add(QStringLiteral("EPE1.1"), 1, f.identity());

    if (findings.isEmpty()) {
        result.row = receivedRow(f, context.employer, kLastField);
    }
    return result;
}
