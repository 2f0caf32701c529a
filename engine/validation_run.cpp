#include "engine/validation_run.h"

#include <QDebug>
#include <QElapsedTimer>
#include <chrono>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/blocking_queue.h"
#include "engine/key_index.h"
#include "engine/line_checks.h"
#include "engine/line_reader.h"
#include "engine/row_stage.h"
#include "engine/row_writer.h"

namespace {

// Time each stage spends working (not waiting), for the run's last log line.
struct StageTimes {
    std::atomic<qint64> readNs{0};
    std::atomic<qint64> checkNs{0};
    std::atomic<qint64> keyNs{0};
    std::atomic<qint64> stageNs{0};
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
    // With staging databases: the one that holds the block's rows, -1 for
    // none; whether they are all in it, numbered by `plan`.
    int stage = -1;
    bool staged = false;
    StagePlan plan;
};

// The hand-overs between the stages. A block goes round: free -> toCheck
// (reader) -> checked (checkers, in any order) -> toWrite (key stage, in
// file order) -> free (writer). With staging databases the key stage gives
// each block, in file order, a free staging database (freeStages) and its
// rows' numbers, and the block goes to the stagers (toStage), which hand it
// on to toWrite in any order; the writer takes the blocks in file order and
// frees the staging database once it has copied it. The fixed number of
// blocks and of staging databases bounds what is in flight, so the queues
// need no bound of their own.
class Pipeline {
public:
    Pipeline(int slotCount, int checkThreads, int stagers, int stages)
        : checkersLeft_(checkThreads), stagersLeft_(stagers)
    {
        for (int i = 0; i < slotCount; ++i) {
            owned_.push_back(std::make_unique<Slot>());
            free.push(owned_.back().get());
        }
        for (int i = 0; i < stages; ++i)
            freeStages.push(i);
    }

    BlockingQueue<Slot*> free;     // closed never; stopped with the run
    BlockingQueue<Slot*> toCheck;  // closed after the file's last block
    BlockingQueue<Slot*> checked;  // closed when the last checker has ended
    BlockingQueue<Slot*> toStage;  // closed after the key stage's last block
    BlockingQueue<Slot*> toWrite;  // closed after the key stage's (or the last stager's) last block
    BlockingQueue<int> freeStages; // closed never; stopped with the run

    bool staging() const { return stagersLeft_ > 0; }

    // A checker has ended; the last one closes `checked`.
    void checkerDone()
    {
        if (--checkersLeft_ == 0)
            checked.close();
    }
    // A stager has ended; the last one closes `toWrite`.
    void stagerDone()
    {
        if (--stagersLeft_ == 0)
            toWrite.close();
    }

    // Every stage ends at its next hand-over; the key stage also between
    // two keys (stopping()).
    void stop()
    {
        stoppingFlag_.store(true, std::memory_order_relaxed);
        free.stop();
        toCheck.stop();
        checked.stop();
        toStage.stop();
        toWrite.stop();
        freeStages.stop();
    }

