// The window in the language the program was given: menus, their actions and the
// settings' tabs read in it; English again once English is installed.
#include "windowfixture.h"

#include "actions/actionid.h"
#include "base/translations.h"
#include "ui/panels/settingspanel.h"

#include <QAction>
#include <QMenuBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Installs a language for one loop pass and installs English again when the pass ends, so the next
// case and later tests start from English.
struct LanguageGuard {
    explicit LanguageGuard(const QString &language) { installTranslations(language); }
    ~LanguageGuard() { installTranslations(QStringLiteral("en")); }
};

// Reads the top-level menu titles in menu-bar order, so the comparison checks order as well as
// wording.
QStringList menuTitles(MainWindow &window)
{
    QStringList titles;
    for (QAction *menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

}  // namespace

TEST(WindowLanguage, MenusActionsAndSettingsSpeakTheInstalledLanguage)
{
    const struct {
        const char *language;
        QStringList menus;
        const char *openFiles;
        const char *firstSettingsTab;
    } cases[] = {
        {"en",
         {"Files", "Display", "Video", "Rename", "Convert", "Inlay", "Scenes", "?"},
         "Open...",
         "Preferences"},
        {"fr",
         {"Fichiers", "Affichage", "Vidéo", "Renommer", "Convertir", "Incrustation", "Scènes", "?"},
         "Ouvrir...",
         "Préférences"},
        {"de",
         {"Dateien", "Ansicht", "Video", "Umbenennen", "Umwandeln", "Einblendung", "Szenen", "?"},
         "Öffnen...",
         "Allgemein"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const LanguageGuard language(QLatin1String(c.language));
        // The fixture is made after the guard, so the window builds its texts in the guard's
        // language, and it is destroyed before the guard, so English comes back only once the
        // window is gone.
        uitest::WindowFixture fixture;
        MainWindow &window = fixture.start();
        EXPECT_EQ(menuTitles(window), c.menus);
        EXPECT_EQ(window.actionOf(ActionId::OpenFiles)->text(), QString::fromUtf8(c.openFiles));
        SettingsPanel settings(window.app());
        // The & shortcut marker is removed, so the expected titles need not know where each
        // translation puts it.
        EXPECT_EQ(settings.tabs()->tabText(0).remove(u'&'), QString::fromUtf8(c.firstSettingsTab));
    }
}
