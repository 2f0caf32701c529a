/*
 * Turns the client's command-line words and environment into one ClientOptions value, and builds
 * the usage text that shows the same defaults and accepted texts. parseOptions registers every
 * option with QCommandLineParser, takes the command from the first positional word and checks its
 * argument count against kCommands. It then fills each field from its option, an environment
 * variable or a built-in default, and checks the values in a fixed order. Most failed checks
 * return at once with error set and later fields left at their defaults, so a caller must look at
 * error before using anything else. The usage text and the sector and size error messages both
 * read their lists from quotedSectors and quotedSizes, so they name the same texts.
 */
#include "options.h"

#include <QCommandLineParser>
#include <QDir>

#include "facts/employer.h"
#include "facts/installation.h"
#include "facts/service_limits.h"

#ifndef OVANZA_DEMO_DIR
// Last fallback for the demo folder, used only when neither --demo nor $OVANZA_DEMO_DIR gives a
// non-empty value.
#define OVANZA_DEMO_DIR "demo"
#endif

// Read both by parseOptions as the --ruc default and by usageText, so the help shows the value
// that is actually sent.
const char* const kDefaultRuc = "20100066603";

namespace {

// One known command and how many positional words must follow it; parseOptions compares this count
// with options.arguments.
struct Command {
    const char* name;
    int arguments;  // how many words follow the command
    // Placeholder named in the error when the count is wrong; empty for commands that take no
    // argument.
    const char* argumentName;
};

// help and version are listed so that the lookup succeeds when they come from flags or from no
// words at all; their argument count is never checked.
const Command kCommands[] = {
    {"validate", 1, "FILE"}, {"check-definition", 1, "FILE"}, {"status", 1, "N"}, {"cancel", 1, "N"},
    {"env", 0, ""},          {"stop", 0, ""},                  {"help", 0, ""},      {"version", 0, ""},
};

// The employer values sent when the command line gives none.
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
    for (const SectorText& sector : sectorTexts())
        texts.append(QLatin1Char('"') + QLatin1String(sector.text) + QLatin1Char('"'));
    return texts;
}

// The size texts the service knows, each in quotes. Any other size is read
// as a company that is neither micro nor small, which the empty text says.
QStringList quotedSizes()
{
    QStringList texts;
    for (const CompanySizeText& size : companySizeTexts())
        texts.append(QLatin1Char('"') + QLatin1String(size.text) + QLatin1Char('"'));
    return texts;
}

// "a", "b" and "c"
QString listed(const QStringList& words)
{
    // Joins all but the last word with commas and puts "and" before the last: {"a", "b", "c"}
    // gives "a, b" + " and " + "c"; {"a", "b"} gives "a and b".
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + words.last();
}

// An empty value counts as absent, so --install "" or an empty environment variable falls through
// to the next source.
QString orDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

}  // namespace

// The single-argument .arg fills the lowest placeholder, %1, with the port; the multi-argument
// .arg then fills %2 to %7 in order: database path, RUC, sector, size, sector list, size list.
QString usageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  ovanza-client validate FILE --structure CODE [--definition JSON]\n"
        "                [--ruc R --sector TEXT --size TEXT] [--install DIR] [--demo DIR]\n"
        "                [--csv FILE] [--json FILE] [--html FILE] [--show N]\n"
        "                [--encoding auto|latin1|utf-8] [--lang es|en] [--force]\n"
        "  ovanza-client check-definition FILE [--structure CODE] [--install DIR]\n"
        "                             check a structure definition without validating\n"
        "  ovanza-client status N     progress and summary of validation N\n"
        "  ovanza-client cancel N     cancel validation N\n"
        "  ovanza-client env [--ruc R --sector TEXT --size TEXT --process P]\n"
        "                             set the employer values, show the service's version and host\n"
        "  ovanza-client stop         stop the service\n"
        "  ovanza-client --version    the client's version\n"
        "\n"
        "validate sends FILE to the service on 127.0.0.1:%1, follows its progress and\n"
        "prints the findings that the service wrote into the installation's database.\n"
        "  --structure CODE   structure code, such as 010400 (optional with --definition)\n"
        "  --definition JSON  structure definition to use instead of the demo one\n"
        "  --demo DIR         folder with definitions/<CODE>.json\n"
        "                     (default $OVANZA_DEMO_DIR, else the source tree's demo folder)\n"
        "  --install DIR      installation directory the service was started with; its\n"
        "                     database is DIR/%2\n"
        "                     (default $OVANZA_INSTALL_DIR, else the current directory)\n"
        "  --ruc, --sector, --size  employer values (default %3, \"%4\", \"%5\")\n"
        "                     sectors: %6\n"
        "                     sizes: %7, \"\" (neither micro nor small)\n"
        "  --csv FILE, --json FILE  export every finding with its explanation\n"
        "  --html FILE        write a report to open in a browser (works offline)\n"
        "  --show N           list at most N findings in the report (default 20)\n"
        "  --encoding MODE    auto (default): a file written in UTF-8 is converted to\n"
        "                     Latin-1, the service's encoding, before it is sent;\n"
        "                     latin1: send the file as it is; utf-8: always convert\n"
        "  --lang es|en       language of the explanations (default: Spanish when\n"
        "                     LANG starts with \"es\", else English)\n"
        "  --force            validate even when the definition check finds problems\n"
        "\n"
        "Exit status: 0 no findings, 1 findings, 2 usage or service problem,\n"
        "130 interrupted (the validation was cancelled). check-definition: 0 no\n"
        "problem, 1 problems found, 2 the definition cannot be read.\n")
        .arg(kServicePort)
        .arg(QLatin1String(kDatabaseInInstallation), QLatin1String(kDefaultRuc), defaultSector(), defaultSize(),
             quotedSectors().join(QStringLiteral(", ")), quotedSizes().join(QStringLiteral(", ")));
}

