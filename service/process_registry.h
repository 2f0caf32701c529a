#pragma once
// The meeting point of running validations and the status commands: one
// entry per validation number, the validation counter and the employer
// values, all guarded by one process-wide lock that is held only while
// these values are copied, never during file, database or socket work.

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QVariantList>

#include "engine/progress.h"
#include "engine/run_failure.h"
#include "rules/employer_values.h"

class ProcessRegistry {
public:
    // The one registry of the process.
    static ProcessRegistry& instance();

    // The lock that guards every member below; callers hold it only around
    // the map operation and the copy.
    QMutex& lock() { return lock_; }

    // --- everything below requires lock() to be held ---
    // Increments the counter and returns its new value in decimal.
    QString nextValidationNumber();
    bool contains(const QString& number) const { return entries_.contains(number); }
    ProcessStatus entry(const QString& number) const { return entries_.value(number); }
    void store(const QString& number, const ProcessStatus& status) { entries_.insert(number, status); }
    void remove(const QString& number) { entries_.remove(number); }
    // Sets cancelRequested of an entry; false when the number is not registered.
    bool requestCancel(const QString& number);
    bool cancelRequested(const QString& number) const;
    EmployerValues& employer() { return employer_; }

    // The process numbers that validations accepted and not yet ended
    // (waiting or running) hold. Several validations accepted by "130" may
    // hold the same one; "135" takes a number only when none holds it.
    bool processNumberHeld(int processNumber) const { return holders_.value(processNumber) > 0; }
    void holdProcessNumber(const QString& number, int processNumber);
    // Lets go of the process number that validation `number` holds, if any.
    void releaseProcessNumber(const QString& number);

    // Why validations ended by a fault: the latest kKeptFailures, so that
    // the memory they take stays bounded whatever the service runs.
    static constexpr int kKeptFailures = 64;
    void keepFailure(const QString& number, const RunFailure& failure);
    // The failure kept for `number`; an empty one when there is none.
    RunFailure failure(const QString& number) const;

    // Asks every run to stop as if cancelled (service shutdown). Lock-free.
    void requestShutdown() { shuttingDown_.storeRelease(1); }
    bool shuttingDown() const { return shuttingDown_.loadAcquire() != 0; }

private:
    QMutex lock_;
    int counter_ = 0;
    QMap<QString, ProcessStatus> entries_;
    EmployerValues employer_;
    QHash<QString, int> heldBy_;  // validation number -> the process number it holds
    QHash<int, int> holders_;     // process number -> how many validations hold it
    QList<QPair<QString, RunFailure>> failures_;  // oldest first
    QAtomicInt shuttingDown_{0};
};
