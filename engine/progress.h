#pragma once
// Progress and summary of a validation: what the run adds to its registry
// entry, and the JSON objects of the status commands.

#include <QString>

#include "rules/error_list.h"

struct ProcessStatus;
class Trama;

// {"avance", "nerrores", "nregistros"} of a registry entry copy, as compact JSON.
QString progressJson(const ProcessStatus& status);
// {"control": <progress object>, "errores": [...], "resumen": [...]} as compact JSON.
QString summaryJson(const ProcessStatus& status);
// Appends the end-of-run entries to the run's working entry: one per
// accumulated column, then "cod_hash" when the run wrote no error row.
void buildSummary(Trama& trama);
// Adds a rule result's attributes into the run's summary: an entry of the
// same name gets the sum of both absolute values; a new name is appended.
void mergeAttributes(Trama& trama, const ErrorList& errors);
