#pragma once
// The request protocol: "code|arg|arg..." in, "status|code|data" out.

#include <QString>

#include "service/reply.h"

// Routes one request to its command handler and returns the handler's
// reply. An empty (or white-space) request gets no reply text; a request of
// one or two visible characters, or an unknown code, gets "96".
Reply dispatchRequest(const QString& request);
