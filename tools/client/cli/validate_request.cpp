/*
 * Prepares a validation before anything is sent. prepare checks that the first argument is an
 * existing text file, reads and completes the structure definition, finds the installation's
 * database, chooses the file the service reads, records that file's size and modification time,
 * and last runs the definition check. When a Latin-1 copy is made, the Request owns it through
 * latin1Copy, and sentFile names it; by QTemporaryFile's default the copy is removed when the
 * Request lets it go. sentFileUnchanged later compares against the size and time stored here, and
 * exportPathsWritable only inspects the export paths.
 */
#include "cli/validate_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "cli/commands.h"
#include "facts/installation.h"
#include "input/definition.h"
#include "input/definition_check.h"
#include "input/encoding.h"
#include "input/text_file_check.h"
#include "rows/catalogue_texts.h"
#include "session/service_reply.h"
#include "words/file_texts.h"

namespace {

// Gives the messages below the Validate translation context.
class Validate {
    Q_DECLARE_TR_FUNCTIONS(Validate)
};

// Reads the structure definition, completes it with the structure code and
// finds the installation's database.
bool readDefinition(const ClientOptions& options, Request* request)
{
    // May be empty when no structure code was given; it is then taken from the definition's
    // "codigo".
    QString structureCode = options.structureCode;
    const QString definitionPath = options.definitionFile.isEmpty()
                                       ? demoDefinitionPath(options.demoDir, structureCode)
                                       : options.definitionFile;
    // Only a missing demo definition is reported here; a missing --definition file is left to
    // loadDefinition's error.
    if (options.definitionFile.isEmpty() && !QFileInfo::exists(definitionPath)) {
        complain(Validate::tr("no structure definition for %1: %2 does not exist "
                              "(give --definition JSON, or the demo folder with --demo DIR or OVANZA_DEMO_DIR)")
                     .arg(structureCode, definitionPath));
        return false;
    }
    const LoadedDefinition loaded = loadDefinition(definitionPath);
    if (!loaded.error.isEmpty()) {
        complain(loaded.error);
        return false;
    }
    // QJsonValue::toString gives an empty string for a non-string "codigo", so such a value never
    // conflicts with the requested code at the check below.
    const QJsonValue declaredValue = loaded.object.value(QStringLiteral("codigo"));
    const QString declared = declaredValue.toString();
    if (structureCode.isEmpty())
        structureCode = declared;
    // Example: --structure 011100 with a definition whose "codigo" is "013100" is refused; an
    // empty or absent "codigo" accepts any code.
    if (!declared.isEmpty() && declared != structureCode) {
        complain(Validate::tr("the definition %1 is for structure %2, not %3").arg(definitionPath, declared, structureCode));
        return false;
    }
    request->definitionPath = definitionPath;
    request->structureCode = structureCode;
    // A "codigo" of the wrong type stays as it is, for the check to see.
    request->definition = completeDefinition(loaded.object, request->dataFile,
                                             declaredValue.isUndefined() || declaredValue.isString() ? structureCode
                                                                                                     : QString());

    // The database is looked for only in the installation directory the options name, whatever
    // their source.
    request->dbPath = databasePathIn(options.installDir);
    if (!QFileInfo::exists(request->dbPath)) {
        // Without a service there is no installation to look for: say that first.
        if (!serviceListening()) {
            complain(serviceNotRunningMessage());
            return false;
        }
        complain(Validate::tr("no database at %1 (%2): give the installation directory that the service was started "
                              "with (--install DIR, OVANZA_INSTALL_DIR, or once with \"ovanza-client config --install "
                              "DIR\")")
                     .arg(QDir::toNativeSeparators(request->dbPath), installSourceText(options.installSource)));
        return false;
    }
    return true;
}

// Decides which file the service reads: the user's file, or a Latin-1
// copy of a UTF-8 file.
bool chooseSentFile(const ClientOptions& options, Request* request)
{
    // Defaults to the user's file; --encoding latin1 sends it as it is, without even reading it.
    request->sentFile = request->dataFile;
    if (options.encoding == EncodingMode::Latin1)
        return true;
    const EncodingFacts facts = inspectEncoding(request->dataFile);
    if (!facts.readable) {
        complain(cannotReadFileText(request->dataFile, facts.error));
        return false;
    }
    // In Auto mode a file with neither a BOM nor multi-byte sequences is sent unchanged; otherwise
    // a converted copy is made.
    if (options.encoding == EncodingMode::Auto && !facts.bom && !facts.multiByte)
        return true;

    // QTemporaryFile replaces the XXXXXX with a unique part; opening creates the file so that its
    // name exists.
    request->latin1Copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ovanza-latin1-XXXXXX.txt"));
    if (!request->latin1Copy->open()) {
        complain(Validate::tr("cannot create a temporary file in %1: %2")
                     .arg(QDir::toNativeSeparators(QDir::tempPath()),
                          fileProblemText(QDir::tempPath(), request->latin1Copy->errorString(), true)));
        return false;
    }
    // Closed at once so that convertToLatin1 can write the copy by its name.
    request->latin1Copy->close();
    ConversionSettings settings;
    // Only Auto mode lets lines already in Latin-1 through, each converted from its own encoding.
    settings.latin1LinesAllowed = options.encoding == EncodingMode::Auto;
    settings.replaceTypographic = options.replaceTypographic;
    const ConversionResult converted = convertToLatin1(request->dataFile, request->latin1Copy->fileName(), settings);
    if (!converted.error.isEmpty()) {
        complain(converted.error);
        return false;
    }
    // Conversion ran but some characters have no Latin-1 form; the listed ones may be fewer than
    // the count.
    if (!converted.ok) {
        complain(Validate::tr("the file is UTF-8 but the service reads Latin-1, and %1 characters have no Latin-1 "
                              "form (the first %2 are listed); replace them (--replace-typographic replaces "
                              "typographic quotes and dashes), or give --encoding latin1 to send the file unchanged")
                     .arg(converted.unmappableCount)
                     .arg(converted.unmappable.size()));
        for (const UnmappableCharacter& character : converted.unmappable)
            complain(unmappableText(character));
        return false;
    }
    // sentFile moves to the copy only after a full conversion; every earlier failure returns false
    // with sentFile still the user's file.
    request->sentFile = request->latin1Copy->fileName();
    // The note goes into the report, and the printed line tells the user at once.
    if (converted.latin1LineCount > 0) {
        request->encodingNote = Validate::tr("UTF-8 with Latin-1 lines, each line converted from its own encoding "
                                             "for the service (line numbers unchanged)");
        std::printf("%s\n", qPrintable(Validate::tr("The file mixes encodings: its lines are UTF-8 except %1 in "
                                                    "Latin-1 (lines %2); each line was converted from its own "
                                                    "encoding to Latin-1, as the service reads Latin-1 (line "
                                                    "numbers stay the same).")
                                           .arg(converted.latin1LineCount)
                                           .arg(latin1LinesText(converted))));
    } else {
        request->encodingNote = facts.bom ? Validate::tr("UTF-8 with BOM, converted to Latin-1 for the service (line "
                                                         "numbers unchanged)")
                                          : Validate::tr("UTF-8, converted to Latin-1 for the service (line numbers "
                                                         "unchanged)");
        std::printf("%s\n", qPrintable(facts.bom ? Validate::tr("The file is UTF-8 with BOM: validating a Latin-1 copy "
                                                                "of it, as the service reads Latin-1 (line numbers "
                                                                "stay the same; --encoding latin1 sends the file "
                                                                "unchanged).")
                                                 : Validate::tr("The file is UTF-8: validating a Latin-1 copy of it, as "
                                                                "the service reads Latin-1 (line numbers stay the "
                                                                "same; --encoding latin1 sends the file unchanged).")));
    }
    // Counts replacements made only under --replace-typographic.
    if (converted.replacements > 0)
        std::printf("%s\n", qPrintable(Validate::tr("Typographic characters replaced by their plain forms "
                                                    "(--replace-typographic): %1.")
                                           .arg(converted.replacements)));
    return true;
}

// The definition check before a validation: false when it found problems
// and --force was not given.
bool definitionAccepted(const ClientOptions& options, const Request& request)
{
    // The catalogue facts come from the database that readDefinition found, so this check must run
    // after it.
    const QList<DefinitionProblem> problems =
        checkDefinition(request.definition, readCatalogueFacts(request.dbPath));
    if (problems.isEmpty())
        return true;
    for (const DefinitionProblem& problem : problems)
        complain(Validate::tr("definition %1: %2").arg(QDir::toNativeSeparators(request.definitionPath),
                                                       problemLine(problem)));
    // With --force the problems are still listed, then the definition is sent.
    if (options.force) {
        complain(Validate::tr("sending the definition all the same (--force)"));
        return true;
    }
    complain(Validate::tr("the service would misread this definition, so the validation was not started: "
                          "mend it (see \"ovanza-client check-definition\") or give --force"));
    return false;
}

// Why a file cannot be written at `path`, in the language installed; empty
// when it can. Looks at the folder instead of creating the file, so that
// nothing is left behind.
QString exportPathProblem(const QString& path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return Validate::tr("it is a folder");
    // An existing file is judged only by whether it may be written; its folder is not looked at.
    if (file.exists())
        return file.isWritable() ? QString() : Validate::tr("the file may not be written");
    // For a new file the folder decides: for out/report.csv with no out folder, the answer names
    // that missing folder.
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return Validate::tr("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return Validate::tr("%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return Validate::tr("the folder %1 may not be written").arg(QDir::toNativeSeparators(folder.filePath()));
    return QString();
}

}  // namespace

bool prepare(const ClientOptions& options, Request* request)
{
    // Assumes at least one argument; a folder given as the file is refused like a missing file.
    const QFileInfo file(options.arguments.first());
    if (!file.exists() || !file.isFile()) {
        complain(Validate::tr("the file does not exist: %1").arg(options.arguments.first()));
        return false;
    }
    // Made absolute so that later messages and the definition name the same file whatever the
    // working directory.
    request->dataFile = file.absoluteFilePath();
    const TextCheck text = checkTextFile(request->dataFile);
    if (!text.text) {
        complain(notTextMessage(QDir::toNativeSeparators(request->dataFile), text));
        return false;
    }
    // Order matters: the definition is read before the sent file is chosen, and both need the
    // absolute data file.
    if (!readDefinition(options, request) || !chooseSentFile(options, request))
        return false;
    // Completed a second time with the file the service actually reads, which may be the Latin-1
    // copy, and no structure code.
    request->definition = completeDefinition(request->definition, request->sentFile, QString());
    // Size and time are taken after any conversion, so later checks compare against what the
    // service was given.
    const QFileInfo sent(request->sentFile);
    request->sentSize = sent.size();
    request->sentModified = sent.lastModified();
    return definitionAccepted(options, *request);
}

bool sentFileUnchanged(const Request& request)
{
    const QFileInfo sent(request.sentFile);
    // A file that was removed counts as changed; an edit that keeps both size and modification
    // time is not noticed.
    return sent.exists() && sent.size() == request.sentSize && sent.lastModified() == request.sentModified;
}

bool exportPathsWritable(const ClientOptions& options)
{
    // Checked in the order CSV, JSON, HTML; the first unwritable path is reported and the rest are
    // not looked at.
    for (const QString& path : {options.csvFile, options.jsonFile, options.htmlFile}) {
        // An empty path means that export was not asked for.
        if (path.isEmpty())
            continue;
        const QString problem = exportPathProblem(path);
        if (!problem.isEmpty()) {
            complain(cannotWriteText(QDir::toNativeSeparators(path), problem));
            return false;
        }
    }
    return true;
}

