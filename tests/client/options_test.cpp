// The command line: usage errors in one sentence, the employer values and
// the installation from the command line, the environment, the settings or
// the service that scripts/service.sh started, and the CSV separator.

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "in_language.h"
#include "cli/options.h"

namespace {

// The settings path given to the parser; an error about a remembered value quotes it, as the bad
// remembered RUC test shows.
const char kSettingsPlace[] = "/home/ana/.config/Ovanza/ovanza-client.conf";
// 2*5 + 0*4 + 1*3 + 0*2 + 0*7 + 5*6 + 4*5 + 3*4 + 2*3 + 6*2 = 93, 93 mod 11 = 5: check digit 6.
const char kValidRuc[] = "20100543266";

// Gathers what parseOptions reads besides the arguments: the environment, the remembered settings,
// the settings path and the started service's install folder. By default the environment is empty
// and nothing is remembered, so results do not depend on the machine.
OptionSources sourcesWith(const QList<QPair<QString, QString>>& variables = {},
                          const RememberedValues& remembered = RememberedValues(),
                          const QString& startedServiceInstall = QString())
{
    OptionSources sources;
    for (const auto& variable : variables)
        sources.environment.insert(variable.first, variable.second);
    sources.remembered = remembered;
    sources.settingsPlace = QLatin1String(kSettingsPlace);
    sources.startedServiceInstall = startedServiceInstall;
    return sources;
}

ClientOptions parse(const QStringList& arguments, const OptionSources& sources = sourcesWith())
{
    return parseOptions(arguments, sources);
}

// A minimal valid validate line. Tests append options to it, so any error comes from the appended
// part.
const QStringList kValidate = {"validate", "data.txt", "--structure", "013000"};

// Each row gives a command line and the start of the expected error, where an empty text means no
// error. Only the start is compared, so advice that follows may differ. The RUC rows cover the
// check digit, the length, a non-digit and the first two digits. The status row shows that a bad
// --ruc passes where no employer values are sent.
TEST(Options, AUsageErrorIsOneSentenceSayingWhatIsWrong)
{
    struct Case {
        QStringList arguments;
        const char* error;  // empty: no error
    } cases[] = {
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"validate"}, "validate takes one argument, FILE"},
        {{"stop", "now"}, "stop takes no argument"},
        {{"validate", "data.txt"}, "validate needs --structure CODE (or --definition JSON)"},
        {{"validate", "data.txt", "--structure"}, "--structure needs a value (CODE)"},
        {kValidate + QStringList{"--colour", "red"}, "unknown option \"--colour\""},
        {kValidate + QStringList{"-colour"}, "unknown option \"-colour\""},
        {kValidate + QStringList{"--ruc", "20100543267"},
         "the RUC \"20100543267\" is not valid: its last digit is not the check digit of the first ten"},
        {{"env", "--ruc", "2010054326"}, "the RUC \"2010054326\" has 10 characters; a RUC has 11 digits"},
        {{"config", "--ruc", "20100 43266"}, "the RUC \"20100 43266\" holds a character that is no digit"},
        {{"config", "--ruc", "30100543296"}, "the RUC \"30100543296\" begins with 30; a RUC begins with 10, 15, 17 or 20"},
        {kValidate + QStringList{"--sector", "Sector privado"},
         "the service does not know the sector \"Sector privado\"; it accepts \"Sector Privado\", \"Sector "
         "Publico\" and \"Otras entidades\""},
        {{"env", "--size", "Mediana empresa"}, "the service does not know the size \"Mediana empresa\""},
        {kValidate + QStringList{"--csv-separator", "|"}, "--csv-separator takes \",\" or \";\", not \"|\""},
        {kValidate + QStringList{"--lang", "fr"}, "--lang takes es or en, not \"fr\""},
        {kValidate + QStringList{"--show", "-1"}, "--show takes a number of findings"},
        {{"env", "--process", "12a"}, "--process takes a whole number from 0 to 2147483647"},
        // Commands that send no employer values do not look at them.
        {{"status", "5", "--ruc", "123"}, ""},
        {kValidate + QStringList{"--ruc", kValidRuc, "--keep-rows", "--csv-separator", ";"}, ""},
        {{"--help"}, ""},
    };
    for (const Case& c : cases) {
        const ClientOptions options = parse(c.arguments);
        if (c.error[0] == '\0')
            EXPECT_TRUE(options.error.isEmpty()) << c.arguments.join(' ').toStdString() << ": " << options.error.toStdString();
        else
            EXPECT_TRUE(options.error.startsWith(QString::fromUtf8(c.error)))
                << c.arguments.join(' ').toStdString() << ": " << options.error.toStdString();
        // Every result, error or not, must fit on one line.
        EXPECT_FALSE(options.error.contains(QLatin1Char('\n'))) << options.error.toStdString();
    }
}

