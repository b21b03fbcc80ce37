/*
 * Checks that ScopedGlobalSettings restores what a test changes, alone and nested. Settings::now
 * takes one value from each settings record plus the date order, short date format, locale and
 * store folders. changeEverything alters each of them, and the tests compare snapshots taken
 * before, inside and after each scope.
 */
#include <gtest/gtest.h>

#include "framework/util/DateHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"
#include "framework/util/SettingsFolders.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace {

// One setting of each kind a test changes, as a snapshot to compare.
struct Settings {
    bool baseIsEuro;
    int searchDelayMs;
    int codingMode;
    QColor hotTitle;
    QColor gradient2;
    QString dateFormat;
    bool dateOrderDMY;
    QString shortDateFormat;
    QLocale locale;
    QString userFolder;
    QString machineFolder;

    static Settings now() {
        // The values follow the order of the fields they fill.
        return {fw::util::GlobalMoneda().baseIsEuro,
                fw::util::GlobalMiscelanea().searchDelayMs,
                fw::util::GlobalCodigo().CodingMode,
                fw::util::GlobalInformes().hotTitle,
                fw::util::GlobalColorEx().gradient2,
                fw::util::GlobalFormat().dateFormat(),
                fw::util::DateOrderDMY(),
                fw::util::ShortDateFormat(),
                QLocale(),
                fw::util::UserSettingsFolder(),
                fw::util::MachineSettingsFolder()};
    }
    // The defaulted comparison compares each field, so any one setting left changed makes two
    // snapshots differ.
    bool operator==(const Settings&) const = default;
};

// `name` goes into the texts so that two scopes change them to different values.
void changeEverything(const QString& name) {
    fw::util::GlobalMoneda().baseIsEuro = !fw::util::GlobalMoneda().baseIsEuro;
    fw::util::GlobalMiscelanea().searchDelayMs += 1000;
    fw::util::GlobalCodigo().CodingMode += 1;
    fw::util::GlobalInformes().hotTitle = QColor(1, 2, 3);
    fw::util::GlobalColorEx().gradient2 = QColor(4, 5, 6);
    fw::util::GlobalFormat().formats[8] = u"yyyy-mm-dd "_s + name;
    fw::util::SetDateOrderDMY(!fw::util::DateOrderDMY());
    fw::util::SetShortDateFormat(u"d/m/yy "_s + name);
    // Both scopes set the same locale, so the inner scope's difference shows in the other
    // settings.
    QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
}

TEST(ScopedGlobalSettings, PutsBackEverySettingAndTheStoreFolders) {
    const Settings before = Settings::now();
    {
        test::ScopedGlobalSettings settings;
        changeEverything(u"cambiado"_s);
        const QString folders = test::TestEnvironment::instance().makeFolder(u"guarda"_s);
        settings.setUserFolder(folders + u"/usuario"_s);
        settings.setMachineFolder(folders + u"/maquina"_s);
        EXPECT_EQ(fw::util::UserSettingsFolder(), folders + u"/usuario"_s);
        EXPECT_EQ(fw::util::MachineSettingsFolder(), folders + u"/maquina"_s);
        // Confirms the changes took effect, so the later equality proves a restore rather than
        // nothing having changed.
        EXPECT_FALSE(Settings::now() == before);
    }
    EXPECT_TRUE(Settings::now() == before);
}

TEST(ScopedGlobalSettings, NestedScopesPutBackWhatEachOneFound) {
    const Settings before = Settings::now();
    {
        test::ScopedGlobalSettings outer;
        changeEverything(u"fuera"_s);
        // An empty folder unsets the variable, leaving the machine folder at its default.
        outer.setMachineFolder(QString());
        const Settings outside = Settings::now();
        EXPECT_EQ(outside.machineFolder, u"/var/lib/korvella"_s);
        {
            test::ScopedGlobalSettings inner;
            changeEverything(u"dentro"_s);
            inner.setMachineFolder(u"/ninguna/maquina"_s);
            EXPECT_FALSE(Settings::now() == outside);
        }
        // The inner scope puts back the outer scope's changed values, not the ones from before the
        // test.
        EXPECT_TRUE(Settings::now() == outside);
    }
    // The outer scope then restores what it found at its start.
    EXPECT_TRUE(Settings::now() == before);
}

}  // namespace
