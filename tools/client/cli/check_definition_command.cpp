// check-definition FILE and --version.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "cli/commands.h"
#include "facts/installation.h"
#include "input/definition.h"
#include "input/definition_check.h"
#include "rows/catalogue_texts.h"

namespace {

// Exists only to give tr() the translation context "Validate".
class Validate {
    Q_DECLARE_TR_FUNCTIONS(Validate)
};

}  // namespace

int runCheckDefinition(const ClientOptions& options)
{
    // Expects at least one argument; only the first path is checked.
    const QString path = options.arguments.first();
    const LoadedDefinition loaded = loadDefinition(path);
    if (!loaded.error.isEmpty()) {
        complain(loaded.error);
        return kExitProblem;
    }
    QJsonObject definition = loaded.object;
    // A structure code given on the command line replaces the definition's own "codigo" before the
    // check.
    if (!options.structureCode.isEmpty())
        definition.insert(QStringLiteral("codigo"), options.structureCode);
    const QString dbPath = databasePathIn(options.installDir);
    CatalogueFacts catalogue;
    // A missing database does not stop the check: the catalogue-dependent checks are left out and
    // said after the problems.
    if (QFileInfo::exists(dbPath))
        catalogue = readCatalogueFacts(dbPath);
    else
        catalogue.error = Validate::tr("no database at %1").arg(QDir::toNativeSeparators(dbPath));

    const QList<DefinitionProblem> problems = checkDefinition(definition, catalogue);
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto say = [&shownPath](const QString& text) {
        std::printf("%s: %s\n", qPrintable(shownPath), qPrintable(text));
    };
    for (const DefinitionProblem& problem : problems)
        say(problemLine(problem));
    // Also reached when the database exists but readCatalogueFacts could not read it.
    if (!catalogue.read)
        say(Validate::tr("the code lists (\"pr\") and patterns (\"pt\") were not checked: %1 (give --install DIR)")
                .arg(catalogue.error));
    if (problems.isEmpty()) {
        say(Validate::tr("no problems found"));
        return kExitClean;
    }
    // Problems give exit status 1; none give 0, an unreadable file 2.
    say(problems.size() == 1 ? Validate::tr("1 problem found")
                             : Validate::tr("%1 problems found").arg(problems.size()));
    return kExitFindings;
}

int runVersion(const ClientOptions&)
{
    std::printf("ovanza-client %s\n", OVANZA_VERSION);
    return kExitClean;
}
