#include "rules/row.h"

namespace {
const QStringList kNoValues;
}

// What a part holding a single value carries in place of fields.
const Fields Row::kNoFields(kNoValues, 0);
