#include "structures/structure_rules.h"

// A rule that is not built yet has no function: its name finds nothing.
const NamedRule<StructureRule> kStructureRules[11] = {
    {"f010400", f010400},
    {"f010500", f010500},
    {"f010600", f010600},
    {"f010900", f010900},
    {"f011000", f011000},
    {"f011100", f011100},
    {"f011700", f011700},
    {"f012300", f012300},
    {"f012900", f012900},
    {"f013000", f013000},
    {"f013100", f013100},
};
