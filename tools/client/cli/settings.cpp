/*
 * Keeps the remembered values under four fixed keys. A key that is absent reads as unset, which
 * differs from a stored empty string. Storing writes only the values that are set, then syncs at
 * once and reports whether the write succeeded.
 */
#include "cli/settings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

class Settings {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

const char kRucKey[] = "employer/ruc";
const char kSectorKey[] = "employer/sector";
const char kSizeKey[] = "employer/size";
const char kInstallKey[] = "installation/dir";

// A key that is absent gives nullopt, so a stored empty size still comes back as a set value.
std::optional<QString> valueOf(const QSettings& settings, const char* key)
{
    if (!settings.contains(QLatin1String(key)))
        return std::nullopt;
    return settings.value(QLatin1String(key)).toString();
}

void store(QSettings& settings, const char* key, const std::optional<QString>& value)
{
    if (value)
        settings.setValue(QLatin1String(key), *value);
}

// The sync pushes pending changes to storage now, so a write failure shows in `status` here rather
// than being lost.
bool written(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ovanza"),
                                       QStringLiteral("ovanza-client"));
}

RememberedValues readRemembered(const QSettings& settings)
{
    RememberedValues values;
    values.ruc = valueOf(settings, kRucKey);
    values.sector = valueOf(settings, kSectorKey);
    values.size = valueOf(settings, kSizeKey);
    values.installDir = valueOf(settings, kInstallKey);
    return values;
}

bool remember(QSettings& settings, const RememberedValues& values)
{
    store(settings, kRucKey, values.ruc);
    store(settings, kSectorKey, values.sector);
    store(settings, kSizeKey, values.size);
    store(settings, kInstallKey, values.installDir);
    return written(settings);
}

// Removing a key that was never stored is harmless, so forgetting works on empty settings too.
bool forgetRemembered(QSettings& settings)
{
    for (const char* key : {kRucKey, kSectorKey, kSizeKey, kInstallKey})
        settings.remove(QLatin1String(key));
    return written(settings);
}

QString settingsNotWrittenText(const QSettings& settings)
{
    return Settings::tr("cannot write the settings %1").arg(QDir::toNativeSeparators(settings.fileName()));
}
