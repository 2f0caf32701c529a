#pragma once
// The command handlers. Each takes the request fields (field 0 is the
// command code as received, echoed in the reply) and returns its reply.

#include <QString>
#include <QStringList>

#include "service/reply.h"

// The catalogue database that every validation writes into; set once at
// start-up, before any request is served.
void setCatalogueDbPath(const QString& path);
const QString& catalogueDbPath();

// How many validations may be set up or running at once. Each holds a
// thread, its data file and its key index until it ends; a validation
// request beyond this is closed without a reply and takes no number.
constexpr int kMaxValidations = 16;

// "110": stores the employer values and answers with the host's facts; "95"
// with fewer than six fields, "94" when the process number is not decimal
// digits that fit a signed 32-bit integer. Nothing is stored then.
Reply setEmployer(const QStringList& fields);
Reply cancelValidation(const QStringList& fields);  // "120"
// "130": sets a validation up and answers "00" with its number; the run
// itself is the reply's follow-up. "94" when set-up fails, "95" without a
// definition.
Reply startValidation(const QStringList& fields);
Reply reportProgress(const QStringList& fields);    // "140"
Reply reportSummary(const QStringList& fields);     // "150": progress and summary
Reply forgetValidation(const QStringList& fields);  // "160"
// "170": answers "00" and asks for the application to quit once the reply
// is out.
Reply stopService(const QStringList& fields);
Reply refuseReserved(const QStringList& fields);    // "180": always refused
