#pragma once
// Progress and summary of a validation: the status record that the service
// keeps per validation number, how the run fills it, and the JSON objects
// of the status commands.

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "engine/carried_state.h"

class ColumnDef;

struct ProcessStatus {
    int avance = 0;           // percent: 0..98 while running, 100 at the end
    qint64 nregistros = 0;    // lines read
    qint64 nerrores = 0;      // error rows written
    bool control = true;      // true while the validation runs
    bool cancelRequested = false;
    QVariantList errores;     // reported as is; nothing fills it
    QVariantList resumen;     // the run's summary entries
    int processNumber = 0;    // num_proceso of the run's rows
    // The carried state the run checks its lines against, as it was when
    // the run began; none while the validation waits for its run.
    std::optional<CarriedSnapshot> carried;
};

// The percentage of a run that has read `bytesRead` of `fileSize` bytes:
// the whole part of bytesRead / fileSize * 98, and 98 once everything is
// read (or the size is unknown). 100 is only ever set at the end.
int progressPercent(qint64 bytesRead, qint64 fileSize);

// {"avance", "nerrores", "nregistros"} of a status, as compact JSON.
QString progressJson(const ProcessStatus& status);
// {"control": <progress object>, "errores": [...], "resumen": [...]} as compact JSON.
QString summaryJson(const ProcessStatus& status);
// Appends the end-of-run entries: one per accumulated column, then
// "cod_hash" when the run wrote no error row.
void appendSummary(ProcessStatus& status, const QList<ColumnDef>& columns, qint64 errorCount);
