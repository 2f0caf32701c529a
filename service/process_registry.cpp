/*
 * The registry methods that do more than one map call: the validation counter, cancel flags, a
 * bounded list of failures, and how many validations hold each process number. Each of them relies
 * on its caller holding the registry's lock.
 */
#include "service/process_registry.h"

ProcessRegistry& ProcessRegistry::instance()
{
    static ProcessRegistry registry;
    return registry;
}

QString ProcessRegistry::nextValidationNumber()
{
    // Pre-increment, so the first number handed out is "1".
    return QString::number(++counter_);
}

bool ProcessRegistry::requestCancel(const QString& number)
{
    auto it = entries_.find(number);
    if (it == entries_.end())
        return false;
    it->cancelRequested = true;
    return true;
}

bool ProcessRegistry::cancelRequested(const QString& number) const
{
    const auto it = entries_.constFind(number);
    return it != entries_.constEnd() && it->cancelRequested;
}

void ProcessRegistry::keepFailure(const QString& number, const RunFailure& failure)
{
    // Oldest dropped first, so at most kKeptFailures remain; keeping a 65th removes the first.
    if (failures_.size() >= kKeptFailures)
        failures_.removeFirst();
    failures_.append({number, failure});
}

RunFailure ProcessRegistry::failure(const QString& number) const
{
    // Searched from the newest, so a number kept twice gives its latest failure.
    for (auto it = failures_.crbegin(); it != failures_.crend(); ++it) {
        if (it->first == number)
            return it->second;
    }
    return RunFailure();
}

void ProcessRegistry::holdProcessNumber(const QString& number, int processNumber)
{
    // Releasing first keeps each validation counted once, even when it takes a number again.
    releaseProcessNumber(number);
    heldBy_.insert(number, processNumber);
    ++holders_[processNumber];
}

void ProcessRegistry::releaseProcessNumber(const QString& number)
{
    const auto held = heldBy_.constFind(number);
    if (held == heldBy_.constEnd())
        return;
    const int processNumber = held.value();
    heldBy_.erase(held);
    if (--holders_[processNumber] <= 0)
        holders_.remove(processNumber);
}
