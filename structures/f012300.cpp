// Structure 012300: people linked to establishments, one line per person and
// establishment. Only categories "4" and "5" belong here.

#include "rules/column_def.h"
#include "rules/identity_checks.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "structures/structure_rules.h"

namespace {

const QStringList kCategories = {QStringLiteral("4"), QStringLiteral("5")};
const int kCategoryColumn = 4;

// Category "4" cannot be reported for document type "11".
const QString kCategoryExcludingType11 = QStringLiteral("4");
const QString kDocType11 = QStringLiteral("11");

}  // namespace

OVANZA_STRUCTURE_RULE(f012300)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kCommonDocTypes);
    if (!inList(f[4], kCategories))
        addError(errors, QStringLiteral("EPR1.37"), kCategoryColumn, f[1], f[2], f[3]);
    // Type "11" already failed the accepted types above; it is reported again here.
    if (f[4] == kCategoryExcludingType11 && f[1] == kDocType11)
        addError(errors, QStringLiteral("EPE1.1"), 1, f[1], f[2], f[3]);

    if (!errors.hasErrors()) {
        storeRecord(errors, insert,
                    {processNumberText(employer), f[1], f[2], f[3], f[4], f[5],
                     lineNumberText(record)});
    }
    return errors;
}
