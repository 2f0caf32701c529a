#include "engine/validation_run.h"

#include <QDebug>
#include <QElapsedTimer>
#include <chrono>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/key_index.h"
#include "engine/line_checks.h"
#include "engine/line_reader.h"
#include "engine/row_writer.h"

namespace {

// Time each stage spends working (not waiting), for the run's last log line.
struct StageTimes {
    std::atomic<qint64> readNs{0};
    std::atomic<qint64> checkNs{0};
    std::atomic<qint64> keyNs{0};
    std::atomic<qint64> writeNs{0};
};

// Adds the time since its creation to `total` when it goes.
class BusyTimer {
public:
    explicit BusyTimer(std::atomic<qint64>& total) : total_(total) { timer_.start(); }
    ~BusyTimer() { total_ += timer_.nsecsElapsed(); }

private:
    std::atomic<qint64>& total_;
    QElapsedTimer timer_;
};

// A block on its way through the stages.
struct Slot {
    qint64 sequence = 0;
    LineBlock lines;
    CheckedBlock checked;
};

// The hand-over points between the stages, under one lock.
class Pipeline {
public:
    explicit Pipeline(int slotCount)
    {
        for (int i = 0; i < slotCount; ++i) {
            owned_.push_back(std::make_unique<Slot>());
            free_.push_back(owned_.back().get());
        }
    }

    // Reader: a free slot, or nullptr once the run is stopping.
    Slot* takeFree()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [&] { return stopping_ || !free_.empty(); });
        if (stopping_)
            return nullptr;
        Slot* slot = free_.front();
        free_.pop_front();
        return slot;
    }
    void putRead(Slot* slot)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toCheck_.push_back(slot);
        ++blocksRead_;
        read_.notify_one();
    }
    // Reader: the file has no more lines; `slot` goes back unused.
    void readerDone(Slot* slot)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (slot)
            free_.push_back(slot);
        readerDone_ = true;
        read_.notify_all();
        checked_.notify_all();
    }

    // Checkers: the next block to check, or nullptr when there is none left.
    Slot* takeToCheck()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        read_.wait(lock, [&] { return stopping_ || !toCheck_.empty() || readerDone_; });
        if (stopping_ || toCheck_.empty())
            return nullptr;
        Slot* slot = toCheck_.front();
        toCheck_.pop_front();
        return slot;
    }
    void putChecked(Slot* slot)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        checkedSlots_.emplace(slot->sequence, slot);
        if (slot->sequence == nextToKey_)
            checked_.notify_one();
    }

    // Key stage: block `sequence` once checked, or nullptr when the file
    // has fewer blocks or the run is stopping.
    Slot* takeChecked(qint64 sequence)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        nextToKey_ = sequence;
        checked_.wait(lock, [&] {
            return stopping_ || checkedSlots_.count(sequence) || (readerDone_ && sequence >= blocksRead_);
        });
        if (stopping_ || !checkedSlots_.count(sequence))
            return nullptr;
        Slot* slot = checkedSlots_[sequence];
        checkedSlots_.erase(sequence);
        return slot;
    }
    void putKeyed(Slot* slot)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toWrite_.push_back(slot);
        keyed_.notify_one();
    }
    void keyStageDone()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        keyStageDone_ = true;
        keyed_.notify_one();
    }

    // Writer: the next block to write, or nullptr after the last and when
    // the run stops. While it waits it asks `stopRequested` every
    // kStopPollMs, so that a stop is seen even while an earlier stage is
    // slow; `stopped` tells the two ends apart.
    Slot* takeToWrite(const std::function<bool()>& stopRequested, bool& stopped)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_ && toWrite_.empty() && !keyStageDone_) {
            if (keyed_.wait_for(lock, std::chrono::milliseconds(kStopPollMs)) != std::cv_status::timeout)
                continue;
            lock.unlock();
            const bool stop = stopRequested();
            lock.lock();
            if (stop) {
                stopped = true;
                return nullptr;
            }
        }
        stopped = stopping_;
        if (stopping_ || toWrite_.empty())
            return nullptr;
        Slot* slot = toWrite_.front();
        toWrite_.pop_front();
        return slot;
    }
    void putWritten(Slot* slot)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(slot);
        freed_.notify_one();
    }

    // Every stage ends at its next hand-over; the key stage also between
    // two keys (stopping()).
    void stop()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        stoppingFlag_.store(true, std::memory_order_relaxed);
        freed_.notify_all();
        read_.notify_all();
        checked_.notify_all();
        keyed_.notify_all();
    }

    bool stopping() const { return stoppingFlag_.load(std::memory_order_relaxed); }

    static constexpr int kStopPollMs = 100;

