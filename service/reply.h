#pragma once
// The reply envelope and what a command handler hands back to the
// connection that received its request.

#include <QString>

// A handler's answer.
struct Reply {
    // The text to write; empty: the connection closes without a reply.
    QString text;
    // The application quits once the reply has been sent and the
    // connection closed.
    bool quitAfterReply = false;
};

// Up to three trimmed fields joined by "|"; empty trailing fields are left
// out, and a third field without a second one is dropped.
QString makeReply(const QString& status, const QString& second = QString(),
                  const QString& third = QString());
