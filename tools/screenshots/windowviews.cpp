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

// Three files that differ in type, video system, aspect and length; the third names only a
// recording and otherwise takes the generator's defaults, under a long name.
QStringList threeVideos(ScreenshotContext &context)
{
    // The same name is used in panelviews.cpp with one recording; whichever view is drawn first
    // decides which of the two files exists.
    return {context.makeVideo(QStringLiteral("holiday 2004-07-14.avi"),
                              {"--type", "2", "--system", "pal", "--aspect", "16:9", "--recording",
                               "2004-07-14 10:32:05,00:00:00:00,50", "--recording", "2004-07-15 09:12:44,00:00:02:00,50"}),
            context.makeVideo(QStringLiteral("birthday.avi"),
                              {"--type", "1", "--system", "ntsc", "--recording", "2005-03-02 16:04:11,00:10:00:00,40"}),
            context.makeVideo(QStringLiteral("a long name of a video taken at the seaside in the summer.avi"),
                              {"--recording", "2006-08-21 18:45:00,01:02:03:04,30"})};
}

MainWindow &windowWithFiles(ScreenshotContext &context)
{
    return context.window(threeVideos(context));
}

// The default 50 ms settle lets the window lay itself out after the action.
void run(MainWindow &window, ActionId action)
{
    window.actionOf(action)->trigger();
    ScreenshotContext::settle();
}

// Titles are compared with text() as set, which includes any '&' mnemonic, so a title that does
// not match exactly gives nullptr and therefore a null picture.
QWidget *menuOf(ScreenshotContext &context, const QString &title)
{
    MainWindow &window = windowWithFiles(context);
    for (QAction *action : window.menuBar()->actions()) {
        if (action->text() == title && action->menu()) {
            // The menu pops up at the window's top-left corner in screen coordinates and is
            // grabbed by itself; the window stays owned by the context.
            action->menu()->popup(window.mapToGlobal(QPoint(0, 0)));
            ScreenshotContext::settle();
            return action->menu();
        }
    }
    return nullptr;
}

// The box is shown with show(), not exec(), so nothing blocks and no Escape is needed; keep()
// makes the context delete it at clear().
QPixmap dialog(ScreenshotContext &context, QWidget *box)
{
    context.keep(box);
    box->show();
    return ScreenshotContext::picture(box);
}

using Context = ScreenshotContext;

const RegisterViews kWindowViews{
    {QStringLiteral("window-empty"), [](Context &context) { return Context::picture(&context.window()); }},
    {QStringLiteral("window-files"), [](Context &context) { return Context::picture(&windowWithFiles(context)); }},
    {QStringLiteral("window-files-list-left"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         run(window, ActionId::ListAtRight);
         return Context::picture(&window);
     }},
    {QStringLiteral("window-list-hidden"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         run(window, ActionId::ShowList);
         return Context::picture(&window);
     }},
    {QStringLiteral("window-video-only"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         run(window, ActionId::VideoOnly);
         return Context::picture(&window);
     }},
    {QStringLiteral("window-maximised"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         // The following picture() serves events for 100 ms before grabbing, which leaves time for
         // the resize.
         window.showMaximized();
         return Context::picture(&window);
     }},
    {QStringLiteral("window-all-selected"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         run(window, ActionId::SelectAll);
         return Context::picture(&window);
     }},
    {QStringLiteral("window-command-running"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         UserInterface &user = window.app().user();
         // Status and progress are set directly on the user interface, with no command running, so
         // the bar shows 42 of 100.
         user.showStatus(QStringLiteral("Creating the scn file of birthday.avi"), StatusRole::Command);
         user.startProgress(100);
         user.setProgress(42);
         return Context::picture(&window);
     }},
    {QStringLiteral("window-scanning"),
     [](Context &context) {
         MainWindow &window = windowWithFiles(context);
         // Only the status text is set, with the scan role; no scan runs.
         window.app().user().showStatus(QStringLiteral("Analysing /home/user/Videos/2004/"), StatusRole::Scan);
         return Context::picture(&window);
     }},
    {QStringLiteral("menu-files"), [](Context &context) { return Context::picture(menuOf(context, QStringLiteral("Files"))); }},
    {QStringLiteral("menu-display"), [](Context &context) { return Context::picture(menuOf(context, QStringLiteral("Display"))); }},
    {QStringLiteral("menu-video"), [](Context &context) { return Context::picture(menuOf(context, QStringLiteral("Video"))); }},
    {QStringLiteral("menu-scenes"), [](Context &context) { return Context::picture(menuOf(context, QStringLiteral("Scenes"))); }},
    {QStringLiteral("dialog-question"),
     [](Context &context) {
         // The last argument is false here and true in the next view, whose text speaks of "Yes to
         // all" and "No to all".
         return dialog(context, makeQuestionBox(nullptr,
                                                QStringLiteral("Do you really want to delete the existing file "
                                                               "/home/user/Videos/birthday.scn"),
                                                false));
     }},
    {QStringLiteral("dialog-question-several"),
     [](Context &context) {
         return dialog(context,
                       makeQuestionBox(nullptr,
                                       QStringLiteral("Do you really want to delete the existing file "
                                                      "/home/user/Videos/birthday.scn?\r\n"
                                                      "If you answer \"Yes to all\" or \"No to all\", no more "
                                                      "confirmation will be requested."),
                                       true));
     }},
    {QStringLiteral("dialog-error"),
     [](Context &context) {
         // Line breaks are passed as \r or \r\n within the text, exactly as the message gives
         // them.
         return dialog(context, makeMessageBox(nullptr, QMessageBox::Critical,
                                               QStringLiteral("Error while converting /home/user/Videos/birthday.avi\r"
                                                              "The current file has been aborted.")));
     }},
    {QStringLiteral("dialog-information"),
     [](Context &context) {
         return dialog(context, makeMessageBox(nullptr, QMessageBox::Information,
                                               QStringLiteral("Duration of selected videos  = 3s 600ms\r\n\r\n"
                                                              "Total duration of all videos listed = 8s 400ms")));
     }},
};

}  // namespace
