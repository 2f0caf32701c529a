// Structure 013100: union affiliations. One line per affiliation: the
// person's identity, the category, the union organisation and the dates of
// affiliation and disaffiliation.

#include "rules/date_checks.h"
#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {

// The line's last field; the row holds fields 1 to 7.
const int kLastField = 7;

// The common document types and "26", which only this structure accepts.
const std::string_view kUnionDocTypes[] = {"01", "04", "07", "09", "22", "23", "24", "26"};
// The only category an affiliation may carry.
const QLatin1StringView kUnionCategory("1");
// Union organisations are identified by an 8-character code of group
// RuleGroup::Unions.
const int kUnionCodeLength = 8;

void checkCategory(Findings& findings, const Fields& f)
{
    if (f.bytes(4) != kUnionCategory)
        findings.add(QStringLiteral("ETR25.2"), 4, f.identity());
}

// A code of the wrong length is reported for its length and again for not
// being in a group: it is looked up under the empty group name, which no
// catalogue holds. An empty code is reported once.
void checkOrganisation(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    RuleGroup group = RuleGroup::Unnamed;
    if (f.bytes(5).size() == kUnionCodeLength)
        group = RuleGroup::Unions;
    else
        findings.add(QStringLiteral("ETR25.3"), 5, f.identity());
    if (!groups[group].containsOrEmpty(f.bytes(5)))
        findings.add(QStringLiteral("ETR25.3"), 5, f.identity());
}

void checkDatesGiven(Findings& findings, const Fields& f)
{
    if (f.bytes(6).isEmpty() && f.bytes(7).isEmpty()) {
        findings.add(QStringLiteral("ETR25.4"), 6, f.identity());
        findings.add(QStringLiteral("ETR25.5"), 7, f.identity());
    }
}

// An empty or invalid affiliation date has the number 0 and passes.
void checkAffiliationNotFuture(Findings& findings, const Fields& f)
{
    if (isLaterThanTodayPlus(f.bytes(6), 0))
        findings.add(QStringLiteral("ETR25.8"), 6, f.identity());
}

// Invalid dates count as 0: an invalid disaffiliation date after a valid
// affiliation date is reported, the other way round it is not.
void checkDisaffiliationOrder(Findings& findings, const Fields& f)
{
    if (!f.bytes(6).isEmpty() && !f.bytes(7).isEmpty() && dateNumber(f.bytes(7)) < dateNumber(f.bytes(6)))
        findings.add(QStringLiteral("ETR25.6"), 7, f.identity());
}

}  // namespace

RuleResult f013100(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f, codesOf(kUnionDocTypes));
    checkCategory(findings, f);
    checkOrganisation(findings, f, context.groups);
    checkDatesGiven(findings, f);
    checkAffiliationNotFuture(findings, f);
    checkDisaffiliationOrder(findings, f);
    // The affiliation may not precede the start of the latest period that a
    // validation of structure 011100 reported ("ETR25.7" on column 6).
    checkDateOrder(findings, context.carried.lastPeriodStartDate, f[6], f.identity());
    if (findings.isEmpty())
        result.row = receivedRow(f, context.employer, kLastField);
    return result;
}
