#include "engine/validator.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "engine/progress.h"
#include "engine/write_turn.h"
#include "service/process_registry.h"

namespace {

bool isBusy(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");  // SQLITE_BUSY, SQLITE_LOCKED
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Settings of the run's own connection. The database keeps its rollback
// journal on disk, so a service killed in the middle of a run leaves the
// client's file intact and without the run's rows; the large page cache
// keeps a big transaction from spilling to disk before its commit.
const char* const kConnectionPragmas[] = {
    "PRAGMA cache_size = -65536",
    "PRAGMA temp_store = MEMORY",
};

}  // namespace

Validator::Validator(const QString& validationNumber, const QString& requestText)
    : validationNumber_(validationNumber), requestText_(requestText)
{
}

bool Validator::init()
{
    trama_.validationNumber = validationNumber_;
    if (!trama_.decode(requestText_)) {
        setupError_ = trama_.errorCode();
        return false;
    }
    fileSize_ = trama_.dataFile().size();
    return true;
}

void Validator::updateProgress(qint64 length)
{
    bytesRead_ += length + 1;
    if (fileSize_ <= 0 || bytesRead_ >= fileSize_)
        progress_ = 98;
    else
        progress_ = int(double(bytesRead_) / double(fileSize_) * 98);
}

bool Validator::stopRequested(ProcessRegistry& registry)
{
    return registry.cancelRequested(validationNumber_) || registry.shuttingDown();
}

bool Validator::waitForWriteTurn(ProcessRegistry& registry)
{
    for (;;) {
        if (databaseWriteTurn().tryLock(100))
            return true;
        QMutexLocker locker(&registry.lock());
        if (stopRequested(registry))
            return false;
    }
}

bool Validator::commitWhenFree(QSqlDatabase& db, ProcessRegistry& registry)
{
    // A reader of the client (an open read transaction) keeps the commit
    // from taking its exclusive lock; SQLite then reports the database as
    // busy and keeps the transaction open, so the commit is tried again
    // until the reader is done, instead of losing the whole run.
    for (;;) {
        // COMMIT as a statement, so that the error keeps SQLite's code.
        QSqlQuery commit(db);
        const bool committed = commit.exec(QStringLiteral("COMMIT"));
        qDebug().noquote() << "Validator::run, commit transacction : " + QLatin1String(boolText(committed));
        if (committed)
            return true;
        if (!isBusy(commit.lastError()))
            return false;
        QThread::msleep(100);
        QMutexLocker locker(&registry.lock());
        if (stopRequested(registry))
            return false;
    }
}

void Validator::run(ProcessRegistry& registry, const QString& databasePath)
{
    ProcessStatus working;
    {
        QMutexLocker locker(&registry.lock());
        if (registry.contains(validationNumber_))
            working = registry.entry(validationNumber_);
        working.control = true;
        registry.store(validationNumber_, working);
        trama_.employer = registry.employer();
    }
    trama_.status = &working;
    updateProgress(0);

    bool cancelled = !waitForWriteTurn(registry);
    if (!cancelled) {
        const QString connectionName = QStringLiteral("run-") + validationNumber_;
        {
            qDebug().noquote() << "Validator::run, open database";
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            db.setDatabaseName(databasePath);
            if (!db.open())
                qDebug().noquote() << "Error DB :" << db.lastError().text();
            for (const char* pragma : kConnectionPragmas)
                QSqlQuery(db).exec(QLatin1String(pragma));
            qDebug().noquote() << "Validator::run, begin transacction : " + QLatin1String(boolText(db.transaction()));
            trama_.prepareStatements(db);

            for (;;) {
                const int length = trama_.processLine();
                if (length == 0)
                    break;
                QMutexLocker locker(&registry.lock());
                if (stopRequested(registry)) {
                    cancelled = true;
                    break;
                }
                updateProgress(length);
                working.avance = progress_;
                working.nregistros = trama_.lineNumber;
                working.nerrores = trama_.errorCount;
                registry.store(validationNumber_, working);
            }

            trama_.closeFiles();
            trama_.finishStatements();
            if (!cancelled && !commitWhenFree(db, registry)) {
                // Nothing was stored: report it the way a cancelled run is
                // reported rather than as a finished validation.
                cancelled = true;
                qDebug().noquote() << "Validator::run, commit failed";
            }
            if (cancelled)
                qDebug().noquote() << "Validator::run, rollback transacction : " + QLatin1String(boolText(db.rollback()));
            db.close();
            qDebug().noquote() << "Validator::run, close database";
        }
        QSqlDatabase::removeDatabase(connectionName);
        databaseWriteTurn().unlock();
    } else {
        trama_.closeFiles();
    }

    if (cancelled) {
        QMutexLocker locker(&registry.lock());
        registry.remove(validationNumber_);
        return;
    }
    buildSummary(trama_);
    working.avance = 100;
    working.nregistros = trama_.lineNumber;
    working.nerrores = trama_.errorCount;
    working.control = false;
    QMutexLocker locker(&registry.lock());
    registry.store(validationNumber_, working);
}
