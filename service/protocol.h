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
// more: a zero byte (the request text ends there); "130" whose definition
// decodes to a whole JSON object or array; "135" with its five employer
// fields and such a definition; "170"; "180" with a bar; any other code. A
// request that ends in a number ("110" with its process number, "120",
// "140", "150", "160", "190" with a validation number, "195" with a
// validation number and a process number) is whole by its form only once a
// bar follows the number, as the number's last digits may still be on
// their way. A request that is not whole is answered once the client
// ends its sending side or nothing more arrives for a quiet time.
bool isWholeRequest(const QByteArray& received);
