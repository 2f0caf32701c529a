// config: the values ovanza-client remembers between runs.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "cli/commands.h"
#include "facts/installation.h"
#include "words/listing.h"
#include "cli/settings.h"

namespace {

// Exists only to give tr() the translation context "Config".
class Config {
    Q_DECLARE_TR_FUNCTIONS(Config)
};

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString rememberedOr(const std::optional<QString>& remembered, const QString& shown, const QString& fallback)
{
    // When remembered, the text shown is the option's current value passed in `shown`, not the
    // remembered text itself.
    return remembered ? shown : Config::tr("not remembered (default %1)").arg(fallback);
}

// The installation line: the remembered one, or what validate uses instead.
QString installationText(const ClientOptions& options, const std::optional<QString>& remembered)
{
    const QString current = QDir::toNativeSeparators(options.installDir);
    // An empty remembered directory counts as not remembered; the line then names the directory in
    // use and where it came from.
    if (!remembered || remembered->isEmpty())
        return Config::tr("not remembered (now %1: %2)").arg(current, installSourceText(options.installSource));
    const QString text = QDir::toNativeSeparators(*remembered);
    // $OVANZA_INSTALL_DIR overrides a remembered directory, so both are named.
    if (options.installSource == InstallSource::Environment)
        return Config::tr("%1 (but $OVANZA_INSTALL_DIR comes first and names %2)").arg(text, current);
    return text;
}

}  // namespace

int runConfig(const ClientOptions& options, QSettings& settings)
{
    RememberedValues values = options.given;
    // A given installation is made absolute (".", for example, becomes the current directory's
    // full path) and must already hold the database, else nothing is written and the exit status
    // is 2.
    if (values.installDir && !values.installDir->isEmpty()) {
        const QString dir = QFileInfo(*values.installDir).absoluteFilePath();
        const QString database = databasePathIn(dir);
        if (!QFileInfo::exists(database)) {
            complain(Config::tr("no database at %1: give the installation directory of the client application "
                                "(the one the service is started with)")
                         .arg(QDir::toNativeSeparators(database)));
            return kExitProblem;
        }
        values.installDir = dir;
    }
    // Forgetting runs before remembering, so values given together with --reset survive it;
    // remember is called only when some value was given.
    if ((options.reset && !forgetRemembered(settings)) || (values.any() && !remember(settings, values))) {
        complain(settingsNotWrittenText(settings));
        return kExitProblem;
    }
    // options were parsed before the new directory was remembered, so a copy is adjusted to show
    // it as remembered, unless the environment still overrides it.
    ClientOptions shown = options;
    if (values.installDir && !values.installDir->isEmpty()) {
        shown.installDir = *values.installDir;
        if (shown.installSource != InstallSource::Environment)
            shown.installSource = InstallSource::Remembered;
    }
    // Read back after writing, so the listing shows what the settings file holds now.
    const RememberedValues remembered = readRemembered(settings);
    std::printf("%s\n", qPrintable(Config::tr("Remembered in %1:").arg(QDir::toNativeSeparators(settings.fileName()))));
    // Sector and size use their current value both when remembered and as the default shown when
    // not.
    std::printf("%s", qPrintable(factLines({
                          {Config::tr("RUC"), rememberedOr(remembered.ruc, options.ruc, QLatin1String(kDefaultRuc))},
                          {Config::tr("sector"), rememberedOr(remembered.sector, quoted(options.sector), quoted(options.sector))},
                          {Config::tr("size"), rememberedOr(remembered.size, quoted(options.size), quoted(options.size))},
                          {Config::tr("installation"), installationText(shown, remembered.installDir)},
                      })));
    return kExitClean;
}

QString installSourceText(InstallSource source)
{
    switch (source) {
    case InstallSource::CommandLine:
        return Config::tr("given with --install");
    case InstallSource::Environment:
        return Config::tr("from $OVANZA_INSTALL_DIR");
    case InstallSource::Remembered:
        return Config::tr("remembered; change it with \"ovanza-client config --install DIR\"");
    case InstallSource::StartedService:
        return Config::tr("the installation of the service that scripts/service.sh started");
    case InstallSource::CurrentDirectory:
        return Config::tr("the current directory");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}
