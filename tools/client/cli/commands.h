#pragma once
// The commands of ovanza-client. Each prints what it did on standard output,
// its problems on standard error, and returns the process exit status.

#include <QProcessEnvironment>
#include <QSettings>
#include <QStringList>

#include "cli/options.h"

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
int runValidate(const ClientOptions& options);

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