// Each value comes from the command line, else the settings, else the defaults. An empty
// remembered size is kept as empty rather than replaced by "Micro empresa". The fields of given
// are set only for values typed on the command line.
TEST(Options, EmployerValuesComeFromTheCommandLineElseTheSettingsElseTheDefaults)
{
    RememberedValues remembered;
    remembered.ruc = QLatin1String(kValidRuc);
    remembered.size = QString();  // neither micro nor small, remembered as such
    const ClientOptions fromSettings = parse(kValidate, sourcesWith({}, remembered));
    EXPECT_EQ(fromSettings.ruc, QLatin1String(kValidRuc));
    EXPECT_EQ(fromSettings.sector, QStringLiteral("Sector Privado"));
    EXPECT_EQ(fromSettings.size, QString());
    EXPECT_FALSE(fromSettings.given.ruc || fromSettings.given.sector || fromSettings.given.size);

    const ClientOptions given =
        parse(kValidate + QStringList{"--ruc", "20100066603", "--size", "Pequena empresa"}, sourcesWith({}, remembered));
    EXPECT_EQ(given.ruc, QStringLiteral("20100066603"));
    EXPECT_EQ(given.size, QStringLiteral("Pequena empresa"));
    EXPECT_EQ(given.given.ruc, QStringLiteral("20100066603"));
    EXPECT_FALSE(given.given.sector);

    const ClientOptions defaults = parse(kValidate);
    EXPECT_EQ(defaults.ruc, QLatin1String(kDefaultRuc));
    EXPECT_EQ(defaults.size, QStringLiteral("Micro empresa"));

    // "config --reset" ignores what is remembered and yields the defaults.
    const ClientOptions reset = parse({"config", "--reset"}, sourcesWith({}, remembered));
    EXPECT_EQ(reset.ruc, QLatin1String(kDefaultRuc));
    EXPECT_EQ(reset.size, QStringLiteral("Micro empresa"));
}

// A remembered RUC with a wrong check digit gets the usual RUC error, followed by where it is
// remembered and how to set another. A valid --ruc, or config --reset, removes the error.
TEST(Options, ABadRememberedValueNamesTheSettingsUnlessTheCommandLineReplacesIt)
{
    RememberedValues remembered;
    remembered.ruc = QStringLiteral("20100066604");
    const ClientOptions refused = parse(kValidate, sourcesWith({}, remembered));
    EXPECT_EQ(refused.error, QStringLiteral("the RUC \"20100066604\" is not valid: its last digit is not the check "
                                            "digit of the first ten; look for a typing error (remembered in %1; "
                                            "set another with \"ovanza-client config --ruc R\")")
                                 .arg(QLatin1String(kSettingsPlace)));
    EXPECT_TRUE(parse(kValidate + QStringList{"--ruc", kValidRuc}, sourcesWith({}, remembered)).error.isEmpty());
    EXPECT_TRUE(parse({"config", "--reset"}, sourcesWith({}, remembered)).error.isEmpty());
}

// Each row drops the source above it, so the folder comes from the first of: --install,
// OVANZA_INSTALL_DIR, the remembered folder, the started service's folder, and the current
// directory.
TEST(Options, TheInstallationComesFromTheFirstPlaceThatNamesOne)
{
    RememberedValues remembered;
    remembered.installDir = QStringLiteral("/srv/remembered");
    const QList<QPair<QString, QString>> environment = {{"OVANZA_INSTALL_DIR", "/srv/environment"}};
    struct Case {
        const char* name;
        QStringList extra;
        QList<QPair<QString, QString>> environment;
        RememberedValues remembered;
        QString started;
        QString dir;
        InstallSource source;
    } cases[] = {
        {"command line", {"--install", "/srv/given"}, environment, remembered, "/srv/started", "/srv/given",
         InstallSource::CommandLine},
        {"environment", {}, environment, remembered, "/srv/started", "/srv/environment", InstallSource::Environment},
        {"settings", {}, {}, remembered, "/srv/started", "/srv/remembered", InstallSource::Remembered},
        {"service.sh", {}, {}, {}, "/srv/started", "/srv/started", InstallSource::StartedService},
        {"current directory", {}, {}, {}, "", QDir::currentPath(), InstallSource::CurrentDirectory},
    };
    for (const Case& c : cases) {
        const ClientOptions options = parse(kValidate + c.extra, sourcesWith(c.environment, c.remembered, c.started));
        EXPECT_EQ(options.installDir, c.dir) << c.name;
        // Compared as int so a mismatch prints readable numbers.
        EXPECT_EQ(int(options.installSource), int(c.source)) << c.name;
    }
}

