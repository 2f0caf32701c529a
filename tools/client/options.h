#pragma once
// The command line of ovanza-client: a command and its options.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "explanations.h"

// How validate treats the file's encoding (--encoding).
enum class EncodingMode { Auto, Latin1, Utf8 };

struct ClientOptions {
    QString command;          // "validate", "check-definition", "status", "cancel", "env", "stop",
                              // "help" or "version"
    QStringList arguments;    // what follows the command: FILE, or a validation number
    QString structureCode;    // --structure
    QString definitionFile;   // --definition
    QString ruc;              // --ruc
    QString sector;           // --sector
    QString size;             // --size
    QString processNumber;    // --process (env only)
    QString installDir;       // --install, else $OVANZA_INSTALL_DIR, else the current directory
    QString demoDir;          // --demo, else $OVANZA_DEMO_DIR, else the demo folder of the source tree
    QString csvFile;          // --csv
    QString jsonFile;         // --json
    QString htmlFile;         // --html
    EncodingMode encoding = EncodingMode::Auto;  // --encoding
    Language language = Language::English;       // --lang, else from LANG
    bool force = false;       // --force: validate despite definition problems
    int shownFindings = 20;   // --show
    QString error;            // a usage problem; empty when the line is fine
};

// The taxpayer number sent with "110" when the command line gives none.
extern const char* const kDefaultRuc;

// Reads `arguments` (without the program name) and fills in the defaults
// from `environment`.
ClientOptions parseOptions(const QStringList& arguments, const QProcessEnvironment& environment);

// The usage text, ending with a line end.
QString usageText();
