#pragma once
// What ovanza-client remembers for the user between runs: the employer
// values (RUC, sector, size) and the installation directory. They live in
// the user's settings (QSettings, organisation "Ovanza", application
// "ovanza-client"): on Linux ~/.config/Ovanza/ovanza-client.conf (or under
// $XDG_CONFIG_HOME), on Windows the user's registry.

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

// Each value is set when it is remembered (or given); an empty size is a
// value of its own, the company that is neither micro nor small.
struct RememberedValues {
    std::optional<QString> ruc;
    std::optional<QString> sector;
    std::optional<QString> size;
    std::optional<QString> installDir;

    bool any() const { return ruc || sector || size || installDir; }
};

// The user's settings in the platform's usual place.
std::unique_ptr<QSettings> userSettings();

// The values remembered in `settings`.
RememberedValues readRemembered(const QSettings& settings);

// Remembers the values of `values` that are set and leaves the others as
// they are; writes them out at once. False when they could not be written.
bool remember(QSettings& settings, const RememberedValues& values);

// Forgets every remembered value.
bool forgetRemembered(QSettings& settings);

// The message for settings that could not be written.
QString settingsNotWrittenText(const QSettings& settings);
