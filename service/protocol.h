#pragma once
// The request protocol: "code|arg|arg..." in, "status|code|data" out.

#include <QString>
#include <QStringList>

class QTcpSocket;

// The marker a handler returns when nothing (more) is to be written.
extern const QString kNoReturn;

// Routes one request to its command handler and returns the reply text, or
// kNoReturn for an empty request. `socket` is handed to "130" only, which
// answers early on it.
QString dispatchRequest(const QString& request, QTcpSocket* socket);

// Up to three trimmed fields joined by "|"; empty trailing fields are left
// out, and a third field without a second one is dropped.
QString makeReply(const QString& status, const QString& second = QString(),
                  const QString& third = QString());