ClientOptions parseOptions(const QStringList& arguments, const QProcessEnvironment& environment)
{
    ClientOptions options;
    QCommandLineParser parser;
    // Makes "-ruc" mean --ruc instead of the short options -r, -u and -c.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Descriptions stay empty because the help comes from usageText, not from the parser.
    const QCommandLineOption structure(QStringLiteral("structure"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption definition(QStringLiteral("definition"), QString(), QStringLiteral("JSON"));
    const QCommandLineOption ruc(QStringLiteral("ruc"), QString(), QStringLiteral("R"));
    const QCommandLineOption sector(QStringLiteral("sector"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption process(QStringLiteral("process"), QString(), QStringLiteral("P"));
    const QCommandLineOption install(QStringLiteral("install"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption demo(QStringLiteral("demo"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption show(QStringLiteral("show"), QString(), QStringLiteral("N"));
    const QCommandLineOption html(QStringLiteral("html"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("LANG"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption version(QStringLiteral("version"));
    // -h and --help both set the same option.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({structure, definition, ruc, sector, size, process, install, demo, csv, json, html, show,
                       encoding, lang, force, version, help});

    // parse expects the program name first, so a placeholder name is put in front; unknown options
    // or options missing their value fail here with the parser's own text, and parse does not end
    // the process the way process would.
    if (!parser.parse(QStringList{QStringLiteral("ovanza-client")} + arguments)) {
        options.error = parser.errorText();
        return options;
    }
    const QStringList words = parser.positionalArguments();
    // --help wins over --version, which wins over the words; with no words the command is help.
    // "--version status 3" gives version.
    options.command = parser.isSet(help)      ? QStringLiteral("help")
                      : parser.isSet(version) ? QStringLiteral("version")
                      : words.isEmpty()       ? QStringLiteral("help")
                                              : words.first();
    options.arguments = words.mid(1);

    const Command* command = nullptr;
    // Names in kCommands are unique, so at most one candidate matches.
    for (const Command& candidate : kCommands) {
        if (options.command == QLatin1String(candidate.name))
            command = &candidate;
    }
    // A misspelling such as "validat" stops here, before any option value is looked at.
    if (!command) {
        options.error = QStringLiteral("unknown command \"%1\"").arg(options.command);
        return options;
    }
    // "status" alone gives "status takes one argument, N"; "stop now" gives "stop takes no
    // argument". help and version skip the check, so words after them are ignored.
    if (options.arguments.size() != command->arguments && options.command != QLatin1String("help")
        && options.command != QLatin1String("version")) {
        options.error = command->arguments == 0
                            ? QStringLiteral("%1 takes no argument").arg(options.command)
                            : QStringLiteral("%1 takes one argument, %2").arg(options.command,
                                                                              QLatin1String(command->argumentName));
        return options;
    }

    // Every option is read whatever the command is; commands that have no use for a value just
    // ignore it.
    options.structureCode = parser.value(structure);
    options.definitionFile = parser.value(definition);
    // These three use isSet rather than orDefault so that an explicit empty value is kept: --size
    // "" means neither micro nor small, while an empty sector is caught by the sector check below.
    options.ruc = parser.isSet(ruc) ? parser.value(ruc) : QString::fromLatin1(kDefaultRuc);
    options.sector = parser.isSet(sector) ? parser.value(sector) : defaultSector();
    options.size = parser.isSet(size) ? parser.value(size) : defaultSize();
    options.processNumber = orDefault(parser.value(process), QStringLiteral("0"));
    // Order of sources: --install, then $OVANZA_INSTALL_DIR, then the current directory; the same
    // pattern follows for the demo folder.
    options.installDir = orDefault(parser.value(install),
                                   orDefault(environment.value(QStringLiteral("OVANZA_INSTALL_DIR")), QDir::currentPath()));
    options.demoDir = orDefault(parser.value(demo),
                                orDefault(environment.value(QStringLiteral("OVANZA_DEMO_DIR")),
                                          QString::fromLocal8Bit(OVANZA_DEMO_DIR)));
    options.csvFile = parser.value(csv);
    options.jsonFile = parser.value(json);
    options.htmlFile = parser.value(html);
    options.force = parser.isSet(force);
    bool languageOk = true;
    // chooseLanguage clears languageOk when --lang holds a text it does not accept; LANG is passed
    // for when --lang is empty.
    options.language = chooseLanguage(parser.value(lang), environment.value(QStringLiteral("LANG")), &languageOk);
    if (!languageOk) {
        options.error = QStringLiteral("--lang takes es or en, not \"%1\"").arg(parser.value(lang));
        return options;
    }
    if (parser.isSet(encoding)) {
        // Lower-cased so that "UTF-8" and "Latin1" are accepted; each mode has two accepted
        // spellings.
        const QString mode = parser.value(encoding).toLower();
        if (mode == QLatin1String("auto"))
            options.encoding = EncodingMode::Auto;
        else if (mode == QLatin1String("latin1") || mode == QLatin1String("latin-1"))
            options.encoding = EncodingMode::Latin1;
        else if (mode == QLatin1String("utf-8") || mode == QLatin1String("utf8"))
            options.encoding = EncodingMode::Utf8;
        else {
            options.error = QStringLiteral("--encoding takes auto, latin1 or utf-8, not \"%1\"").arg(parser.value(encoding));
            return options;
        }
    }
    // Runs after the defaults are filled in, so a default sector is checked the same way as one
    // given on the line.
    if (sectorOfText(options.sector) == kNoSector) {
        options.error = QStringLiteral("the service does not know the sector \"%1\"; it accepts %2")
                            .arg(options.sector, listed(quotedSectors()));
        return options;
    }
    // The empty size is skipped because it stands for neither micro nor small; any other text that
    // maps to kOtherCompany is unknown, and the message adds the empty form to the list of
    // accepted sizes.
    if (!options.size.isEmpty() && companySizeOfText(options.size) == kOtherCompany) {
        options.error = QStringLiteral("the service does not know the size \"%1\"; it accepts %2")
                            .arg(options.size, listed(quotedSizes() << QStringLiteral("\"\" (neither micro nor small)")));
        return options;
    }
    // Checked only when --process was given, since the default "0" is already in range. Parsed as
    // 64-bit so that "3000000000" is read as a number and then rejected by range, as is "-1".
    if (parser.isSet(process)) {
        bool ok = false;
        const qint64 number = options.processNumber.toLongLong(&ok);
        if (!ok || number < 0 || number > 2147483647) {
            options.error = QStringLiteral("--process takes a whole number from 0 to 2147483647, not \"%1\"")
                                .arg(parser.value(process));
            return options;
        }
    }
    // 0 is accepted; a text that is not a number or does not fit in an int fails toInt.
    if (parser.isSet(show)) {
        bool ok = false;
        options.shownFindings = parser.value(show).toInt(&ok);
        if (!ok || options.shownFindings < 0)
            options.error = QStringLiteral("--show takes a number of findings, not \"%1\"").arg(parser.value(show));
    }
    // Only validate needs a structure; a definition file alone is enough, as its structure can
    // come from it.
    if (options.command == QLatin1String("validate") && options.structureCode.isEmpty()
        && options.definitionFile.isEmpty())
        options.error = QStringLiteral("validate needs --structure CODE (or --definition JSON)");
    return options;
}
