#pragma once
// The command handlers. Each takes the request fields (field 0 is the
// command code as received) and returns the reply text.

#include <QString>
#include <QStringList>

class QTcpSocket;

// The catalogue database that every validation writes into; set once at
// start-up, before any request is served.
void setCatalogueDbPath(const QString& path);
const QString& catalogueDbPath();

QString txn110(const QStringList& fields);  // employer values, host facts
QString txn120(const QStringList& fields);  // cancel a validation
// Starts a validation: answers "00" with its number on `socket`, then runs
// it on the calling thread and returns kNoReturn; or answers "94"/"95".
QString txn130(const QStringList& fields, QTcpSocket* socket);
QString txn140(const QStringList& fields);  // progress
QString txn150(const QStringList& fields);  // progress and summary
QString txn160(const QStringList& fields);  // forget a validation
QString txn170(const QStringList& fields);  // stop the service
QString txn180(const QStringList& fields);  // refuses always
