#include "rules/rule_registry.h"

#include "rules/column_rules.h"
#include "structures/structure_rules.h"

namespace {

const NamedRule<ColumnRule> kColumnRules[] = {
    {"fcFecha", fcFecha},
    {"fIndice11", fIndice11},
    {"fIndice12", fIndice12},
    {"fcPositivo", fcPositivo},
};

template <typename Function, size_t N>
Function findIn(const NamedRule<Function> (&table)[N], const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& entry : table) {
        if (entry.function && name == QLatin1String(entry.name))
            return entry.function;
    }
    return nullptr;
}

}  // namespace

ColumnRule findColumnRule(const QString& name)
{
    return findIn(kColumnRules, name);
}

StructureRule findStructureRule(const QString& name)
{
    return findIn(kStructureRules, name);
}
