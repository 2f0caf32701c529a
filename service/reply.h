#pragma once
// The reply envelope and what a command handler hands back to the
// connection that received its request.

#include <QString>
#include <functional>

// A handler's answer: the text to write (empty: close the connection
// without writing anything) and, optionally, work to do once the reply has
// been sent and the connection closed. That work may take long (a whole
// validation), so it gets a thread of its own.
struct Reply {
    QString text;
    std::function<void()> afterClose;
};

// Up to three trimmed fields joined by "|"; empty trailing fields are left
// out, and a third field without a second one is dropped.
QString makeReply(const QString& status, const QString& second = QString(),
                  const QString& third = QString());
