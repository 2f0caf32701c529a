#pragma once
// One validation's pass over its file, as a pipeline that keeps every
// observable order:
//   reader      reads blocks of lines from the file, one after another;
//   checkers    (several threads) check whole blocks at once: shape, columns,
//               key text and structure rule, all pure functions of a line;
//   key stage   takes the blocks in file order and looks every record key
//               up in the key index, marking repeated keys;
//   stagers     (none, or several threads) write each block's rows into a
//               staging database of their own (engine/row_stage.h);
//   writer      (the calling thread) writes each block's rows in file order
//               inside the run's one transaction (or copies them from their
//               staging database), publishes the progress and tests for a
//               stop after every block.
// A bounded number of blocks is in flight, so memory does not grow with the
// file.

#include <QString>
#include <cstddef>

#include "engine/data_file.h"
#include "engine/definition.h"
#include "engine/key_index.h"
#include "engine/run_control.h"
#include "engine/run_failure.h"
#include "structures/structure.h"

struct RunSettings {
    int checkThreads = 1;      // threads that check blocks
    int linesPerBlock = 256;
    // Threads that write blocks' rows into staging databases, for the
    // writer to copy; 0: the writer binds every row itself.
    int stageThreads = 0;
    // Result tables of fewer stored columns are written by the writer
    // alone: their rows bind few values, and staging them costs the other
    // threads more than it saves the writer (011000's 7 columns are slower
    // staged, 010400's 44 faster).
    int stageMinColumns = 16;
    // Memory for the record keys held in memory; the keys beyond it go to
    // the key index's file (KeyIndex).
    std::size_t keyMemoryBytes = KeyIndex::kDefaultMemoryBytes;
};

// The stage threads of a machine with `cores` cores.
int defaultStageThreads(int cores);

// The settings of this machine: one check thread per core, unless
// the environment variable OVANZA_CHECK_THREADS names a number (1 gives the
// single-threaded reference run); defaultStageThreads() stage threads, or
// as many as OVANZA_STAGE_THREADS names (0: none); the keys' memory of
// OVANZA_KEY_MEMORY_BYTES when it names a number (0 sends every key to the
// file).
RunSettings defaultRunSettings();

struct RunResult {
    bool committed = false;    // false: stopped or failed, nothing stays
    RunFailure failure;        // why it failed; empty when committed or stopped
    qint64 lines = 0;
    qint64 errorRows = 0;
    qint64 copiedBlocks = 0;   // blocks whose rows the writer copied from a staging database
    // The last period start date that the run's lines set, if any.
    std::optional<QString> lastPeriodStartDate;
};

struct RunInput {
    const ValidationDefinition& definition;
    const RuleContext& context;
    QString dataPath;
    qint64 fileSize = 0;       // for the progress percentage
    QString indexPath;
    QString databasePath;
    qint64 processNumber = 0;  // num_proceso of every error row
    DataFileMaker dataFileMaker;  // empty: the data file is read as a plain file
};

// Runs the whole pass; `status` is the run's working status, published
// through `control` after every block. On a stop or a failure (of the
// database, the data file (a read that fails half-way too) or the key index) the transaction is rolled back
// and nothing of the run stays. The data file and the key index are opened
// here and closed (the index file deleted) before returning, whatever
// happens.
RunResult runValidation(const RunInput& input, const RunSettings& settings, RunControl& control,
                        ProcessStatus& status);
