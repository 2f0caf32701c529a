#pragma once
// How a run that the database, the disk or the data file failed ended.

#include <QString>

#include "facts/failure_reasons.h"

// The reasons themselves are shared with the client: facts/failure_reasons.h.

struct RunFailure {
    QString reason;  // one of failure_reason, empty when the run did not fail
    QString detail;

    bool failed() const { return !reason.isEmpty(); }
};
