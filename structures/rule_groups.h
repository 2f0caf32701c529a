#pragma once
// The catalogue groups that structure rules name, resolved once to their
// handles when a run's rule context is made: a rule then only tests whether
// a field's bytes are in the group, with no look-up by the group's name.

#include <array>
#include <cstddef>

#include "catalogue/catalogue.h"

// Each group's catalogue name: structures/rule_groups.cpp.
enum class RuleGroup {
    Nationalities,
    SexCodes,
    AreaCodes,
    LocationCodes,
    StreetTypes,
    ZoneTypes,
    DomicileCodes,
    LabourRegimes,
    EducationLevels,
    YesNo,
    RiskInsurancePensions,
    ContractTypes,
    SpecialSituations,
    DoubleTaxationAgreements,
    Categories,
    PrivateOccupations,
    PublicOccupations,
    TraineeInsurance,
    TrainingCentreTypes,
    Unions,
    // The group of the empty name, which no catalogue is meant to hold: a
    // code tested in it is in no group.
    Unnamed,
    Count  // not a group: how many there are
};

class RuleGroups {
public:
    // Every group of the enumeration, resolved in `catalogue`, which must
    // outlive the handles unchanged; a group it lacks holds nothing.
    explicit RuleGroups(const Catalogue& catalogue);

    const CodeGroup& operator[](RuleGroup group) const { return groups_[std::size_t(group)]; }

private:
    std::array<CodeGroup, std::size_t(RuleGroup::Count)> groups_;
};
