#pragma once
// Request and reply with the validation service: one request text on a fresh
// TCP connection to 127.0.0.1:1978, sent without a line end; the service
// answers "status|code|data" and closes the connection. The client
// half-closes its side once the request is out.

#include <QString>

#include "facts/protocol.h"
#include "facts/service_limits.h"

struct ServiceReply {
    bool reached = false;  // the service accepted the connection
    QString text;          // the whole reply, empty when nothing came back
    QString status;        // first field: "00", "94", "95", "96", "98"
    QString echo;          // second field: the command code as sent
    QString data;          // everything after the second bar (may hold bars)

    bool done() const { return status == protocol::text(protocol::kOk); }
};

// Splits a reply text into its status, echo and data.
ServiceReply parseReply(const QString& text);

// Sends `request` (Latin-1) and reads until the service closes the
// connection or `timeoutMs` has passed. `reached` is false when nothing
// accepts connections on the port.
ServiceReply askService(const QString& request, int timeoutMs = 30000);

// True when something accepts connections on the service's port (it is
// asked nothing).
bool serviceListening();

// The message for a service that cannot be reached.
QString serviceNotRunningMessage();
// The message for a reply that is not the one expected.
QString unexpectedReplyText(const QString& reply);
