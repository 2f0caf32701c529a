#include "options.h"

#include <QCommandLineParser>
#include <QDir>

#ifndef OVANZA_DEMO_DIR
#define OVANZA_DEMO_DIR "demo"
#endif

const char* const kDefaultRuc = "20100066603";
const char* const kDefaultSector = "Sector Privado";
const char* const kDefaultSize = "Micro empresa";

namespace {

struct Command {
    const char* name;
    int arguments;  // how many words follow the command
    const char* argumentName;
};

const Command kCommands[] = {
    {"validate", 1, "FILE"}, {"status", 1, "N"}, {"cancel", 1, "N"}, {"env", 0, ""}, {"stop", 0, ""}, {"help", 0, ""},
};

QString orDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString usageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  ovanza-client validate FILE --structure CODE [--definition JSON]\n"
        "                [--ruc R --sector TEXT --size TEXT] [--install DIR] [--demo DIR]\n"
        "                [--csv FILE] [--json FILE] [--show N]\n"
        "  ovanza-client status N     progress and summary of validation N\n"
        "  ovanza-client cancel N     cancel validation N\n"
        "  ovanza-client env [--ruc R --sector TEXT --size TEXT --process P]\n"
        "                             set the employer values, show the service's version and host\n"
        "  ovanza-client stop         stop the service\n"
        "\n"
        "validate sends FILE to the service on 127.0.0.1:1978, follows its progress and\n"
        "prints the findings that the service wrote into the installation's database.\n"
        "  --structure CODE   structure code, such as 010400 (optional with --definition)\n"
        "  --definition JSON  structure definition to use instead of the demo one\n"
        "  --demo DIR         folder with definitions/<CODE>.json\n"
        "                     (default $OVANZA_DEMO_DIR, else the source tree's demo folder)\n"
        "  --install DIR      installation directory the service was started with; its\n"
        "                     database is DIR/assets/data/ovanza.db3\n"
        "                     (default $OVANZA_INSTALL_DIR, else the current directory)\n"
        "  --ruc, --sector, --size  employer values (default 20100066603, \"Sector Privado\",\n"
        "                     \"Micro empresa\"); sectors: \"Sector Privado\", \"Sector Publico\",\n"
        "                     \"Otras entidades\"; sizes: \"Micro empresa\", \"Pequena empresa\"\n"
        "  --csv FILE, --json FILE  export every finding\n"
        "  --show N           list at most N findings in the report (default 20)\n"
        "\n"
        "Exit status: 0 no findings, 1 findings, 2 usage or service problem,\n"
        "130 interrupted (the validation was cancelled).\n");
}

ClientOptions parseOptions(const QStringList& arguments, const QProcessEnvironment& environment)
{
    ClientOptions options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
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
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({structure, definition, ruc, sector, size, process, install, demo, csv, json, show, help});

    if (!parser.parse(QStringList{QStringLiteral("ovanza-client")} + arguments)) {
        options.error = parser.errorText();
        return options;
    }
    const QStringList words = parser.positionalArguments();
    options.command = parser.isSet(help) || words.isEmpty() ? QStringLiteral("help") : words.first();
    options.arguments = words.mid(1);

    const Command* command = nullptr;
    for (const Command& candidate : kCommands) {
        if (options.command == QLatin1String(candidate.name))
            command = &candidate;
    }
    if (!command) {
        options.error = QStringLiteral("unknown command \"%1\"").arg(options.command);
        return options;
    }
    if (options.arguments.size() != command->arguments && options.command != QLatin1String("help")) {
        options.error = command->arguments == 0
                            ? QStringLiteral("%1 takes no argument").arg(options.command)
                            : QStringLiteral("%1 takes one argument, %2").arg(options.command,
                                                                              QLatin1String(command->argumentName));
        return options;
    }

    options.structureCode = parser.value(structure);
    options.definitionFile = parser.value(definition);
    options.ruc = parser.isSet(ruc) ? parser.value(ruc) : QString::fromLatin1(kDefaultRuc);
    options.sector = parser.isSet(sector) ? parser.value(sector) : QString::fromLatin1(kDefaultSector);
    options.size = parser.isSet(size) ? parser.value(size) : QString::fromLatin1(kDefaultSize);
    options.processNumber = orDefault(parser.value(process), QStringLiteral("0"));
    options.installDir = orDefault(parser.value(install),
                                   orDefault(environment.value(QStringLiteral("OVANZA_INSTALL_DIR")), QDir::currentPath()));
    options.demoDir = orDefault(parser.value(demo),
                                orDefault(environment.value(QStringLiteral("OVANZA_DEMO_DIR")),
                                          QString::fromLocal8Bit(OVANZA_DEMO_DIR)));
    options.csvFile = parser.value(csv);
    options.jsonFile = parser.value(json);
    if (parser.isSet(show)) {
        bool ok = false;
        options.shownFindings = parser.value(show).toInt(&ok);
        if (!ok || options.shownFindings < 0)
            options.error = QStringLiteral("--show takes a number of findings, not \"%1\"").arg(parser.value(show));
    }
    if (options.command == QLatin1String("validate") && options.structureCode.isEmpty()
        && options.definitionFile.isEmpty())
        options.error = QStringLiteral("validate needs --structure CODE (or --definition JSON)");
    return options;
}
