#pragma once
// Words for the reasons with which the service ends a validation that kept
// none of its rows because the database, the disk, the data file or the
// key index failed it (command "190": {"motivo": ..., "detalle": ...}), in
// the language installed.

#include <QString>

// What the reason means and what to look at, such as "the disk that holds
// the database is full" for "disco_lleno"; an unknown reason gives a text
// naming it.
QString runFailureText(const QString& reason);

// The message for validation `number` that failed for `reason`, with the
// service's own `detail` when there is one.
QString failedRunMessage(const QString& number, const QString& reason, const QString& detail);

// The message for validation `number` that was cancelled.
QString cancelledRunMessage(const QString& number);
