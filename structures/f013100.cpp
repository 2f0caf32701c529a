// Structure 013100: union affiliations. One line per affiliation: the
// person's identity, the category, the union organisation and the dates of
// affiliation and disaffiliation.

#include <QSqlQuery>

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "rules/date_checks.h"
#include "rules/identity_checks.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "structures/last_period_start.h"
#include "structures/structure_rules.h"

namespace {

// The common document types and "26", which only this structure accepts.
const QStringList kUnionDocTypes = {"01", "04", "07", "09", "22", "23", "24", "26"};
// The only category an affiliation may carry.
const QString kUnionCategory = QStringLiteral("1");
// Union organisations are identified by an 8-character code of this group.
const QString kUnionGroup = QStringLiteral("OS1");
const int kUnionCodeLength = 8;

void checkCategory(ErrorList& errors, const Fields& f)
{
    if (f[4] != kUnionCategory)
        addError(errors, QStringLiteral("ETR25.2"), 4, f[1], f[2], f[3]);
}

// A code of the wrong length is reported for its length and again for not
// being in a group: it is looked up under the empty group name, which no
// catalogue holds. An empty code is reported once.
void checkOrganisation(ErrorList& errors, const Fields& f)
{
    QString group;
    if (f[5].size() == kUnionCodeLength)
        group = kUnionGroup;
    else
        addError(errors, QStringLiteral("ETR25.3"), 5, f[1], f[2], f[3]);
    if (!groupContainsOrEmpty(group, f[5]))
        addError(errors, QStringLiteral("ETR25.3"), 5, f[1], f[2], f[3]);
}

void checkDatesGiven(ErrorList& errors, const Fields& f)
{
    if (f[6].isEmpty() && f[7].isEmpty()) {
        addError(errors, QStringLiteral("ETR25.4"), 6, f[1], f[2], f[3]);
        addError(errors, QStringLiteral("ETR25.5"), 7, f[1], f[2], f[3]);
    }
}

// An empty or invalid affiliation date has the number 0 and passes.
void checkAffiliationNotFuture(ErrorList& errors, const Fields& f)
{
    if (isLaterThanTodayPlus(f[6], 0))
        addError(errors, QStringLiteral("ETR25.8"), 6, f[1], f[2], f[3]);
}

// Invalid dates count as 0: an invalid disaffiliation date after a valid
// affiliation date is reported, the other way round it is not.
void checkDisaffiliationOrder(ErrorList& errors, const Fields& f)
{
    if (!f[6].isEmpty() && !f[7].isEmpty() && dateNumber(f[7]) < dateNumber(f[6]))
        addError(errors, QStringLiteral("ETR25.6"), 7, f[1], f[2], f[3]);
}

}  // namespace

OVANZA_STRUCTURE_RULE(f013100)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kUnionDocTypes);
    checkCategory(errors, f);
    checkOrganisation(errors, f);
    checkDatesGiven(errors, f);
    checkAffiliationNotFuture(errors, f);
    checkDisaffiliationOrder(errors, f);
    // The affiliation may not precede the start of the latest period that a
    // validation of structure 011100 reported ("ETR25.7" on column 6).
    checkDateOrder(errors, lastPeriodStartDate(), f[6], f[1], f[2], f[3]);
    if (!errors.hasErrors())
        storeRecord(errors, insert,
                    {processNumberText(employer), f[1], f[2], f[3], f[4], f[5], f[6], f[7],
                     lineNumberText(record)});
    return errors;
}
