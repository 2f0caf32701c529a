#pragma once
// The reply envelope and what a command handler hands back to the
// connection that received its request.

#include <QString>
#include <functional>

// A handler's answer.
struct Reply {
    // The text to write; empty: the connection closes without a reply.
    QString text;
    // Work begun on the request thread the moment the reply is handed over
    // to be written: a validation run, which may take long. Starting it
    // before the client can send its next request keeps that request from
    // overtaking what the run reads at its start.
    std::function<void()> followUp;
    // The application quits once the reply has been sent and the
    // connection closed.
    bool quitAfterReply = false;
};

// Up to three trimmed fields joined by "|"; empty trailing fields are left
// out, and a third field without a second one is dropped.
QString makeReply(const QString& status, const QString& second = QString(),
                  const QString& third = QString());