    bool stopping() const { return stoppingFlag_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> stoppingFlag_{false};
    std::atomic<int> checkersLeft_;
    std::atomic<int> stagersLeft_;
    std::vector<std::unique_ptr<Slot>> owned_;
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

// Reads the file into blocks. A read that fails stops the whole run with
// `failure`: the lines before it are not the whole file.
void readBlocks(LineReader& reader, Pipeline& pipeline, int linesPerBlock, RunFailure& failure, StageTimes& times)
{
    qint64 sequence = 0;
    while (const std::optional<Slot*> slot = pipeline.free.take()) {
        bool read = false;
        {
            BusyTimer busy(times.readNs);
            read = reader.readBlock((*slot)->lines, linesPerBlock);
        }
        if (!read)
            break;
        (*slot)->sequence = sequence++;
        pipeline.toCheck.push(*slot);
    }
    if (reader.failed()) {
        failure = RunFailure{QLatin1String(failure_reason::kDataFileUnreadable), reader.errorText()};
        qDebug().noquote() << "Validator::run, the run fails:" << failure.reason << ('"' + failure.detail + '"');
        pipeline.stop();
        return;
    }
    pipeline.toCheck.close();
}

void checkBlocks(const RunInput& input, Pipeline& pipeline, StageTimes& times)
{
    LineChecker checker(input.definition, input.context);
    while (const std::optional<Slot*> slot = pipeline.toCheck.take()) {
        BusyTimer busy(times.checkNs);
        checker.check((*slot)->lines, (*slot)->checked);
        pipeline.checked.push(*slot);
    }
    pipeline.checkerDone();
}

// Marks repeated keys in file order and remembers the carried state that
// the counted rule results set. A key that cannot be stored (the index's
// folder is full) stops the whole run with `failure`.
void applyKeys(const RunInput& input, KeyIndex& index, Pipeline& pipeline, RowIdPlan& ids,
               std::optional<QString>& lastPeriodStartDate, RunFailure& failure, StageTimes& times)
{
    const bool staging = pipeline.staging();
    BlockingQueue<Slot*>& next = staging ? pipeline.toStage : pipeline.toWrite;
    const Structure* table = input.definition.tableStructure;
    // Blocks finish checking in any order; their keys go in file order.
    InOrder inFileOrder(pipeline.checked, [](const Slot* slot) { return slot->sequence; });
    while (const std::optional<Slot*> taken = inFileOrder.take()) {
        Slot* slot = *taken;
        BusyTimer busy(times.keyNs);
        CheckedBlock& block = slot->checked;
        // Each key's slot in the key set is a random place in memory: start
        // loading it a few keys ahead, while the keys before it are stored.
        constexpr std::size_t kPrefetchAhead = 8;
        const auto prefetch = [&](std::size_t i) {
            if (i < block.lines.size() && block.lines[i].hasKey)
                index.prefetch(block.keys.data() + block.lines[i].key.offset, block.lines[i].key.size);
        };
        for (std::size_t i = 0; i < kPrefetchAhead; ++i)
            prefetch(i);
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            CheckedLine& line = block.lines[i];
            prefetch(i + kPrefetchAhead);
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
        if (staging) {
            // In file order, so that the writer, which frees them in file
            // order, never waits for a block that waits for a stage.
            const std::optional<int> stage = pipeline.freeStages.take();
            if (!stage)
                return;
            slot->stage = *stage;
            slot->plan = ids.next(block);
        }
        next.push(slot);
    }
    next.close();
}

// Writes each block's rows into its staging database, in any order.
void stageBlocks(const std::vector<std::unique_ptr<RowStage>>& stages, Pipeline& pipeline, StageTimes& times)
{
    while (const std::optional<Slot*> slot = pipeline.toStage.take()) {
        {
            BusyTimer busy(times.stageNs);
            (*slot)->staged = stages[size_t((*slot)->stage)]->stage((*slot)->checked, (*slot)->plan);
        }
        pipeline.toWrite.push(*slot);
    }
    pipeline.stagerDone();
}

// Waits for the next block to write, in file order: nullptr after the last
// one and when the run stops. While it waits it asks the run's control every
// kStopPollMs, so that a stop is seen even while an earlier stage is slow;
// `stopped` tells the two ends apart.
template <typename InFileOrder>
Slot* nextToWrite(InFileOrder& toWrite, Pipeline& pipeline, RunControl& control, bool& stopped)
{
    constexpr std::chrono::milliseconds kStopPollMs(100);
    for (;;) {
        Slot* slot = nullptr;
        switch (toWrite.takeFor(kStopPollMs, slot)) {
        case BlockingQueue<Slot*>::Take::Item:
            return slot;
        case BlockingQueue<Slot*>::Take::Ended:
            stopped = pipeline.toWrite.stopped();
            return nullptr;
        case BlockingQueue<Slot*>::Take::TimedOut:
            if (control.stopRequested()) {
                stopped = true;
                return nullptr;
            }
            break;
        }
    }
}

// Adds a block's lines to the working status.
void countBlock(const CheckedBlock& block, qint64& bytesRead, ProcessStatus& status)
{
    for (const CheckedLine& line : block.lines)
        bytesRead += line.readLength + 1;
    if (!block.lines.empty())
        status.nregistros = block.lines.back().lineNumber;
}

// SQLite attaches at most this many databases to one connection.
constexpr int kMaxStages = 10;

// The staging databases of a run with `settings.stageThreads` stagers,
// attached to the writer's connection, and `ids` started; none when the run
// has no stagers, no result table, a narrow one, or tables that cannot be
// staged (the writer then writes every row itself).
std::vector<std::unique_ptr<RowStage>> openStages(const RunInput& input, const RunSettings& settings,
                                                  RowWriter& writer, RowIdPlan& ids)
{
    std::vector<std::unique_ptr<RowStage>> stages;
    const Structure* table = input.definition.tableStructure;
    if (settings.stageThreads <= 0 || !table || table->facts->storedColumns.size() < settings.stageMinColumns)
        return stages;
    const QList<QByteArray> definitions = writer.stageDefinitions();
    if (definitions.isEmpty() || !writer.startRowIds(ids)) {
        qDebug().noquote() << "Validator::run, the tables cannot be staged: the writer writes every row";
        return stages;
    }
    // Each stager at work, one block being copied and one waiting for it.
    const int count = qMin(settings.stageThreads + 2, kMaxStages);
    const QByteArray structureCode = input.definition.structureCode.toUtf8();
    const QByteArray processNumber = QByteArray::number(input.processNumber);
    for (int i = 0; i < count; ++i) {
        auto stage = std::make_unique<RowStage>();
        if (!stage->open(definitions, table, structureCode, processNumber)
            || !writer.attachStage(*stage)) {
            qDebug().noquote() << "Validator::run, a staging database cannot be attached: the writer writes every row";
            return {};
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

}  // namespace

int defaultStageThreads(int cores)
{
    return cores >= 4 ? cores / 2 : 0;
}

RunSettings defaultRunSettings()
{
    RunSettings settings;
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("OVANZA_CHECK_THREADS", &ok);
    settings.checkThreads = ok && configured > 0 ? configured : qMax(1, QThread::idealThreadCount());
    const int stagers = qEnvironmentVariableIntValue("OVANZA_STAGE_THREADS", &ok);
    settings.stageThreads = ok && stagers >= 0 ? stagers : defaultStageThreads(QThread::idealThreadCount());
    const qlonglong keyMemory = qEnvironmentVariable("OVANZA_KEY_MEMORY_BYTES").toLongLong(&ok);
    if (ok && keyMemory >= 0)
        settings.keyMemoryBytes = std::size_t(keyMemory);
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
    index.setMemoryBudget(settings.keyMemoryBytes);
    if (!reader.open(input.dataPath, input.dataFileMaker))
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

    RowIdPlan ids;
    const std::vector<std::unique_ptr<RowStage>> stages = openStages(input, settings, writer, ids);
    const int stagers = stages.empty() ? 0 : settings.stageThreads;

    bool stopped = false;
    RunFailure keyFailure;
    RunFailure readFailure;
    StageTimes times;
    QElapsedTimer wall;
    wall.start();
    {
        // A block for each check thread and a few for the other stages.
        Pipeline pipeline(settings.checkThreads + 4, settings.checkThreads, stagers, int(stages.size()));
        StageThreads threads(pipeline);
        threads.start([&] { readBlocks(reader, pipeline, settings.linesPerBlock, readFailure, times); });
        for (int i = 0; i < settings.checkThreads; ++i)
            threads.start([&] { checkBlocks(input, pipeline, times); });
        threads.start(
            [&] { applyKeys(input, index, pipeline, ids, result.lastPeriodStartDate, keyFailure, times); });
        for (int i = 0; i < stagers; ++i)
            threads.start([&] { stageBlocks(stages, pipeline, times); });
        InOrder toWrite(pipeline.toWrite, [](const Slot* slot) { return slot->sequence; });

        qint64 bytesRead = 1;  // the start counts as one byte
        while (Slot* slot = nextToWrite(toWrite, pipeline, control, stopped)) {
            BusyTimer busy(times.writeNs);
            const RowWriter::Outcome written =
                slot->stage < 0 ? writer.write(slot->checked)
                                : writer.copy(slot->checked, slot->stage, slot->staged, slot->plan, ids);
            if (slot->stage >= 0)
                pipeline.freeStages.push(std::exchange(slot->stage, -1));
            if (written == RowWriter::Outcome::Failed) {
                stopped = true;
                break;
            }
            countBlock(slot->checked, bytesRead, status);
            pipeline.free.push(slot);
            status.avance = progressPercent(bytesRead, input.fileSize);
            status.nerrores = writer.errorCount();
            if (!control.publishUnlessStopped(status)) {
                stopped = true;
                break;
            }
        }
    }  // every stage has ended here
    // A stage that failed stopped the pipeline, but the writer may have seen
    // that end as the queue's close (a stage closes its output when its input
    // ends, and a stop ends every input): the run is not whole either way.
    if (readFailure.failed() || keyFailure.failed())
        stopped = true;
    reader.close();
    index.closeAndRemove();
    const auto ms = [](const std::atomic<qint64>& ns) { return QString::number(ns.load() / 1000000); };
    qDebug().noquote() << "Validator::run, stage times ms: wall" << wall.elapsed() << "read" << ms(times.readNs)
                       << "check" << ms(times.checkNs) << "in" << settings.checkThreads << "threads, keys"
                       << ms(times.keyNs) << "stage" << ms(times.stageNs) << "in" << stagers << "threads, write"
                       << ms(times.writeNs) << "(" << writer.copiedBlocks() << "blocks copied)";

    result.lines = status.nregistros;
    result.errorRows = writer.errorCount();
    result.copiedBlocks = writer.copiedBlocks();
    if (!stopped && !writer.commit())
        stopped = true;
    if (stopped) {
        writer.rollback();
        // A run that was asked to stop was cancelled, whatever failed on
        // the way out.
        if (!control.stopRequested())
            result.failure = readFailure.failed() ? readFailure : keyFailure.failed() ? keyFailure : writer.failure();
        return result;
    }
    result.committed = true;
    return result;
}
