// Structure 012900: higher education, one line per person. Field 5 says
// whether the institution is in Peru ("1") or abroad ("0"); it decides which
// of the institution, career and graduation year (fields 6 to 8) are given.

#include "catalogue/catalogue.h"
#include "rules/column_def.h"
#include "rules/identity_checks.h"
#include "rules/record_store.h"
#include "rules/row_values.h"
#include "rules/today.h"
#include "structures/structure_rules.h"

namespace {

const QString kInstitutionAbroad = QStringLiteral("0");
const QString kInstitutionInPeru = QStringLiteral("1");

// Institution code, career code and graduation year.
const int kInstitutionDetailColumns[] = {6, 7, 8};
const int kInstitutionColumn = 6;
const int kGraduationYearColumn = 8;

// What the result row holds in place of fields 6, 7 and 8 for an
// institution abroad.
const QStringList kAbroadRowTexts = {QStringLiteral("000000000"), QStringLiteral("000000"),
                                     QStringLiteral("0000")};

// The catalogue group of the institutions of an education form (field 4).
struct InstitutionGroup {
    int educationForm;
    const char* group;
};
const InstitutionGroup kInstitutionGroups[] = {
    {11, "D13"},
    {13, "D14"},
};

const int kFirstGraduationYear = 1950;

// The institution group of the education form read as an integer (0 when
// it is not a number); empty when the form has none.
QString institutionGroup(const QString& educationForm)
{
    const int form = educationForm.toInt();
    for (const InstitutionGroup& entry : kInstitutionGroups) {
        if (entry.educationForm == form)
            return QLatin1String(entry.group);
    }
    return QString();
}

// A non-numeric year counts as 0 and is out of range.
bool isGraduationYearInRange(const QString& year)
{
    const int value = year.toInt();
    return value >= kFirstGraduationYear && value <= today().year();
}

// An institution abroad leaves fields 6 to 8 empty: "ETR23.1" on each one given.
void checkAbroadFieldsEmpty(ErrorList& errors, const Fields& f)
{
    for (int c : kInstitutionDetailColumns) {
        if (!f[c].isEmpty())
            addError(errors, QStringLiteral("ETR23.1"), c, f[1], f[2], f[3]);
    }
}

// An institution in Peru gives fields 6 to 8: "ETR23.2" on each one missing.
// Returns whether all three are there.
bool checkPeruFieldsPresent(ErrorList& errors, const Fields& f)
{
    bool allPresent = true;
    for (int c : kInstitutionDetailColumns) {
        if (f[c].isEmpty()) {
            addError(errors, QStringLiteral("ETR23.2"), c, f[1], f[2], f[3]);
            allPresent = false;
        }
    }
    return allPresent;
}

// Fields 6 to 8 as the row stores them.
QStringList institutionRowValues(const Fields& f)
{
    if (f[5] == kInstitutionAbroad)
        return kAbroadRowTexts;
    return {f[6], f[7], f[8]};
}

}  // namespace

OVANZA_STRUCTURE_RULE(f012900)
{
    const Fields f(columns);
    ErrorList errors;
    checkIdentity(errors, f, kCommonDocTypes);

    bool yearOutOfRange = false;
    if (f[5] == kInstitutionAbroad) {
        checkAbroadFieldsEmpty(errors, f);
    } else if (f[5] == kInstitutionInPeru) {
        if (!checkPeruFieldsPresent(errors, f))
            return errors;
        // Without an institution group no code is in it, so the test fails.
        if (!groupContainsOrEmpty(institutionGroup(f[4]), f[6]))
            addError(errors, QStringLiteral("ETR23.3"), kInstitutionColumn, f[1], f[2], f[3]);
        if (!isGraduationYearInRange(f[8])) {
            addError(errors, QStringLiteral("ETR23.5"), kGraduationYearColumn, f[1], f[2], f[3]);
            yearOutOfRange = true;
        }
    }

    // A graduation year out of range is stored whatever else the record has.
    if (yearOutOfRange || !errors.hasErrors()) {
        const QStringList institution = institutionRowValues(f);
        storeRecord(errors, insert,
                    {processNumberText(employer), f[1], f[2], f[3], f[4], f[5], institution[0],
                     institution[1], institution[2], lineNumberText(record)});
    }
    return errors;
}
