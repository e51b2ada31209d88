// The real program started on a desktop whose language is French or German: the window,
// its settings and its other windows speak it, and what fits in English still fits.
#include "realwindow/realwindowfixture.h"

using namespace realwindow;

TEST_F(RealWindowTest, TheProgramSpeaksTheDesktopsLanguage)
{
    // Both languages share this one display; each case starts its own program and quits it before
    // the next case.
    START_DISPLAY(QSize(1600, 1000));
    const struct {
        const char *language;
        const char *shortcutTableTitle;
        const char *questionTitle;
    } cases[] = {
        {"fr", "^Les commandes de Morvik", "^Enregistrement des pr.+f.+rences de Morvik$"},
        {"de", "^Die Befehle von Morvik", "^Speichern der Einstellungen von Morvik$"},
    };
    for (const auto &c : cases) {
        // Every failure inside this iteration is tagged with the language code, so a failure in
        // the second case names de.
        SCOPED_TRACE(c.language);
        const QString name = QStringLiteral("language-%1").arg(QLatin1String(c.language));
        QProcessEnvironment extra;
        // Program inserts the extra variables last, so this LANGUAGE overrides the one inherited
        // from the test's environment.
        extra.insert(QStringLiteral("LANGUAGE"), QLatin1String(c.language));
        auto program = start({video()}, extra);
        ASSERT_TRUE(program);
        waitForList(*program);
        const QString main = program->mainWindow();
        expectOnScreen(main, "the main window");
        saveScreenshot(display().screenshot(), name + QStringLiteral("-main"));

        pictureTheSettings(*program, name + QStringLiteral("-settings"));

        ASSERT_TRUE(display().type(main, {QStringLiteral("F11")}));
        // The pattern is a regular expression matched against titles of windows that belong only
        // to this program's pid.
        const QString table = display().waitForWindow(QLatin1String(c.shortcutTableTitle), program->pid());
        ASSERT_FALSE(table.isEmpty()) << "no shortcut table titled " << c.shortcutTableTitle;
        expectOnScreen(table, "the shortcut table");
        saveScreenshot(display().screenshot(), name + QStringLiteral("-shortcuts"));
        // The translated question title must be passed: with the English default no window would
        // match, quit would wait out checkUntil, send no Return, and waitForExit would fail.
        quit(*program, QLatin1String(c.questionTitle));
    }
}
