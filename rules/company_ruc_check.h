#pragma once
// The taxpayer-number test of structures that name another company.

#include "rules/error_list.h"

class Fields;

// Adds "023" on `column` (with fields 1 to 3 as the identity) when that
// field is not a valid taxpayer number (isValidRuc); the value is tested
// untrimmed, so a surrounding blank fails.
void checkCompanyRuc(ErrorList& errors, const Fields& f, int column);
