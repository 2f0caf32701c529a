// What the client remembers between runs, in a settings file of the test's own.

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/settings.h"

namespace {

TEST(Settings, OnlyTheValuesGivenChangeAndAnEmptySizeIsAValue)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ovanza-client.conf"));
    QSettings settings(file, QSettings::IniFormat);
    // A settings file that does not exist yet remembers nothing.
    EXPECT_FALSE(readRemembered(settings).any());

    RememberedValues first;
    first.ruc = QStringLiteral("20100543266");
    // An empty size is still a given value, so it is stored, unlike a size left unset.
    first.size = QString();
    ASSERT_TRUE(remember(settings, first));
    RememberedValues second;
    second.sector = QStringLiteral("Sector Publico");
    second.installDir = QStringLiteral("/srv/ovanza");
    // The second call sets only `sector` and `installDir`. The `ruc` and size from the first call
    // must survive it.
    ASSERT_TRUE(remember(settings, second));

    // As another run reads them.
    const RememberedValues read = readRemembered(QSettings(file, QSettings::IniFormat));
    EXPECT_EQ(read.ruc, QStringLiteral("20100543266"));
    EXPECT_EQ(read.sector, QStringLiteral("Sector Publico"));
    ASSERT_TRUE(read.size.has_value());
    EXPECT_EQ(*read.size, QString());
    EXPECT_EQ(read.installDir, QStringLiteral("/srv/ovanza"));

    // Forgetting clears every remembered value, including the empty size.
    ASSERT_TRUE(forgetRemembered(settings));
    EXPECT_FALSE(readRemembered(QSettings(file, QSettings::IniFormat)).any());
}

TEST(Settings, ASettingsFileThatCannotBeWrittenIsSaid)
{
    QTemporaryDir dir;
    // A folder where the file should be.
    const QString file = dir.filePath(QStringLiteral("ovanza-client.conf"));
    // A directory at the file's path makes writing fail. `remember` then returns false, and the
    // message names that path.
    ASSERT_TRUE(QDir().mkpath(file));
    QSettings settings(file, QSettings::IniFormat);
    RememberedValues values;
    values.ruc = QStringLiteral("20100543266");
    EXPECT_FALSE(remember(settings, values));
    EXPECT_TRUE(settingsNotWrittenText(settings).contains(file));
}

}  // namespace
