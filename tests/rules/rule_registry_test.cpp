/*
 * Checks that findColumnRule returns a registered rule function only on an exact, case-sensitive
 * name match. It returns nullptr for empty, null, differently cased, padded or unregistered names.
 */
#include <gtest/gtest.h>

#include "rules/column_rules.h"
#include "rules/rule_registry.h"

namespace {

struct ColumnLookupCase {
    const char* name;
    QString ruleName;
    ColumnRule expected;
};

// A structure rule name such as f010400 is not found in this table either.
const ColumnLookupCase kColumnLookups[] = {
    {"Date", "fcFecha", fcFecha},
    {"Index11", "fIndice11", fIndice11},
    {"Index12", "fIndice12", fIndice12},
    {"Positive", "fcPositivo", fcPositivo},
    {"Empty", "", nullptr},
    {"Null", QString(), nullptr},
    {"Capitals", "FCFECHA", nullptr},
    {"FirstLetterCapital", "FcFecha", nullptr},
    {"TrailingBlank", "fcFecha ", nullptr},
    {"Index13IsNotInTheTable", "fIndice13", nullptr},
    {"StructureRuleName", "f010400", nullptr},
};

class FindColumnRule : public ::testing::TestWithParam<ColumnLookupCase> {};

TEST_P(FindColumnRule, ComparesNamesExactly)
{
    EXPECT_EQ(findColumnRule(GetParam().ruleName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, FindColumnRule, ::testing::ValuesIn(kColumnLookups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
