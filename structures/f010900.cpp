// Structure 010900: people in workplace training. One line per person: the
// identity, the training modality, the medical-cover type, education level,
// occupation, three indicators and the type of training centre. Modality 10
// leaves the cover, education, occupation and centre empty; every other
// modality has its fields checked against the catalogue.

#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "rules/value_checks.h"
#include "structures/structure.h"

namespace {

// The line's last field; the row holds fields 1 to 11.
const int kLastField = 11;

// Private employers may not report modality "10" (compared as text); the
// empty-field regime below takes modality 10 by its number, so "010" too.
const QLatin1StringView kModality10Text("10");
const int kModality10 = 10;

struct FieldCode {
    int column;
    const char* code;
};
// Fields that modality 10 must leave empty, and the finding when it does not.
const FieldCode kEmptyUnderModality10[] = {
    {5, "EPF2.2"},
    {6, "EPF3.2"},
    {7, "EPF4.2"},
    {10, "EPF5.2"},
};

struct FieldGroup {
    int column;
    RuleGroup group;
    const char* code;
};
// Catalogue groups of the fields of every other modality (an empty field passes).
const FieldGroup kGroupsOfOtherModalities[] = {
    {5, RuleGroup::TraineeInsurance, "EPF2.1"},
    {6, RuleGroup::EducationLevels, "EPF3.1"},
    {7, RuleGroup::PublicOccupations, "EPF4.1"},
    {8, RuleGroup::YesNo, "EPF6.1"},
    {9, RuleGroup::YesNo, "EPF7.1"},
    {10, RuleGroup::TrainingCentreTypes, "EPF5.1"},
    {11, RuleGroup::YesNo, "EPF8.1"},
};

void checkModalityForSector(Findings& findings, const Fields& f, const EmployerValues& employer)
{
    if (employer.employerSector == kPrivateSector && f.bytes(4) == kModality10Text)
        findings.add(QStringLiteral("EPF1.2"), 4, f.identity());
}

// A modality that is not a number reads as 0.
bool isModality10(const Fields& f)
{
    return toIntAsText(f.bytes(4)) == kModality10;
}

void checkModality10Fields(Findings& findings, const Fields& f)
{
    for (const FieldCode& field : kEmptyUnderModality10) {
        if (!f.bytes(field.column).isEmpty())
            findings.add(QLatin1String(field.code), field.column, f.identity());
    }
}

void checkOtherModalityFields(Findings& findings, const Fields& f, const RuleGroups& groups)
{
    for (const FieldGroup& field : kGroupsOfOtherModalities) {
        if (!groups[field.group].containsOrEmpty(f.bytes(field.column)))
            findings.add(QLatin1String(field.code), field.column, f.identity());
    }
}

}  // namespace

RuleResult f010900(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    checkIdentity(findings, f);
    checkModalityForSector(findings, f, context.employer);
    if (isModality10(f))
        checkModality10Fields(findings, f);
    else
        checkOtherModalityFields(findings, f, context.groups);
    if (findings.isEmpty())
        result.row = receivedRow(f, context.employer, kLastField);
    return result;
}
