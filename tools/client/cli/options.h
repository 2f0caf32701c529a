#pragma once
// The command line of ovanza-client: a command and its options, completed
// with the defaults: the environment, the remembered values, the service
// that scripts/service.sh started.

#include <QChar>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "words/language.h"
#include "cli/settings.h"

// How validate treats the file's encoding (--encoding).
enum class EncodingMode { Auto, Latin1, Utf8 };

// Where the installation directory came from, first that applies.
enum class InstallSource { CommandLine, Environment, Remembered, StartedService, CurrentDirectory };

// What the command line is read against.
struct OptionSources {
    QProcessEnvironment environment;
    RememberedValues remembered;     // the user's settings
    QString settingsPlace;           // where they are kept, for messages
    QString startedServiceInstall;   // the installation of the service that scripts/service.sh started
};

struct ClientOptions {
    QString command;          // "validate", "check-definition", "config", "status", "cancel", "env",
                              // "stop", "help" or "version"
    QStringList arguments;    // what follows the command: FILE (validate: files and folders), or a validation number
    QString structureCode;    // --structure
    QString definitionFile;   // --definition
    QString ruc;              // --ruc, else the remembered RUC, else kDefaultRuc
    QString sector;           // --sector, else remembered, else "Sector Privado"
    QString size;             // --size, else remembered, else "Micro empresa"
    RememberedValues given;   // the RUC, sector, size and installation given on the command line
    bool reset = false;       // config --reset: forget the remembered values first
    QString processNumber;    // --process (env only; accepted, not used: each validation draws its own)
    bool processNumberGiven = false;
    QString installDir;       // --install, $OVANZA_INSTALL_DIR, remembered, started service, current directory
    InstallSource installSource = InstallSource::CurrentDirectory;
    QString demoDir;          // --demo, else $OVANZA_DEMO_DIR, else share/ovanza beside the program
    QString csvFile;          // --csv
    QChar csvSeparator = QLatin1Char(',');  // --csv-separator, else ';' for a Spanish locale
    QString jsonFile;         // --json
    QString htmlFile;         // --html
    EncodingMode encoding = EncodingMode::Auto;  // --encoding
    bool replaceTypographic = false;             // --replace-typographic
    Language language = Language::English;       // --lang, else from the locale
    bool keepRows = false;    // --keep-rows: leave the run's rows in the database
    bool force = false;       // --force: validate despite definition problems
    bool split = false;       // --split: the lines with findings and the others into two files
    QString outDir;           // --out: the folder of a month's reports
    QStringList structureFor; // --as CODE=FILE, each as given
    int shownFindings = 20;   // --show
    QString error;            // a usage problem; empty when the line is fine
};

// The taxpayer number sent with "110" when neither the command line nor
// the settings give one.
extern const char* const kDefaultRuc;

// Reads `arguments` (without the program name) and fills in the defaults
// from `sources`. Texts are translated into the language installed when it
// is called (useLanguage).
ClientOptions parseOptions(const QStringList& arguments, const OptionSources& sources);

// What is wrong with a RUC, in a sentence; empty for a valid one.
QString rucProblemText(const QString& ruc);

// The full usage text (--help), ending with a line end.
QString usageText();
// The usage of one command ("validate", "layout", ...): its forms, the
// paragraphs that speak of it and the exit status; the whole usage for a
// word that is no command.
QString commandUsageText(const QString& command);
// The short usage printed when no command is given, ending with a line end.
QString shortUsageText();
// The line after a usage error that points to --help.
QString seeHelpText();
