#pragma once
// The commands of ovanza-client. Each prints what it did on standard output,
// its problems on standard error, and returns the process exit status.

#include <QMap>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStringList>

#include <optional>

#include "cli/options.h"
#include "words/carried_date.h"

enum ExitStatus {
    kExitClean = 0,        // validate: the file has no findings; other commands: done
    kExitFindings = 1,     // validate: the file has findings
    kExitProblem = 2,      // a usage or service problem
    kExitInterrupted = 130 // Ctrl-C: the running validation was cancelled
};

// Runs the command that `arguments` (without the program's name) give, in
// `environment`; the exit status. A usage error is said on standard error
// with exit status 2, before anything is sent.
int runCommandLine(const QStringList& arguments, const QProcessEnvironment& environment);

// validate FILE: employer values ("110"), the validation ("130"), progress
// ("140") until it ends, its summary ("150"), the report from the database,
// the exports, and "160". Ctrl-C sends "120" and waits for the rollback.
// With `member`, the file is one of a month's: its progress carries
// `member->label`, its report and the files written are left to the
// month's summary, and its counts are filled in.
struct MonthMember {
    QString label;                         // shown before the progress: "file 3 of 11"
    bool reported = false;                 // the run's findings were read and its reports written
    qint64 lines = 0;
    qint64 findings = 0;                   // rows of resumen_error
    int records = -1;                      // records stored; -1 when the structure stores none
    QMap<QString, qint64> findingsByCode;  // code -> rows
    QString invalidFile, validFile;        // --split: the two files written
    // In: the month's files validated before this one, by validation
    // number, to name the 011100 file a 013100 run was compared with.
    QMap<QString, QString> validatedFiles;
    QString validationNumber;              // out: the service's number for the run
    std::optional<CarriedDate> carriedDate;  // out: what a 013100 run was compared with
};
int runValidate(const ClientOptions& options, MonthMember* member = nullptr);

// validate PATH... with several paths or a folder: a month's files.
bool isMonthRun(const ClientOptions& options);
// Recognises each file's structure, validates the files in the month's
// order with their reports in --out DIR, prints the month's table and
// writes index.html and month.json; 0 no findings, 1 findings, 2 a file
// could not be recognised or validated, 130 interrupted.
int runMonth(const ClientOptions& options);

// layout CODE: the structure's columns from its definition (--definition,
// else the demo one) and the installation's catalogue; --json FILE writes
// them as JSON ("-": standard output). 0, or 2 for an unknown structure or
// an unreadable definition.
int runLayout(const ClientOptions& options);

// check-definition FILE: the definition check that validate runs before
// it sends a definition; 0 no problem, 1 problems, 2 the file cannot be read.
int runCheckDefinition(const ClientOptions& options);

// --version: the client's name and version.
int runVersion(const ClientOptions& options);

// config: remembers in `settings` the RUC, sector, size and installation
// given (after forgetting everything with --reset) and shows what is
// remembered and what applies instead of what is not.
int runConfig(const ClientOptions& options, QSettings& settings);

// status N ("150"), cancel N ("120"), stop ("170").
int runStatus(const ClientOptions& options);
int runCancel(const ClientOptions& options);
int runStop(const ClientOptions& options);
// env ("110"): sets the employer values in the service, and remembers in
// `settings` those given on the command line.
int runEnv(const ClientOptions& options, QSettings& settings);

// Where the installation directory came from, in words for a message.
QString installSourceText(InstallSource source);

// Prints "ovanza-client: " and `message` on standard error.
void complain(const QString& message);