private:
    std::atomic<bool> stoppingFlag_{false};
    std::mutex mutex_;
    // One signal per waiting stage: reader, checkers, key stage, writer.
    std::condition_variable freed_;
    std::condition_variable read_;
    std::condition_variable checked_;
    std::condition_variable keyed_;
    std::vector<std::unique_ptr<Slot>> owned_;
    std::deque<Slot*> free_;
    std::deque<Slot*> toCheck_;
    std::map<qint64, Slot*> checkedSlots_;
    qint64 nextToKey_ = 0;
    std::deque<Slot*> toWrite_;
    qint64 blocksRead_ = 0;
    bool readerDone_ = false;
    bool keyStageDone_ = false;
    bool stopping_ = false;
};

// Joins the stage threads however the run ends.
class StageThreads {
public:
    explicit StageThreads(Pipeline& pipeline) : pipeline_(pipeline) {}
    ~StageThreads()
    {
        pipeline_.stop();
        for (std::thread& thread : threads_)
            thread.join();
    }
    template <typename Function>
    void start(Function function)
    {
        threads_.emplace_back(std::move(function));
    }

private:
    Pipeline& pipeline_;
    std::vector<std::thread> threads_;
};

void readBlocks(LineReader& reader, Pipeline& pipeline, int linesPerBlock, StageTimes& times)
{
    qint64 sequence = 0;
    for (;;) {
        Slot* slot = pipeline.takeFree();
        if (!slot)
            return;
        bool read = false;
        {
            BusyTimer busy(times.readNs);
            read = reader.readBlock(slot->lines, linesPerBlock);
        }
        if (!read) {
            pipeline.readerDone(slot);
            return;
        }
        slot->sequence = sequence++;
        pipeline.putRead(slot);
    }
}

void checkBlocks(const RunInput& input, Pipeline& pipeline, StageTimes& times)
{
    LineChecker checker(input.definition, input.context);
    while (Slot* slot = pipeline.takeToCheck()) {
        BusyTimer busy(times.checkNs);
        checker.check(slot->lines, slot->checked);
        pipeline.putChecked(slot);
    }
}

// Marks repeated keys in file order and remembers the carried state that
// the counted rule results set. A key that cannot be stored (the index's
// folder is full) stops the whole run with `failure`.
void applyKeys(const RunInput& input, KeyIndex& index, Pipeline& pipeline,
               std::optional<QString>& lastPeriodStartDate, RunFailure& failure, StageTimes& times)
{
    const Structure* table = input.definition.tableStructure;
    for (qint64 sequence = 0;; ++sequence) {
        Slot* slot = pipeline.takeChecked(sequence);
        if (!slot)
            break;
        BusyTimer busy(times.keyNs);
        CheckedBlock& block = slot->checked;
        for (CheckedLine& line : block.lines) {
            if (pipeline.stopping())
                return;
            const KeyIndex::Insert inserted =
                line.hasKey ? index.insert(block.keys.data() + line.key.offset, line.key.size) : KeyIndex::Insert::New;
            if (inserted == KeyIndex::Insert::Failed) {
                failure = RunFailure{QLatin1String(failure_reason::kKeyIndexFailed), index.errorText()};
                qDebug().noquote() << "Validator::run, the run fails:" << failure.reason << ('"' + failure.detail + '"');
                pipeline.stop();
                return;
            }
            if (inserted == KeyIndex::Insert::Seen) {
                const QString key = QString::fromLatin1(block.keys.data() + line.key.offset, line.key.size);
                const QByteArray code = (table ? table->facts->duplicates.codeFor(key) : QString()).toLatin1();
                line.duplicate = true;
                line.duplicateError = int(block.errors.size());
                block.addError(code.constData(), 0, line.tipDoc, line.numDoc, line.codPais,
                               ErrorOrigin::Duplicate);
            }
            if (line.ruleCounts() && line.lastPeriodStartDate)  // a copy that outlives the block
                lastPeriodStartDate = QString(line.lastPeriodStartDate->constData(), line.lastPeriodStartDate->size());
        }
        pipeline.putKeyed(slot);
    }
    pipeline.keyStageDone();
}

