#pragma once
// The column rules that a column definition can name in "fu".
// Each reports its findings on column 0 with the line's identity.

#include "rules/rule_registry.h"

// "EPR1.43" unless the value is a valid "dd/MM/yyyy" date.
Findings fcFecha(const RuleInput& input);
// "EPR1.40" when the value read as a number is below 0.
Findings fcPositivo(const RuleInput& input);
// Their tests on a value's bytes: true when the rule finds nothing.
bool fcFechaAccepts(QLatin1StringView value);
bool fcPositivoAccepts(QLatin1StringView value);
// No check; the line driver gives these columns their defaults by name.
Findings fIndice11(const RuleInput& input);
Findings fIndice12(const RuleInput& input);
