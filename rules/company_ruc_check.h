#pragma once
// The taxpayer-number test of structures that name another company.

#include "rules/fields.h"
#include "rules/finding.h"

// Adds "023" on `column` (with fields 1 to 3 as the identity) when that
// field is not a valid taxpayer number (isValidRuc); the value is tested
// untrimmed, so a surrounding blank fails.
void checkCompanyRuc(Findings& findings, const Fields& f, int column);