// Adds a block's lines to the working status.
void countBlock(const CheckedBlock& block, qint64& bytesRead, ProcessStatus& status)
{
    for (const CheckedLine& line : block.lines)
        bytesRead += line.readLength + 1;
    if (!block.lines.empty())
        status.nregistros = block.lines.back().lineNumber;
}

}  // namespace

RunSettings defaultRunSettings()
{
    RunSettings settings;
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("OVANZA_CHECK_THREADS", &ok);
    settings.checkThreads = ok && configured > 0 ? configured : qMax(1, QThread::idealThreadCount());
    return settings;
}

RunResult runValidation(const RunInput& input, const RunSettings& settings, RunControl& control,
                        ProcessStatus& status)
{
    RunResult result;
    const std::function<bool()> stopRequested = [&control] { return control.stopRequested(); };

    RowWriter writer;
    if (!writer.begin(input.databasePath, input.definition.tableStructure, input.definition.structureCode,
                      input.processNumber, stopRequested)) {
        writer.rollback();
        result.failure = writer.failure();
        return result;
    }

    LineReader reader;
    KeyIndex index;
    if (!reader.open(input.dataPath))
        result.failure = RunFailure{QLatin1String(failure_reason::kDataFileUnreadable), reader.errorText()};
    else if (!index.open(input.indexPath))
        result.failure = RunFailure{QLatin1String(failure_reason::kKeyIndexFailed), index.errorText()};
    if (result.failure.failed()) {
        qDebug().noquote() << "Validator::run, the data file or the key index cannot be opened:"
                           << ('"' + result.failure.detail + '"');
        index.closeAndRemove();
        writer.rollback();
        return result;
    }

    bool stopped = false;
    RunFailure keyFailure;
    StageTimes times;
    QElapsedTimer wall;
    wall.start();
    {
        // A block for each check thread and a few for the other stages.
        Pipeline pipeline(settings.checkThreads + 4);
        StageThreads threads(pipeline);
        threads.start([&] { readBlocks(reader, pipeline, settings.linesPerBlock, times); });
        for (int i = 0; i < settings.checkThreads; ++i)
            threads.start([&] { checkBlocks(input, pipeline, times); });
        threads.start(
            [&] { applyKeys(input, index, pipeline, result.lastPeriodStartDate, keyFailure, times); });

        qint64 bytesRead = 1;  // the start counts as one byte
        while (Slot* slot = pipeline.takeToWrite(stopRequested, stopped)) {
            BusyTimer busy(times.writeNs);
            if (writer.write(slot->checked) == RowWriter::Outcome::Failed) {
                stopped = true;
                break;
            }
            countBlock(slot->checked, bytesRead, status);
            pipeline.putWritten(slot);
            status.avance = progressPercent(bytesRead, input.fileSize);
            status.nerrores = writer.errorCount();
            if (!control.publishUnlessStopped(status)) {
                stopped = true;
                break;
            }
        }
    }  // every stage has ended here
    reader.close();
    index.closeAndRemove();
    const auto ms = [](const std::atomic<qint64>& ns) { return QString::number(ns.load() / 1000000); };
    qDebug().noquote() << "Validator::run, stage times ms: wall" << wall.elapsed() << "read" << ms(times.readNs)
                       << "check" << ms(times.checkNs) << "in" << settings.checkThreads << "threads, keys"
                       << ms(times.keyNs) << "write" << ms(times.writeNs);

    result.lines = status.nregistros;
    result.errorRows = writer.errorCount();
    if (!stopped && !writer.commit())
        stopped = true;
    if (stopped) {
        writer.rollback();
        // A run that was asked to stop was cancelled, whatever failed on
        // the way out.
        if (!control.stopRequested())
            result.failure = keyFailure.failed() ? keyFailure : writer.failure();
        return result;
    }
    result.committed = true;
    return result;
}
