// Structure 012900: higher education, one line per person. Field 5 says
// whether the institution is in Peru ("1") or abroad ("0"); it decides which
// of the institution, career and graduation year (fields 6 to 8) are given.

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "rules/today.h"
#include "structures/structure.h"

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
void checkAbroadFieldsEmpty(Findings& findings, const Fields& f)
{
    for (int c : kInstitutionDetailColumns) {
        if (!f[c].isEmpty())
            findings.add(QStringLiteral("ETR23.1"), c, f.identity());
    }
}

// An institution in Peru gives fields 6 to 8: "ETR23.2" on each one missing.
// Returns whether all three are there.
bool checkPeruFieldsPresent(Findings& findings, const Fields& f)
{
    bool allPresent = true;
    for (int c : kInstitutionDetailColumns) {
        if (f[c].isEmpty()) {
            findings.add(QStringLiteral("ETR23.2"), c, f.identity());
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

RuleResult f012900(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);

    bool yearOutOfRange = false;
    if (f[5] == kInstitutionAbroad) {
        checkAbroadFieldsEmpty(findings, f);
    } else if (f[5] == kInstitutionInPeru) {
        if (!checkPeruFieldsPresent(findings, f))
            return result;
        // Without an institution group no code is in it, so the test fails.
        if (!context.catalogue.containsOrEmpty(institutionGroup(f[4]), f[6]))
            findings.add(QStringLiteral("ETR23.3"), kInstitutionColumn, f.identity());
        if (!isGraduationYearInRange(f[8])) {
            findings.add(QStringLiteral("ETR23.5"), kGraduationYearColumn, f.identity());
            yearOutOfRange = true;
        }
    }

    // A graduation year out of range is stored whatever else the record has.
    if (yearOutOfRange || findings.isEmpty()) {
        const QStringList institution = institutionRowValues(f);
        result.row = Row{processNumberValue(context.employer), f[1], f[2], f[3], f[4], f[5],
                         institution[0], institution[1], institution[2], lineNumberValue(f)};
    }
    return result;
}
