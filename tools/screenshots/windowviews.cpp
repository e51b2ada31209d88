// The main window in each view mode, empty and with files, the states of its toolbars
// and status bar, its menus, and the engine's dialogs.
#include "views.h"

#include "actions/appcontroller.h"
#include "commands/engine/userinterface.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/window/mainwindow.h"
#include "ui/window/windowuser.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QStringList ThreeVideos(TScreenshotContext &context)
{
    return {context.MakeVideo(QStringLiteral("holiday 2004-07-14.avi"),
                              {"--type", "2", "--system", "pal", "--aspect", "16:9", "--recording",
                               "2004-07-14 10:32:05,00:00:00:00,50", "--recording", "2004-07-15 09:12:44,00:00:02:00,50"}),
            context.MakeVideo(QStringLiteral("birthday.avi"),
                              {"--type", "1", "--system", "ntsc", "--recording", "2005-03-02 16:04:11,00:10:00:00,40"}),
            context.MakeVideo(QStringLiteral("a long name of a video taken at the seaside in the summer.avi"),
                              {"--recording", "2006-08-21 18:45:00,01:02:03:04,30"})};
}

TUIForm &WindowWithFiles(TScreenshotContext &context)
{
    return context.Window(ThreeVideos(context));
}

void Run(TUIForm &window, const char *action)
{
    window.ActionOf(QString::fromLatin1(action))->trigger();
    TScreenshotContext::Settle();
}

QWidget *MenuOf(TScreenshotContext &context, const QString &title)
{
    TUIForm &window = WindowWithFiles(context);
    for (QAction *action : window.menuBar()->actions()) {
        if (action->text() == title && action->menu()) {
            action->menu()->popup(window.mapToGlobal(QPoint(0, 0)));
            TScreenshotContext::Settle();
            return action->menu();
        }
    }
    return nullptr;
}

QPixmap Dialog(TScreenshotContext &context, QWidget *box)
{
    context.Keep(box);
    box->show();
    return TScreenshotContext::Picture(box);
}

using Context = TScreenshotContext;

const TRegisterViews kWindowViews{
    {QStringLiteral("window-empty"), [](Context &context) { return Context::Picture(&context.Window()); }},
    {QStringLiteral("window-files"), [](Context &context) { return Context::Picture(&WindowWithFiles(context)); }},
    {QStringLiteral("window-files-list-left"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         Run(window, "taListeGauche");
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-list-hidden"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         Run(window, "taBasculerListe");
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-video-only"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         Run(window, "taVideoSeule");
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-maximised"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         window.showMaximized();
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-all-selected"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         Run(window, "saSelectionnerTout");
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-command-running"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         TUserInterface &user = window.App().User();
         user.ShowStatus(QStringLiteral("Creating the scn file of birthday.avi"), TStatusRole::Command);
         user.StartProgress(100);
         user.SetProgress(42);
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-scanning"),
     [](Context &context) {
         TUIForm &window = WindowWithFiles(context);
         window.App().User().ShowStatus(QStringLiteral("Analysing /home/user/Videos/2004/"), TStatusRole::Scan);
         return Context::Picture(&window);
     }},
    {QStringLiteral("menu-files"), [](Context &context) { return Context::Picture(MenuOf(context, QStringLiteral("Files"))); }},
    {QStringLiteral("menu-display"), [](Context &context) { return Context::Picture(MenuOf(context, QStringLiteral("Display"))); }},
    {QStringLiteral("menu-video"), [](Context &context) { return Context::Picture(MenuOf(context, QStringLiteral("Video"))); }},
    {QStringLiteral("menu-scenes"), [](Context &context) { return Context::Picture(MenuOf(context, QStringLiteral("Scenes"))); }},
    {QStringLiteral("dialog-question"),
     [](Context &context) {
         return Dialog(context, MakeQuestionBox(nullptr,
                                                QStringLiteral("Do you really want to delete the existing file "
                                                               "/home/user/Videos/birthday.scn"),
                                                false));
     }},
    {QStringLiteral("dialog-question-several"),
     [](Context &context) {
         return Dialog(context,
                       MakeQuestionBox(nullptr,
                                       QStringLiteral("Do you really want to delete the existing file "
                                                      "/home/user/Videos/birthday.scn?\r\n"
                                                      "Si vous répondez \"Oui à Tous\" ou \"Non à Tous\", alors plus aucune "
                                                      "confirmation ne sera demandée."),
                                       true));
     }},
    {QStringLiteral("dialog-error"),
     [](Context &context) {
         return Dialog(context, MakeMessageBox(nullptr, QMessageBox::Critical,
                                               QStringLiteral("Error while converting /home/user/Videos/birthday.avi\r"
                                                              "The current file has been aborted.")));
     }},
    {QStringLiteral("dialog-information"),
     [](Context &context) {
         return Dialog(context, MakeMessageBox(nullptr, QMessageBox::Information,
                                               QStringLiteral("Duration of selected videos  = 3s 600ms\r\n\r\n"
                                                              "Total duration of all videos listed = 8s 400ms")));
     }},
};

}  // namespace
