#include "rules/rule_registry.h"

#include "rules/column_rules.h"

namespace {

const NamedRule<ColumnRule> kColumnRules[] = {
    {"fcFecha", fcFecha},
    {"fIndice11", fIndice11},
    {"fIndice12", fIndice12},
    {"fcPositivo", fcPositivo},
};

}  // namespace

ColumnRule findColumnRule(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& entry : kColumnRules) {
        if (name == QLatin1String(entry.name))
            return entry.function;
    }
    return nullptr;
}
