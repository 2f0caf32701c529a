/*
 * Sets up one validation and runs it. init decodes the request, checks the data file and a trial
 * key index, and keeps the employer values and the catalogue pointer that run later uses. run
 * waits for the process-wide write turn, takes a snapshot of the carried state, hands everything
 * to runValidation and reports the outcome through the RunControl. The turn is held from the
 * snapshot until the carried date is stored, and the guard gives it back whichever way that block
 * is left.
 */
#include "engine/validator.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "engine/carried_state.h"
#include "engine/data_file.h"
#include "engine/index_files.h"
#include "engine/key_index.h"
#include "engine/write_turn.h"

namespace {

// Gives the write turn back however the run ends.
class WriteTurnHeld {
public:
    // Unlocking in the destructor frees the turn on every exit from run's inner block, an
    // exception included; the guard must only be built once the turn is held.
    ~WriteTurnHeld() { databaseWriteTurn().unlock(); }
};

}  // namespace

Validator::Validator(const QString& requestText, const QString& validationNumber)
    : requestText_(requestText), validationNumber_(validationNumber)
{
}

bool Validator::fail(SetupCode code)
{
    setupError_ = setupCodeText(code);
    return false;
}

bool Validator::init(const EmployerValues& employer, const Catalogue& catalogue)
{
    employer_ = employer;
    catalogue_ = &catalogue;
    // An empty text means the request decoded; any other text is already the set-up error to
    // report.
    setupError_ = decodeDefinition(requestText_, catalogue, definition_);
    if (!setupError_.isEmpty())
        return false;

    // Only a regular file is read: a FIFO or a device would block the run
    // or never end.
    QFile data;
    QString error;
    if (!openRegularFile(definition_.dataPath, data, error))
        return fail(SetupCode::DataFileUnreadable);
    fileSize_ = data.size();
    if (fileSize_ == 0)
        return fail(SetupCode::DataFileEmpty);
    data.close();

    // A trial index is created and removed at once, only to prove the index file can be made; the
    // run opens its own under a fresh path.
    KeyIndex index;
    const bool created = index.open(newIndexFilePath());
    index.closeAndRemove();
    if (!created)
        return fail(SetupCode::KeyIndexNotCreated);
    return true;
}

bool Validator::waitForWriteTurn(RunControl& control)
{
    // tryLock waits at most 100 ms per attempt, so a stop requested while another run writes is
    // noticed within about that time.
    while (!databaseWriteTurn().tryLock(100)) {
        if (control.stopRequested())
            return false;
    }
    return true;
}

void Validator::run(RunControl& control, const QString& databasePath, const RunSettings& settings)
{
    ProcessStatus status = control.start();
    if (!waitForWriteTurn(control)) {
        // Nothing was written yet, so the entry is simply discarded.
        control.discard();
        return;
    }
    RunResult result;
    {
        WriteTurnHeld turn;
        // Runs take their turns one at a time: the state taken now is the
        // one the run checks with, whatever later runs carry.
        const CarriedSnapshot carried = carriedSnapshot();
        status.processNumber = employer_.processNumber;
        status.carried = carried;
        const RuleContext context{employer_, *catalogue_, carried.state};
        const RunInput input{definition_,
                             context,
                             definition_.dataPath,
                             fileSize_,
                             newIndexFilePath(),
                             databasePath,
                             employer_.processNumber,
                             DataFileMaker()};
        result = runValidation(input, settings, control, status);
        // The date is stored before the turn is released, so the next run to take the turn finds
        // it in its snapshot.
        if (result.lastPeriodStartDate)
            setLastPeriodStartDate(*result.lastPeriodStartDate,
                                   CarriedOrigin{validationNumber_, QDateTime::currentDateTime()});
    }
    if (!result.committed) {
        // A failure carries its reason to the client; a run that stopped without one was cancelled
        // and is only discarded.
        if (result.failure.failed())
            control.fail(result.failure);
        else
            control.discard();
        return;
    }
    appendSummary(status, definition_.columns, result.errorRows);
    status.avance = 100;
    status.nregistros = result.lines;
    status.nerrores = result.errorRows;
    status.control = false;
    control.finish(status);
}