// The separator is ";" when the numeric locale is Spanish, taken from LC_ALL, then LC_NUMERIC,
// then LANG. It is "," otherwise. --lang does not change it; --csv-separator replaces it.
TEST(Options, TheCsvSeparatorIsASemicolonForASpanishLocale)
{
    struct Case {
        QStringList extra;
        QList<QPair<QString, QString>> environment;
        char separator;
    } cases[] = {
        {{}, {{"LANG", "es_PE.UTF-8"}}, ';'},
        {{}, {{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "es_ES.UTF-8"}}, ';'},
        {{}, {{"LANG", "es_PE.UTF-8"}, {"LC_ALL", "C"}}, ','},
        {{}, {{"LANG", "C.UTF-8"}}, ','},
        {{"--lang", "es"}, {{"LANG", "C.UTF-8"}}, ','},  // the language of the words, not of the spreadsheet
        {{"--csv-separator", ","}, {{"LANG", "es_PE.UTF-8"}}, ','},
        {{"--csv-separator", ";"}, {}, ';'},
    };
    for (const Case& c : cases) {
        const ClientOptions options = parse(kValidate + c.extra, sourcesWith(c.environment));
        EXPECT_EQ(options.csvSeparator, QLatin1Char(c.separator)) << c.extra.join(' ').toStdString();
    }
}

// The options that the usage names, in English and in Spanish.
QSet<QString> optionsIn(const QString& usage)
{
    // A double dash followed by lowercase letters and dashes captures each option name without its
    // value. The expression is static, so it is built once.
    static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& m : option.globalMatch(usage))
        names.insert(m.captured());
    return names;
}

// The usage must name the listed options, and the parser must know every option it names: "help
// --name=1" may be refused, but not as an unknown option. The Spanish usage and the short usage
// must name the same options as their English texts.
TEST(Options, TheUsageNamesOptionsThatTheCommandLineTakesInBothLanguages)
{
    const QSet<QString> english = optionsIn(usageText());
    for (const char* option : {"--keep-rows", "--csv-separator", "--reset", "--install", "--lang"})
        EXPECT_TRUE(english.contains(QLatin1String(option))) << option;
    for (const QString& option : english) {
        // A value after a switch is refused, but differently from an unknown option.
        const ClientOptions options = parse({"help", option + QStringLiteral("=1")});
        EXPECT_FALSE(options.error.startsWith(QStringLiteral("unknown option"))) << option.toStdString();
    }
    EXPECT_EQ(optionsIn(inSpanish(usageText)), english);
    EXPECT_EQ(optionsIn(inSpanish(shortUsageText)), optionsIn(shortUsageText()));
}

// "validate --help", or -h after arguments, becomes the help command with that command as its only
// argument; "--help" alone has none. In both languages, each command's usage starts with the whole
// usage's first line and shows only its own command line. It also ends with the same exit-status
// paragraph and is shorter than the whole text.
TEST(Options, EachCommandsHelpShowsItsOwnUsageInBothLanguages)
{
    // "validate --help" (and "validate FILE --help") asks for help on validate.
    for (const QStringList& arguments : {QStringList{"validate", "--help"}, QStringList{"layout", "010400", "-h"}}) {
        const ClientOptions options = parse(arguments);
        EXPECT_TRUE(options.error.isEmpty()) << options.error.toStdString();
        EXPECT_EQ(options.command, QStringLiteral("help"));
        EXPECT_EQ(options.arguments, QStringList{arguments.first()});
    }
    EXPECT_TRUE(parse({"--help"}).arguments.isEmpty());

    const QStringList commands = {"validate", "check-definition", "layout", "config", "env", "status", "cancel", "stop"};
    for (const bool spanish : {false, true}) {
        for (const QString& command : commands) {
            SCOPED_TRACE(command.toStdString() + (spanish ? " in Spanish" : ""));
            const auto text = [&command] { return commandUsageText(command); };
            const QString usage = spanish ? inSpanish(text) : text();
            const QString whole = spanish ? inSpanish(usageText) : usageText();
            EXPECT_TRUE(usage.startsWith(whole.section(QLatin1Char('\n'), 0, 0)));  // "Usage:"
            // Matching after a newline and two spaces, and before a space, keeps one command from
            // matching inside another line.
            EXPECT_TRUE(usage.contains(QStringLiteral("\n  ovanza-client ") + command + QLatin1Char(' ')));
            for (const QString& other : commands) {
                if (other != command) {
                    EXPECT_FALSE(usage.contains(QStringLiteral("\n  ovanza-client ") + other + QLatin1Char(' ')))
                        << other.toStdString();
                }
            }
            // The last paragraph, after the final blank line, must be the same in both texts.
            EXPECT_TRUE(whole.endsWith(usage.section(QStringLiteral("\n\n"), -1)));  // the exit status
            EXPECT_LT(usage.size(), whole.size());
        }
        const auto validate = [] { return commandUsageText(QStringLiteral("validate")); };
        EXPECT_TRUE((spanish ? inSpanish(validate) : validate()).contains(QStringLiteral("--replace-typographic  ")));
        const auto env = [] { return commandUsageText(QStringLiteral("env")); };
        EXPECT_TRUE((spanish ? inSpanish(env) : env()).contains(QStringLiteral("--reset")));
    }
    // An unknown command gives the whole usage.
    EXPECT_EQ(commandUsageText(QStringLiteral("unknown")), usageText());
}

}  // namespace
