// layout CODE: a structure's columns from the installation's definition
// and catalogue, for the person who writes or mends a file.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "cli/commands.h"
#include "facts/installation.h"
#include "facts/structure_table.h"
#include "input/definition.h"
#include "render/atomic_file.h"
#include "render/layout_view.h"
#include "report/structure_layout.h"
#include "rows/catalogue_texts.h"

namespace {

// Gives the tr() calls of this file the translation context "Layout"; it has no members.
class Layout {
    Q_DECLARE_TR_FUNCTIONS(Layout)
};

}  // namespace

// Reads the structure code from options.arguments; the option parser lets layout through only with
// exactly one argument. An unknown code or an unreadable definition returns kExitProblem before
// anything is printed.
int runLayout(const ClientOptions& options)
{
    const QString code = options.arguments.first();
    if (!structureFactsByCode(code)) {
        complain(Layout::tr("no structure has the code \"%1\"").arg(code));
        return kExitProblem;
    }
    // --definition takes precedence. Without it, the demo folder's definition for the code is
    // loaded.
    const QString path = options.definitionFile.isEmpty() ? demoDefinitionPath(options.demoDir, code)
                                                          : options.definitionFile;
    const LoadedDefinition loaded = loadDefinition(path);
    if (!loaded.error.isEmpty()) {
        complain(loaded.error);
        return kExitProblem;
    }
    // The catalogue is optional: when the installation's database file is absent, the layout is
    // still built, with a catalogue that was never read.
    const QString dbPath = databasePathIn(options.installDir);
    CatalogueTexts catalogue;
    if (QFileInfo::exists(dbPath))
        catalogue = readCatalogueTexts(dbPath);
    const StructureLayout layout = structureLayout(code, loaded.object, catalogue, options.language);
    // "-" is what a bare --json becomes during option parsing, so the JSON goes to standard
    // output. The note about a missing catalogue is printed only with the text form, which keeps
    // JSON output unmixed.
    if (options.jsonFile == QLatin1String("-")) {
        std::printf("%s", layoutJson(layout).constData());
    } else if (!options.jsonFile.isEmpty()) {
        QString error;
        if (!writeWholeFile(options.jsonFile, layoutJson(layout), &error)) {
            complain(error);
            return kExitProblem;
        }
    } else {
        std::printf("%s", qPrintable(layoutText(layout)));
        if (!catalogue.read)
            std::printf("%s\n", qPrintable(Layout::tr("The code lists' names and the patterns come from the "
                                                      "installation's catalogue, which was not found at %1 (give "
                                                      "--install DIR).")
                                               .arg(QDir::toNativeSeparators(dbPath))));
    }
    std::fflush(stdout);
    return kExitClean;
}
