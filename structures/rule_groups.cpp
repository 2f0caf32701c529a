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
};
static_assert(std::size(kGroupNames) == std::size_t(RuleGroup::Count), "one name for each group");

}  // namespace

RuleGroups::RuleGroups(const Catalogue& catalogue)
{
    for (const auto& [group, name] : kGroupNames)
        groups_[std::size_t(group)] = catalogue.group(QLatin1String(name));
}
