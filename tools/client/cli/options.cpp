/*
 * Turns the command line, the environment and the remembered settings into one ClientOptions, and
 * holds the usage texts. parseOptions is the entry point: it rewrites a bare --json for layout,
 * lets QCommandLineParser read the words, finds the command in kCommands and checks its argument
 * count, then fills values, formats, employer values and numbers in that order, stopping at the
 * first error it records in options.error. Each value comes from the command line first, then the
 * remembered settings unless --reset is given, then a built-in default. commandUsageText cuts one
 * command's part out of usageText() by its layout.
 */
#include "cli/options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <tuple>

#include "facts/employer.h"
#include "facts/installation.h"
#include "facts/ruc.h"
#include "facts/service_limits.h"
#include "words/listing.h"

namespace {

// The demo files that come with the program: share/ovanza beside its
// binaries folder once installed (OVANZA_DATA_FROM_BINDIR is the path from
// the one to the other, "../share/ovanza"), which the build tree mirrors.
QString demoDirBesideProgram()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QLatin1String(OVANZA_DATA_FROM_BINDIR));
}

}  // namespace

// The RUC used when neither the command line nor the settings give one; for commands that read
// employer values it passes through rucProblemText like any other chosen value.
const char* const kDefaultRuc = "20100066603";

namespace {

// Only a translation context, the same "Options" context that QT_TRANSLATE_NOOP marks kFile with,
// so that marked text and its lookup match.
class Options {
    Q_DECLARE_TR_FUNCTIONS(Options)
};

// One row of kCommands; readCommand compares the typed word with `name` and the count of following
// words with `arguments`.
struct Command {
    const char* name;
    int arguments;  // how many words follow the command
    const char* argumentName;  // translated in the context "Options"
    bool usesEmployer;  // reads the RUC, sector and size
};

// Only marked for translation here; readCommand translates it with Options::tr when it names the
// argument a command lacks.
const char* const kFile = QT_TRANSLATE_NOOP("Options", "FILE");

// validate takes files and folders.
constexpr int kOneOrMore = -1;

// withBareJson also scans these names to find which word is the command. Only config, env and
// validate have usesEmployer set, so only they have their RUC, sector and size checked.
const Command kCommands[] = {
    {"validate", kOneOrMore, kFile, true}, {"check-definition", 1, kFile, false}, {"layout", 1, "CODE", false}, {"config", 0, "", true},
    {"status", 1, "N", false},    {"cancel", 1, "N", false},             {"env", 0, "", true},
    {"stop", 0, "", false},       {"help", 0, "", false},                {"version", 0, "", false},
};

// The employer values sent when neither the command line nor the settings give any.
QString defaultSector()
{
    return sectorText(kPrivateSector);
}

QString defaultSize()
{
    return companySizeText(kMicroCompany);
}

// The sector texts the service knows, each in quotes.
QStringList quotedSectors()
{
    QStringList texts;
    // Each known sector text is wrapped in double quotes for listing in the usage text and in
    // sectorProblem's message.
    for (const SectorText& sector : sectorTexts())
        texts.append(QLatin1Char('"') + QLatin1String(sector.text) + QLatin1Char('"'));
    return texts;
}

// The size texts the service knows, each in quotes. Any other size is read
// as a company that is neither micro nor small, which the empty text says.
QStringList quotedSizes()
{
    // Used both in the usage text and in sizeProblem's message, which adds the accepted empty text
    // itself.
    QStringList texts;
    for (const CompanySizeText& size : companySizeTexts())
        texts.append(QLatin1Char('"') + QLatin1String(size.text) + QLatin1Char('"'));
    return texts;
}

// An empty value counts as not given. This differs from chosen(), where a remembered empty text is
// kept.
QString orDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

// The value given on the command line, else the remembered one, else `fallback`.
QString chosen(const QCommandLineParser& parser, const QCommandLineOption& option,
               const std::optional<QString>& remembered, const QString& fallback)
{
    // The command line wins even when its value is empty. A remembered value wins over `fallback`
    // even when it is empty, since only its presence is tested. With --sector not given and
    // nothing remembered, the result is defaultSector().
    if (parser.isSet(option))
        return parser.value(option);
    return remembered ? *remembered : fallback;
}

std::optional<QString> givenValue(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // Keeps an option that was not given apart from one given with an empty value;
    // employerValuesProblem needs this to tell whether a faulty value came from the settings.
    return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
}

// The usage problem of a command line that QCommandLineParser refused: an
// unknown option or an option without its value.
QString parseProblem(const QCommandLineParser& parser, const QStringList& arguments,
                     const QList<QCommandLineOption>& options)
{
    // An unknown option is reported first. The parser gives its name without dashes, so the
    // arguments are searched for the way it was typed: with "-colour=x" on the line the message
    // says "-colour", not "--colour". When several arguments match, the last one wins.
    if (!parser.unknownOptionNames().isEmpty()) {
        // As it was typed, dashes and all.
        const QString name = parser.unknownOptionNames().first();
        QString typed = QStringLiteral("--") + name;
        for (const QString& argument : arguments) {
            if (argument.section(QLatin1Char('='), 0, 0).endsWith(QLatin1Char('-') + name))
                typed = argument.section(QLatin1Char('='), 0, 0);
        }
        return Options::tr("unknown option \"%1\"").arg(typed);
    }
    // A missing value can only be at the end of the line, so only options that take a value are
    // compared with the last word, in its two-dash and one-dash forms. A line ending in "--ruc"
    // gives "--ruc needs a value (R)".
    for (const QCommandLineOption& option : options) {
        if (option.valueName().isEmpty())
            continue;
        const QString name = QStringLiteral("--") + option.names().first();
        if (!arguments.isEmpty() && (arguments.last() == name || arguments.last() == name.mid(1)))
            return Options::tr("%1 needs a value (%2)").arg(name, option.valueName());
    }
    // Any other refusal falls back to the parser's own text.
    return parser.errorText();
}

// The installation directory and where it came from, first that applies.
QPair<QString, InstallSource> installOf(const QCommandLineParser& parser, const QCommandLineOption& install,
                                        const OptionSources& sources, const RememberedValues& remembered)
{
    // The sources are tried in this order. The environment and the remembered directory count only
    // when they are not empty, and the current directory is the last resort, so a directory is
    // always returned.
    if (parser.isSet(install))
        return {parser.value(install), InstallSource::CommandLine};
    // Read from sources.environment, the environment handed to parseOptions, not from the process
    // directly.
    const QString environment = sources.environment.value(QStringLiteral("OVANZA_INSTALL_DIR"));
    if (!environment.isEmpty())
        return {environment, InstallSource::Environment};
    if (remembered.installDir && !remembered.installDir->isEmpty())
        return {*remembered.installDir, InstallSource::Remembered};
    if (!sources.startedServiceInstall.isEmpty())
        return {sources.startedServiceInstall, InstallSource::StartedService};
    return {QDir::currentPath(), InstallSource::CurrentDirectory};
}

// The problem of an employer value, with where it came from when the
// settings gave it; empty when the value is fine.
QString employerProblem(const QString& problem, bool remembered, const QString& settingsPlace, const char* option)
{
    // Only a value taken from the settings is pointed back to them, together with the config
    // option that replaces it. A value typed on the command line gets the bare problem.
    if (problem.isEmpty() || !remembered)
        return problem;
    return Options::tr("%1 (remembered in %2; set another with \"ovanza-client config %3\")")
        .arg(problem, settingsPlace, QLatin1String(option));
}

QString sectorProblem(const QString& sector)
{
    // sectorOfText yields kNoSector for a text the service does not know; the message then lists
    // every known text.
    if (sectorOfText(sector) != kNoSector)
        return QString();
    return Options::tr("the service does not know the sector \"%1\"; it accepts %2")
        .arg(sector, listed(quotedSectors()));
}

QString sizeProblem(const QString& size)
{
    // The empty size is accepted and means neither micro nor small. Any other text that
    // companySizeOfText maps to kOtherCompany is unknown and refused.
    if (size.isEmpty() || companySizeOfText(size) != kOtherCompany)
        return QString();
    return Options::tr("the service does not know the size \"%1\"; it accepts %2")
        .arg(size, listed(quotedSizes() << Options::tr("\"\" (neither micro nor small)")));
}

// The first problem of the employer values, empty when there is none.
QString employerValuesProblem(const ClientOptions& options, const RememberedValues& remembered,
                              const QString& settingsPlace)
{
    // Checked in the order RUC, sector, size, and only the first problem is returned. `remembered`
    // is true only when the value was not typed and the settings held one. With --reset the
    // RememberedValues are empty, so no problem is blamed on the settings.
    const struct {
        QString problem;
        bool remembered;
        const char* option;
    } checks[] = {
        {rucProblemText(options.ruc), !options.given.ruc && remembered.ruc, "--ruc R"},
        {sectorProblem(options.sector), !options.given.sector && remembered.sector, "--sector TEXT"},
        {sizeProblem(options.size), !options.given.size && remembered.size, "--size TEXT"},
    };
    for (const auto& check : checks) {
        const QString problem = employerProblem(check.problem, check.remembered, settingsPlace, check.option);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

}  // namespace

QString rucProblemText(const QString& ruc)
{
    // Each RucProblem gets its own message; the Length one quotes ruc.size(). The return after the
    // switch is reached only for a value outside the listed cases.
    switch (rucProblem(ruc)) {
    case RucProblem::None:
        return QString();
    case RucProblem::Length:
        return Options::tr("the RUC \"%1\" has %2 characters; a RUC has 11 digits").arg(ruc, QString::number(ruc.size()));
    case RucProblem::NotDigits:
        return Options::tr("the RUC \"%1\" holds a character that is no digit; a RUC has 11 digits").arg(ruc);
    case RucProblem::CheckDigit:
        return Options::tr("the RUC \"%1\" is not valid: its last digit is not the check digit of the first ten; "
                           "look for a typing error")
            .arg(ruc);
    case RucProblem::Prefix:
        return Options::tr("the RUC \"%1\" begins with %2; a RUC begins with %3")
            .arg(ruc, ruc.left(2), listedAlternatives(rucPrefixes()));
    }
    return QString();
}

QString shortUsageText()
{
    return Options::tr("Usage: ovanza-client COMMAND [OPTIONS]\n"
                       "  validate FILE --structure CODE   validate a data file with the running service\n"
                       "  check-definition FILE            check a structure definition\n"
                       "  config                           show or remember the employer values and the installation\n"
                       "  env, status N, cancel N, stop    employer values, a validation's progress, cancel, stop\n"
                       "See \"ovanza-client --help\" for every option.\n");
}

QString seeHelpText()
{
    return Options::tr("See \"ovanza-client --help\".");
}

namespace {

// The commands, each with its options.
QString commandsUsageText()
{
    // This is the first paragraph of usageText(). commandUsageText relies on its layout: each
    // form's first line starts with two spaces and "ovanza-client ", continuation lines are
    // indented further, and the paragraph contains no blank line.
    return Options::tr(
               "Usage:\n"
               "  ovanza-client validate FILE --structure CODE [--definition JSON]\n"
               "                [--ruc R --sector TEXT --size TEXT] [--install DIR] [--demo DIR]\n"
               "                [--csv FILE] [--csv-separator C] [--json FILE] [--html FILE]\n"
               "                [--show N] [--encoding auto|latin1|utf-8] [--lang es|en]\n"
               "                [--keep-rows] [--force] [--split] [--replace-typographic]\n"
               "  ovanza-client validate PATH... [--structure CODE] [--as CODE=FILE] [--out DIR]\n"
               "                [the options above but --definition, --csv, --json, --html]\n"
               "                             validate a month's files: several files, folders\n"
               "  ovanza-client check-definition FILE [--structure CODE] [--install DIR]\n"
               "                             check a structure definition without validating\n"
               "  ovanza-client layout CODE [--json [FILE]] [--install DIR] [--lang es|en]\n"
               "                             the structure's columns: name, length, required,\n"
               "                             code list, pattern; --json alone writes JSON to the output\n"
               "  ovanza-client config [--ruc R --sector TEXT --size TEXT --install DIR] [--reset]\n"
               "                             remember the values given for the following runs;\n"
               "                             without options show what is remembered\n"
               "  ovanza-client env [--ruc R --sector TEXT --size TEXT]\n"
               "                             remember the employer values for the following\n"
               "                             validations, show them and whether the service runs\n"
               "  ovanza-client status N     progress and summary of validation N\n"
               "  ovanza-client cancel N     cancel validation N\n"
               "  ovanza-client stop         stop the service and wait until it has ended\n"
               "  ovanza-client --version    the client's version\n"
               "  ovanza-client --help       this text\n");
}

// What validate does, and each of its options.
QString validateUsageText()
{
    // The placeholders are filled after translation with the service port, the database's name,
    // the default RUC, sector and size, and the known sector and size texts. The blank line inside
    // the text splits it into two paragraphs, one per validate form, which commandUsageText picks
    // separately.
    return Options::tr(
               "validate sends FILE to the service on 127.0.0.1:%1, follows its progress,\n"
               "prints the findings that the service wrote into the installation's database\n"
               "and then removes the run's rows from the database.\n"
               "  --structure CODE   structure code, such as 010400 (optional with --definition)\n"
               "  --definition JSON  structure definition to use instead of the demo one\n"
               "  --demo DIR         folder with definitions/<CODE>.json\n"
               "                     (default $OVANZA_DEMO_DIR, else share/ovanza beside the program)\n"
               "  --install DIR      installation directory the service was started with; its\n"
               "                     database is DIR/%2 (default $OVANZA_INSTALL_DIR, else the\n"
               "                     remembered one, else the one of the service that\n"
               "                     scripts/service.sh started, else the current directory)\n"
               "  --ruc, --sector, --size  employer values (default the remembered ones,\n"
               "                     else %3, \"%4\", \"%5\")\n"
               "                     sectors: %6\n"
               "                     sizes: %7, \"\" (neither micro nor small)\n"
               "  --csv FILE, --json FILE  export every finding with its explanation\n"
               "  --csv-separator C  \",\" or \";\" (default \";\" with a Spanish locale, else \",\");\n"
               "                     a \";\" file begins with a UTF-8 byte-order mark, for spreadsheets\n"
               "  --html FILE        write a report to open in a browser (works offline)\n"
               "  --show N           list at most N findings in the report (default 20)\n"
               "  --encoding MODE    auto (default): a file written in UTF-8 is converted to\n"
               "                     Latin-1, the service's encoding, before it is sent;\n"
               "                     latin1: send the file as it is; utf-8: always convert;\n"
               "                     a UTF-8 file's Latin-1 lines are converted each from its own\n"
               "  --replace-typographic  in a converted file, replace typographic quotes by ' and \",\n"
               "                     dashes by - and the ellipsis by ..., and say how many\n"
               "  --lang es|en       language of the messages and explanations (default Spanish\n"
               "                     when the locale, LC_ALL, LC_MESSAGES or LANG, is Spanish)\n"
               "  --keep-rows        leave the run's rows in the database\n"
               "  --force            validate even when the definition check finds problems\n"
               "  --split            write NAME.invalid.EXT with the lines that have findings\n"
               "                     and NAME.valid.EXT with the others, byte for byte, beside\n"
               "                     the reports (else beside FILE); the exports give each\n"
               "                     finding's line in the .invalid file (invalid_line)\n"
               "\n"
               "validate with several files or a folder (its regular files, not hidden ones)\n"
               "recognises each file's structure: a structure code in its name, else the\n"
               "column count of its lines, else a trial of its first lines as each structure\n"
               "of that width; a file not recognised is listed with the reason and skipped.\n"
               "The files run in structure order (011100 before 013100, which is compared\n"
               "with the latest period start of the 011100 validated last), with one\n"
               "progress line and one table at the end; the exit status is the month's.\n"
               "  --structure CODE   validate every file as structure CODE\n"
               "  --as CODE=FILE     validate FILE as structure CODE (repeatable)\n"
               "  --out DIR          the folder for each file's HTML, CSV and JSON report,\n"
               "                     index.html and month.json (default beside the first\n"
               "                     path: FOLDER-reports, or FOLDER-informes in Spanish)\n")
        .arg(kServicePort)
        .arg(QLatin1String(kDatabaseInInstallation), QLatin1String(kDefaultRuc), defaultSector(), defaultSize(),
             quotedSectors().join(QStringLiteral(", ")), quotedSizes().join(QStringLiteral(", ")));
}

// Where the settings are kept, and the exit statuses.
QString settingsAndExitUsageText()
{
    // The paragraph after the blank line, the exit status, is the one commandUsageText appends for
    // every command.
    return Options::tr(
               "config and env remember the RUC, sector and size (config also --install) in\n"
               "the user's settings; \"ovanza-client config\" shows them and where they are kept,\n"
               "--reset forgets them.\n"
               "\n"
               "Exit status: 0 no findings, 1 findings, 2 usage or service problem (a month:\n"
               "a file not recognised or not validated),\n"
               "130 interrupted (the validation was cancelled). check-definition: 0 no\n"
               "problem, 1 problems found, 2 the definition cannot be read.\n");
}

}  // namespace

QString usageText()
{
    // Each part ends with a newline, and the newline added after it leaves a blank line, so the
    // parts are separate paragraphs when commandUsageText splits the text.
    return commandsUsageText() + QLatin1Char('\n') + validateUsageText() + QLatin1Char('\n')
           + settingsAndExitUsageText();
}

namespace {

// Whether `line` is the first line of a command's synopsis.
bool isSynopsis(const QString& line)
{
    // Continuation lines start with more spaces and fail this test, so they stay with the form
    // above them.
    return line.startsWith(QLatin1String("  ovanza-client "));
}

// Whether the paragraph `lines` of the usage speaks of `command`: its
// first words name it ("validate sends ...", "config and env remember ...").
bool paragraphOf(const QStringList& lines, const QString& command)
{
    // Only the first three words are looked at. "config and env remember" is therefore a paragraph
    // of both config and env, while a command named later in the first line does not count.
    return !lines.isEmpty() && lines.first().split(QLatin1Char(' ')).mid(0, 3).contains(command);
}

}  // namespace

QString commandUsageText(const QString& command)
{
    const QStringList paragraphs = usageText().split(QStringLiteral("\n\n"));
    QStringList kept;
    // The synopsis: the heading and the lines of the command's own forms.
    const QStringList synopsis = paragraphs.first().split(QLatin1Char('\n'));
    QStringList forms{synopsis.first()};
    bool inForm = false;
    for (const QString& line : synopsis.mid(1)) {
        // Section 3 of a synopsis line is the command, because the two leading spaces make two
        // empty sections: "  ovanza-client validate FILE" gives "validate". Following lines belong
        // to the same form until the next synopsis line, so validate keeps both of its forms with
        // their continuation lines.
        if (isSynopsis(line))
            inForm = line.section(QLatin1Char(' '), 3, 3) == command;
        if (inForm)
            forms.append(line);
    }
    // When only the heading is kept, no form names the command; "help" is such a case, since its
    // line reads "--help". The whole usage text is then returned.
    if (forms.size() == 1)
        return usageText();  // not a command of its own
    kept.append(forms.join(QLatin1Char('\n')));
    // The paragraphs that speak of the command, and the exit status.
    for (qsizetype i = 1; i + 1 < paragraphs.size(); ++i) {
        if (paragraphOf(paragraphs.at(i).split(QLatin1Char('\n')), command))
            kept.append(paragraphs.at(i));
    }
    // The exit status is appended for every command that has a form of its own.
    kept.append(paragraphs.last());
    return kept.join(QStringLiteral("\n\n"));
}

namespace {

// The options of the command line, declared once.
struct DeclaredOptions {
    // The value names given here, such as CODE or DIR, are shown in parseProblem's message for a
    // missing value. Some go through tr, and the rest stay as written.
    QCommandLineOption structure{QStringLiteral("structure"), QString(), Options::tr("CODE")};
    QCommandLineOption definition{QStringLiteral("definition"), QString(), QStringLiteral("JSON")};
    QCommandLineOption ruc{QStringLiteral("ruc"), QString(), QStringLiteral("R")};
    QCommandLineOption sector{QStringLiteral("sector"), QString(), Options::tr("TEXT")};
    QCommandLineOption size{QStringLiteral("size"), QString(), Options::tr("TEXT")};
    QCommandLineOption process{QStringLiteral("process"), QString(), QStringLiteral("P")};
    QCommandLineOption install{QStringLiteral("install"), QString(), Options::tr("DIR")};
    QCommandLineOption demo{QStringLiteral("demo"), QString(), Options::tr("DIR")};
    QCommandLineOption csv{QStringLiteral("csv"), QString(), Options::tr("FILE")};
    QCommandLineOption csvSeparator{QStringLiteral("csv-separator"), QString(), QStringLiteral("C")};
    QCommandLineOption json{QStringLiteral("json"), QString(), Options::tr("FILE")};
    QCommandLineOption show{QStringLiteral("show"), QString(), QStringLiteral("N")};
    QCommandLineOption html{QStringLiteral("html"), QString(), Options::tr("FILE")};
    QCommandLineOption encoding{QStringLiteral("encoding"), QString(), Options::tr("MODE")};
    QCommandLineOption lang{QStringLiteral("lang"), QString(), QStringLiteral("LANG")};
    QCommandLineOption keepRows{QStringLiteral("keep-rows")};
    QCommandLineOption reset{QStringLiteral("reset")};
    QCommandLineOption force{QStringLiteral("force")};
    QCommandLineOption out{QStringLiteral("out"), QString(), Options::tr("DIR")};
    QCommandLineOption split{QStringLiteral("split")};
    QCommandLineOption replaceTypographic{QStringLiteral("replace-typographic")};
    QCommandLineOption as{QStringLiteral("as"), QString(), Options::tr("CODE=FILE")};
    QCommandLineOption version{QStringLiteral("version")};
    // "-h" and "--help" are one option. Because single-dash words are read as long options,
    // "-help" matches it too.
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};

    // Every member must be listed here. Otherwise the parser would refuse it as unknown and
    // parseProblem would report it.
    QList<QCommandLineOption> all() const
    {
        return {structure, definition, ruc,  sector, size,     process, install, demo,    csv,     csvSeparator,
                json,      html,       show, encoding, lang,   keepRows, reset,  force,   version, help, out, as, split,
                replaceTypographic};
    }
};

// The command and its arguments; the command's entry, or nothing with
// `options.error` set.
const Command* readCommand(const QCommandLineParser& parser, const DeclaredOptions& declared, ClientOptions& options)
{
    // --help and --version take precedence over any command word, and a line with no word at all
    // becomes help.
    const QStringList words = parser.positionalArguments();
    options.command = parser.isSet(declared.help)      ? QStringLiteral("help")
                      : parser.isSet(declared.version) ? QStringLiteral("version")
                      : words.isEmpty()                ? QStringLiteral("help")
                                                       : words.first();
    // "validate --help" asks for that command's own usage.
    const bool helpOnCommand = parser.isSet(declared.help) && !words.isEmpty();
    // With "validate --help" the command becomes help and its one argument is "validate", which
    // lets help show that command's usage. Otherwise the arguments are the words after the
    // command.
    options.arguments = helpOnCommand ? words.mid(0, 1) : words.mid(1);
    const Command* command = nullptr;
    // The names in kCommands are all distinct, so at most one row matches.
    for (const Command& candidate : kCommands) {
        if (options.command == QLatin1String(candidate.name))
            command = &candidate;
    }
    if (!command) {
        options.error = Options::tr("unknown command \"%1\"").arg(options.command);
        return nullptr;
    }
    // help and version are let through with any count: "help validate" has one word after help
    // while its row says none.
    const bool countFits = command->arguments == kOneOrMore ? !options.arguments.isEmpty()
                                                            : options.arguments.size() == command->arguments;
    if (!countFits && options.command != QLatin1String("help")
        && options.command != QLatin1String("version")) {
        // A command that takes no argument gets the first message. Any other command, including
        // validate with no path, gets the one-argument message with its translated argumentName.
        options.error = command->arguments == 0
                            ? Options::tr("%1 takes no argument").arg(options.command)
                            : Options::tr("%1 takes one argument, %2")
                                  .arg(options.command, Options::tr(command->argumentName));
        return nullptr;
    }
    return command;
}

// The folder of the demo definitions: --demo, else $OVANZA_DEMO_DIR, else
// the one that comes with the program.
QString demoDirOf(const QString& given, const QProcessEnvironment& environment)
{
    // An empty --demo or an empty OVANZA_DEMO_DIR counts as not given, so the next source is
    // tried.
    return orDefault(given, orDefault(environment.value(QStringLiteral("OVANZA_DEMO_DIR")),
                                      demoDirBesideProgram()));
}

// The values given or chosen by default: files, employer values, the
// installation and the demo folder, the switches.
void readValues(const QCommandLineParser& parser, const DeclaredOptions& d, const OptionSources& sources,
                const RememberedValues& remembered, ClientOptions& options)
{
    // Plain values are read as given and are empty when absent. The employer values also keep what
    // was typed in options.given, which employerValuesProblem uses.
    options.structureCode = parser.value(d.structure);
    options.definitionFile = parser.value(d.definition);
    options.given.ruc = givenValue(parser, d.ruc);
    options.given.sector = givenValue(parser, d.sector);
    options.given.size = givenValue(parser, d.size);
    options.given.installDir = givenValue(parser, d.install);
    options.ruc = chosen(parser, d.ruc, remembered.ruc, QString::fromLatin1(kDefaultRuc));
    options.sector = chosen(parser, d.sector, remembered.sector, defaultSector());
    options.size = chosen(parser, d.size, remembered.size, defaultSize());
    // The process number stays text here and is "0" when not given; readNumbers checks it
    // afterwards.
    options.processNumber = orDefault(parser.value(d.process), QStringLiteral("0"));
    options.processNumberGiven = parser.isSet(d.process);
    std::tie(options.installDir, options.installSource) = installOf(parser, d.install, sources, remembered);
    options.demoDir = demoDirOf(parser.value(d.demo), sources.environment);
    options.csvFile = parser.value(d.csv);
    options.jsonFile = parser.value(d.json);
    options.htmlFile = parser.value(d.html);
    options.keepRows = parser.isSet(d.keepRows);
    options.force = parser.isSet(d.force);
    options.outDir = parser.value(d.out);
    options.split = parser.isSet(d.split);
    options.replaceTypographic = parser.isSet(d.replaceTypographic);
    // Every --as is kept in the order typed; the month run reads them as CODE=FILE pairs.
    options.structureFor = parser.values(d.as);
}

// The language, the CSV separator and the encoding mode; false with
// `options.error` set for a value none of them takes.
bool readFormats(const QCommandLineParser& parser, const DeclaredOptions& d, const OptionSources& sources,
                 ClientOptions& options)
{
    bool languageOk = true;
    // chooseLanguage decides from --lang and the locale variables; languageOk comes back false
    // when --lang held a value it does not take.
    options.language = chooseLanguage(parser.value(d.lang), sources.environment, &languageOk);
    if (!languageOk) {
        options.error = Options::tr("--lang takes es or en, not \"%1\"").arg(parser.value(d.lang));
        return false;
    }
    if (parser.isSet(d.csvSeparator)) {
        const QString separator = parser.value(d.csvSeparator);
        if (separator != QLatin1String(",") && separator != QLatin1String(";")) {
            options.error = Options::tr("--csv-separator takes \",\" or \";\", not \"%1\"").arg(separator);
            return false;
        }
        // The value is one of the two one-character texts here, so its first character is the
        // separator.
        options.csvSeparator = separator.at(0);
    } else if (isSpanishLocale(localeOf(sources.environment, "LC_NUMERIC"))) {
        options.csvSeparator = QLatin1Char(';');
    }
    if (!parser.isSet(d.encoding))
        return true;
    // The mode is compared in lower case, so "UTF-8" and "Latin1" are accepted, as are the
    // spellings latin-1 and utf8.
    const QString mode = parser.value(d.encoding).toLower();
    if (mode == QLatin1String("auto"))
        options.encoding = EncodingMode::Auto;
    else if (mode == QLatin1String("latin1") || mode == QLatin1String("latin-1"))
        options.encoding = EncodingMode::Latin1;
    else if (mode == QLatin1String("utf-8") || mode == QLatin1String("utf8"))
        options.encoding = EncodingMode::Utf8;
    else
        options.error = Options::tr("--encoding takes auto, latin1 or utf-8, not \"%1\"").arg(parser.value(d.encoding));
    // This is reached with an error only for an unknown encoding, because the other refusals
    // return earlier.
    return options.error.isEmpty();
}

// --process and --show; `options.error` set for a value that is no number.
void readNumbers(const QCommandLineParser& parser, const DeclaredOptions& d, ClientOptions& options)
{
    if (parser.isSet(d.process)) {
        bool ok = false;
        // The text was set in readValues. Anything toLongLong cannot read, or a number outside 0
        // to 2147483647 (the int range), is refused, and --show is then not looked at.
        const qint64 number = options.processNumber.toLongLong(&ok);
        if (!ok || number < 0 || number > 2147483647) {
            options.error = Options::tr("--process takes a whole number from 0 to 2147483647, not \"%1\"")
                                .arg(parser.value(d.process));
            return;
        }
    }
    if (parser.isSet(d.show)) {
        bool ok = false;
        // toInt leaves ok false for text such as "ten", and 0 is accepted. The assignment happens
        // before the check, so a refused value still lands in shownFindings, with the error set.
        options.shownFindings = parser.value(d.show).toInt(&ok);
        if (!ok || options.shownFindings < 0)
            options.error = Options::tr("--show takes a number of findings, not \"%1\"").arg(parser.value(d.show));
    }
}

}  // namespace

namespace {

// layout CODE --json: a bare --json (last, or before another option) means
// JSON on standard output, as "--json -".
QStringList withBareJson(const QStringList& arguments)
{
    // The command is the first word that names one.
    const auto command = std::find_if(arguments.cbegin(), arguments.cend(), [](const QString& word) {
        return std::any_of(std::cbegin(kCommands), std::cend(kCommands),
                           [&word](const Command& c) { return word == QLatin1String(c.name); });
    });
    // Only layout is rewritten. For the other commands, --json keeps taking the next word as its
    // file.
    if (command == arguments.cend() || *command != QLatin1String("layout"))
        return arguments;
    QStringList completed = arguments;
    // For example, "layout 010400 --json --install D" becomes "layout 010400 --json - --install
    // D". The inserted "-" is then passed over as an ordinary word, since it is not "--json".
    for (int i = 0; i < completed.size(); ++i) {
        if (completed[i] == QLatin1String("--json")
            && (i + 1 == completed.size() || completed[i + 1].startsWith(QLatin1String("--"))))
            completed.insert(i + 1, QStringLiteral("-"));
    }
    return completed;
}

}  // namespace

ClientOptions parseOptions(const QStringList& givenArguments, const OptionSources& sources)
{
    const QStringList arguments = withBareJson(givenArguments);
    ClientOptions options;
    QCommandLineParser parser;
    // With this mode, "-ruc" is read as --ruc rather than as the letters r, u and c; parseProblem
    // also tests the one-dash form of a missing value.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const DeclaredOptions declared;
    const QList<QCommandLineOption> all = declared.all();
    parser.addOptions(all);
    // The program name goes first because QCommandLineParser::parse takes the first word as the
    // program and skips it.
    if (!parser.parse(QStringList{QStringLiteral("ovanza-client")} + arguments)) {
        options.error = parseProblem(parser, arguments, all);
        return options;
    }
    const Command* command = readCommand(parser, declared, options);
    if (!command)
        return options;
    options.reset = parser.isSet(declared.reset);
    // With --reset nothing remembered is used for this run, so the defaults fill in.
    const RememberedValues remembered = options.reset ? RememberedValues() : sources.remembered;
    readValues(parser, declared, sources, remembered, options);
    if (!readFormats(parser, declared, sources, options))
        return options;
    // Only validate, config and env check the employer values, so a bad remembered value does not
    // stop status, cancel or stop.
    if (command->usesEmployer) {
        options.error = employerValuesProblem(options, remembered, sources.settingsPlace);
        if (!options.error.isEmpty())
            return options;
    }
    // readNumbers does not stop the parse. The checks after it act only when no error was set.
    readNumbers(parser, declared, options);
    // oneFile is the single-file validate. isMonthRun covers the rest, since a validate with no
    // argument was already refused in readCommand.
    const bool oneFile = options.command == QLatin1String("validate") && options.arguments.size() == 1
                         && !QFileInfo(options.arguments.first()).isDir();
    if (options.error.isEmpty() && oneFile && options.structureCode.isEmpty() && options.definitionFile.isEmpty())
        options.error = Options::tr("validate needs --structure CODE (or --definition JSON)");
    if (options.error.isEmpty() && oneFile && (!options.outDir.isEmpty() || !options.structureFor.isEmpty()))
        options.error = Options::tr("--out and --as are for several files or a folder; one file's reports are "
                                    "named with --html, --csv and --json");
    return options;
}
