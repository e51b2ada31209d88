// The hosted parts of the main window as the user opens them: the settings panel on
// each of its tabs, the about panel, the table of commands, the dialogs that prepare
// the commands and the question about the preferences at exit.
#include "views.h"

#include "ui/panels/optionsframe.h"
#include "ui/panels/raccourcisform.h"
#include "ui/window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

namespace {

using Context = TScreenshotContext;

TUIForm &WindowWithAFile(Context &context)
{
    return context.Window({context.MakeVideo(QStringLiteral("holiday 2004-07-14.avi"),
                                             {"--type", "2", "--system", "pal", "--aspect", "16:9", "--recording",
                                              "2004-07-14 10:32:05,00:00:00:00,50"})});
}

QPixmap SettingsTab(Context &context, int tab)
{
    TUIForm &window = WindowWithAFile(context);
    window.ActionOf(QStringLiteral("taOptions"))->trigger();
    auto *options = qobject_cast<TOptionsFrame *>(window.OpenSidePanel());
    if (!options)
        return {};
    options->Tabs()->setCurrentIndex(tab);
    return Context::Picture(&window);
}

// The dialog an action's preparation shows.
QPixmap Preparation(Context &context, const char *action)
{
    TUIForm &window = WindowWithAFile(context);
    QAction *qaction = window.ActionOf(QString::fromLatin1(action));
    return Context::WhileModal([qaction] { qaction->trigger(); });
}

const TRegisterViews kPanelViews{
    {QStringLiteral("window-settings-preferences"), [](Context &context) { return SettingsTab(context, 0); }},
    {QStringLiteral("window-settings-formats"), [](Context &context) { return SettingsTab(context, 1); }},
    {QStringLiteral("window-settings-folders"), [](Context &context) { return SettingsTab(context, 2); }},
    {QStringLiteral("window-settings-files"), [](Context &context) { return SettingsTab(context, 3); }},
    {QStringLiteral("window-settings-dv"), [](Context &context) { return SettingsTab(context, 4); }},
    {QStringLiteral("window-about"),
     [](Context &context) {
         TUIForm &window = WindowWithAFile(context);
         window.ActionOf(QStringLiteral("taApropos"))->trigger();
         return Context::Picture(&window);
     }},
    {QStringLiteral("shortcut-table"),
     [](Context &context) {
         TUIForm &window = WindowWithAFile(context);
         window.ActionOf(QStringLiteral("taRaccourcis"))->trigger();
         for (QWidget *top : QApplication::topLevelWidgets())
             if (dynamic_cast<TRaccourcisForm *>(top) && top->isVisible())
                 return Context::Picture(top);
         return QPixmap();
     }},
    {QStringLiteral("prepare-codec"), [](Context &context) { return Preparation(context, "ccModifierCodec"); }},
    {QStringLiteral("prepare-framerate"), [](Context &context) { return Preparation(context, "ccFrequenceVideo"); }},
    {QStringLiteral("prepare-interval"), [](Context &context) { return Preparation(context, "ccCreerScnByIntervalle"); }},
    {QStringLiteral("prepare-time-difference"), [](Context &context) { return Preparation(context, "ccDecalerHoraire"); }},
    {QStringLiteral("prepare-overwrite-datecode"),
     [](Context &context) { return Preparation(context, "ccIntroduireDatecode"); }},
    {QStringLiteral("window-closing-question"),
     [](Context &context) {
         // The preferences are kept nowhere yet: closing asks where to keep them.
         TUIForm &window = context.Window();
         return Context::WhileModal([&window] { window.close(); });
     }},
};

}  // namespace
