/*
 * Maps each RuleGroup to its catalogue name and resolves every name once when a RuleGroups is
 * built, storing the handles by enumeration value so a rule's lookup is an array index.
 */
#include "structures/rule_groups.h"

#include <iterator>
#include <utility>

namespace {

// The catalogue name of each group.
constexpr std::pair<RuleGroup, const char*> kGroupNames[] = {
    {RuleGroup::Nationalities, "N04"},
    {RuleGroup::SexCodes, "D01"},
    {RuleGroup::AreaCodes, "N29"},
    {RuleGroup::LocationCodes, "N28"},
    {RuleGroup::StreetTypes, "N05"},
    {RuleGroup::ZoneTypes, "N06"},
    {RuleGroup::DomicileCodes, "D02"},
    {RuleGroup::LabourRegimes, "N33"},
    {RuleGroup::EducationLevels, "N09"},
    {RuleGroup::YesNo, "D03"},
    {RuleGroup::RiskInsurancePensions, "D11"},
    {RuleGroup::ContractTypes, "N12"},
    {RuleGroup::SpecialSituations, "D05"},
    {RuleGroup::DoubleTaxationAgreements, "N25"},
    {RuleGroup::Categories, "N24"},
    {RuleGroup::PrivateOccupations, "N30"},
    {RuleGroup::PublicOccupations, "N10"},
    {RuleGroup::TraineeInsurance, "D06"},
    {RuleGroup::TrainingCentreTypes, "D07"},
    {RuleGroup::Unions, "OS1"},
    {RuleGroup::Unnamed, ""},
};
// Checks only the count: a group added to the enumeration without a line here, or a line too many,
// stops the build.
static_assert(std::size(kGroupNames) == std::size_t(RuleGroup::Count), "one name for each group");

}  // namespace

RuleGroups::RuleGroups(const Catalogue& catalogue)
{
    // The slot comes from the enumerator's value, not the table position, so the table's order
    // does not matter.
    for (const auto& [group, name] : kGroupNames)
        groups_[std::size_t(group)] = catalogue.group(QLatin1String(name));
}
