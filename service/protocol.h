#pragma once
// The request protocol: "code|arg|arg..." in, "status|code|data" out.

#include <QByteArray>
#include <QString>

#include "service/reply.h"

// Routes one request to its command handler and returns the handler's
// reply. An empty (or white-space) request gets no reply text; a request of
// one or two visible characters, or an unknown code, gets "96".
Reply dispatchRequest(const QString& request);

// Whether `received`, the bytes of a request that have arrived so far, is a
// whole request by its form, so that it can be answered without waiting for
// more: a zero byte (the request text ends there); "110" with its sixth
// field begun; "130" whose definition decodes to a whole JSON object or
// array; "120", "140", "150" or "160" with a number; "170"; "180" with a
// bar; any other code. A request that is not whole may still be answered
// once nothing more arrives.
bool isWholeRequest(const QByteArray& received);
