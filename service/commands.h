#pragma once
// The command handlers. Each takes the request fields (field 0 is the
// command code as received, echoed in the reply) and returns its reply.

#include <QString>
#include <QStringList>

#include "service/reply.h"
#include "service/validation_queue.h"

// The catalogue database that every validation writes into; set once at
// start-up, before any request is served.
void setCatalogueDbPath(const QString& path);
const QString& catalogueDbPath();

// How many validations may be accepted and not yet ended. They run one
// after another in the order accepted, on one thread; a waiting one holds
// its decoded request only. A validation request beyond this is refused
// ("94" without a set-up code) and takes no number.
constexpr int kMaxAcceptedValidations = 10000;

// The validations of this process accepted and not yet ended; the listener
// starts and stops their runner.
ValidationQueue& acceptedValidations();

// "110": stores the employer values and answers with the host's facts; "95"
// with fewer than six fields, "94" when the process number is not decimal
// digits that fit a signed 32-bit integer. Nothing is stored then.
Reply setEmployer(const QStringList& fields);
// "120": a waiting validation is dropped at once, a running one stops at
// its next block; either way it is then forgotten.
Reply cancelValidation(const QStringList& fields);
// "130": sets a validation up, queues its run and answers "00" with its
// number. "94" with the set-up code when set-up fails, "94" alone when
// kMaxAcceptedValidations are waiting or running, "95" without a definition.
Reply startValidation(const QStringList& fields);
// "135|ruc|sector||size|processNumber|<base64 definition>": as "130", with
// the employer values and process number of the request bound to this
// validation alone (the values of "110" stay as they are). "95" with fewer
// than seven fields; "94|135|911" for a process number that "110" would
// refuse; "94|135|910" when a validation that has not ended holds it; then
// the refusals of "130". See facts/atomic_validation.h.
Reply startBoundValidation(const QStringList& fields);
Reply reportProgress(const QStringList& fields);    // "140"
Reply reportSummary(const QStringList& fields);     // "150": progress and summary
Reply forgetValidation(const QStringList& fields);  // "160"
// "170": answers "00" and asks for the application to quit once the reply
// is out.
Reply stopService(const QStringList& fields);
Reply refuseReserved(const QStringList& fields);    // "180": always refused
// "190": why validation N ended by a fault (the database, the disk, the
// data file or the key index) without keeping its rows, as
// {"detalle": ..., "motivo": ...}; "98" when no such reason is kept (the
// validation is running, finished, was cancelled or is unknown).
Reply reportFailure(const QStringList& fields);
// "195|n|processNumber": the carried date that validation N checks 013100
// affiliation dates with, as its run took it when it began (later runs do
// not change it), as {"fecha": ..., "hora": ..., "validacion": ...}: the
// date as the 011100 line held it, when and by which validation's run it
// was carried ("" for both when none has carried one since the service
// started). Kept with the validation's entry, until "160". "95" with fewer
// than three fields, "94|195|911" for a process number that "110" would
// refuse, "98" when N is not registered or was accepted with another
// process number, "94|195|912" while its run has not begun.
Reply reportCarriedDate(const QStringList& fields);
