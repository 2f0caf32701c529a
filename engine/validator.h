#pragma once
// One validation, from its decoded request to its last line.

#include <QString>

#include "engine/trama.h"

class ProcessRegistry;
class QSqlDatabase;

class Validator {
public:
    Validator(const QString& validationNumber, const QString& requestText);

    // Decodes the request and opens the data file and the key index; false
    // with setupError() set when the request cannot be taken.
    bool init();
    const QString& setupError() const { return setupError_; }

    // Runs the whole validation on the calling thread: every line inside one
    // transaction on its own connection to `databasePath`, progress
    // published in `registry` after every line. Returns once the run has
    // committed (normal end) or rolled back (cancel, or service shutdown).
    void run(ProcessRegistry& registry, const QString& databasePath);

    // Adds a line of `length` characters (plus its line end) to the bytes read.
    void updateProgress(qint64 length);
    int progress() const { return progress_; }
    Trama& trama() { return trama_; }

private:
    bool waitForWriteTurn(ProcessRegistry& registry);
    bool stopRequested(ProcessRegistry& registry);
    // Commits, trying again while another connection keeps the database
    // busy; false when the commit failed otherwise or the run must stop.
    bool commitWhenFree(QSqlDatabase& db, ProcessRegistry& registry);

    QString validationNumber_;
    QString requestText_;
    QString setupError_;
    Trama trama_;
    int progress_ = 0;
    qint64 fileSize_ = 0;
    qint64 bytesRead_ = 0;
};
