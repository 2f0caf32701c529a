#pragma once
// One validation, from its decoded request to its last line.

#include <QString>

#include "catalogue/catalogue.h"
#include "engine/definition.h"
#include "engine/run_control.h"
#include "engine/validation_run.h"
#include "facts/setup_codes.h"
#include "rules/employer_values.h"

class Validator {
public:
    // `validationNumber` names the run as the origin of the date it
    // carries to later runs (011100).
    explicit Validator(const QString& requestText, const QString& validationNumber = QString());

    // Set-up: decodes the request, keeps a copy of `employer` (the values of
    // the moment the validation is asked for) and checks that the data file
    // is a regular file that opens and is not empty and that a key index
    // can be created. Holds no file afterwards. False with setupError() set
    // ("900" .. "909") when the request cannot be taken.
    bool init(const EmployerValues& employer, const Catalogue& catalogue);
    const QString& setupError() const { return setupError_; }

    // Runs the whole validation on the calling thread once no other
    // validation writes: every line inside one transaction on its own
    // connection to `databasePath`, progress published through `control`.
    // Returns once the run has committed, or rolled back and discarded its
    // entry: cancelled (or the service stops), or failed (the database, the
    // disk, the data file or the key index), and then `control` learns why.
    // The status it publishes holds the process number and, once the run
    // has the write turn, the carried state it checks its lines against.
    // `settings` gives the check threads and the block size.
    void run(RunControl& control, const QString& databasePath,
             const RunSettings& settings = defaultRunSettings());

    const ValidationDefinition& definition() const { return definition_; }

private:
    bool fail(SetupCode code);
    // Waits for the process-wide write turn; false when the run must stop.
    bool waitForWriteTurn(RunControl& control);

    QString requestText_;
    QString validationNumber_;
    QString setupError_;
    ValidationDefinition definition_;
    EmployerValues employer_;
    const Catalogue* catalogue_ = nullptr;
    qint64 fileSize_ = 0;
};
