// The hosted parts of the main window as the user opens them: the settings panel on
// each of its tabs, the about panel, the table of commands, the dialogs that prepare
// the commands and the question about the preferences at exit.
#include "views.h"

#include "ui/panels/settingspanel.h"
#include "ui/panels/shortcuttable.h"
#include "ui/window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

namespace {

using Context = ScreenshotContext;

// makeVideo looks files up by name alone, and windowviews.cpp asks for this same name with a
// second recording, so the file's content depends on which of those views is drawn first from the
// shared folder.
MainWindow &windowWithAFile(Context &context)
{
    return context.window({context.makeVideo(QStringLiteral("holiday 2004-07-14.avi"),
                                             {"--type", "2", "--system", "pal", "--aspect", "16:9", "--recording",
                                              "2004-07-14 10:32:05,00:00:00:00,50"})});
}

// Yields a null picture, which main counts as a failure, when the opened side panel is not a
// SettingsPanel; tabs 0 to 4 line up with the view names registered below.
QPixmap settingsTab(Context &context, int tab)
{
    MainWindow &window = windowWithAFile(context);
    window.actionOf(ActionId::Settings)->trigger();
    auto *options = qobject_cast<SettingsPanel *>(window.openSidePanel());
    if (!options)
        return {};
    // The tab is switched once the panel is open; picture() then serves events before grabbing.
    options->tabs()->setCurrentIndex(tab);
    return Context::picture(&window);
}

// The dialog an action's preparation shows.
QPixmap preparation(Context &context, ActionId action)
{
    MainWindow &window = windowWithAFile(context);
    QAction *qaction = window.actionOf(action);
    // The trigger must run inside whileModal so that its watcher is already installed when the
    // dialog's exec() shows it; the watcher grabs the dialog and closes it with Escape, after
    // which trigger() returns.
    return Context::whileModal([qaction] { qaction->trigger(); });
}

// Added to the registry during static initialisation; each name becomes the PNG file name and is
// what a NAME argument on the command line selects.
const RegisterViews kPanelViews{
    {QStringLiteral("window-settings-preferences"), [](Context &context) { return settingsTab(context, 0); }},
    {QStringLiteral("window-settings-formats"), [](Context &context) { return settingsTab(context, 1); }},
    {QStringLiteral("window-settings-folders"), [](Context &context) { return settingsTab(context, 2); }},
    {QStringLiteral("window-settings-files"), [](Context &context) { return settingsTab(context, 3); }},
    {QStringLiteral("window-settings-dv"), [](Context &context) { return settingsTab(context, 4); }},
    {QStringLiteral("window-about"),
     [](Context &context) {
         MainWindow &window = windowWithAFile(context);
         window.actionOf(ActionId::About)->trigger();
         // The whole window is grabbed, with the about panel inside it.
         return Context::picture(&window);
     }},
    {QStringLiteral("shortcut-table"),
     [](Context &context) {
         MainWindow &window = windowWithAFile(context);
         window.actionOf(ActionId::ShowShortcuts)->trigger();
         // The table shows as a window of its own, so it is looked for among the top-level
         // widgets; the first visible one is drawn, and a null picture is returned when none is
         // found.
         for (QWidget *top : QApplication::topLevelWidgets())
             if (dynamic_cast<ShortcutTable *>(top) && top->isVisible())
                 return Context::picture(top);
         return QPixmap();
     }},
    {QStringLiteral("prepare-codec"), [](Context &context) { return preparation(context, ActionId::ChangeCodec); }},
    {QStringLiteral("prepare-framerate"), [](Context &context) { return preparation(context, ActionId::FixFrameRate); }},
    {QStringLiteral("prepare-interval"), [](Context &context) { return preparation(context, ActionId::ScenesByInterval); }},
    {QStringLiteral("prepare-time-difference"), [](Context &context) { return preparation(context, ActionId::FixTimeDifference); }},
    {QStringLiteral("prepare-overwrite-datecode"),
     [](Context &context) { return preparation(context, ActionId::OverwriteDatecode); }},
    {QStringLiteral("prepare-tape-clock"), [](Context &context) { return preparation(context, ActionId::SetTapeClock); }},
    {QStringLiteral("window-closing-question"),
     [](Context &context) {
         // The preferences are kept nowhere yet: closing asks where to keep them.
         MainWindow &window = context.window();
         // window() without arguments opens no file; close() brings up the modal question, which
         // whileModal captures and dismisses.
         return Context::whileModal([&window] { window.close(); });
     }},
};

}  // namespace
