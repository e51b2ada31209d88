// The player in the window: a video playing with its inlay, the inlay being edited
// with its editor, and full screen.
#include "views.h"

#include "actions/appcontroller.h"
#include "ui/player/inlayeditor.h"
#include "ui/player/fullscreenbackdrop.h"
#include "ui/player/windowplayer.h"
#include "ui/window/mainwindow.h"

#include <QAction>

namespace {

using Context = ScreenshotContext;

// Builds a 150-frame PAL type 1 video, waits 200 ms for the window, and switches the inlay on only
// when it is off, so it ends up shown whether or not it was already on.
MainWindow &playing(Context &context)
{
    const QString video = context.makeVideo(QStringLiteral("garden party.avi"),
                                            {"--type", "1", "--system", "pal", "--recording",
                                             "2004-07-14 10:32:05,00:00:00:00,150"});
    MainWindow &window = context.window({video});
    Context::settle(200);
    if (!window.app().actions().action(ActionId::ShowInlay).checked())
        window.actionOf(ActionId::ShowInlay)->trigger();
    window.actionOf(ActionId::PlayPause)->trigger();
    // Playing for 1.5 s leaves the picture well past the first frame.
    Context::settle(1500);
    return window;
}

const RegisterViews kPlayerViews{
    {QStringLiteral("window-playing-inlay"), [](Context &context) { return Context::picture(&playing(context)); }},
    {QStringLiteral("window-editing-inlay"),
     [](Context &context) {
         MainWindow &window = playing(context);
         // Pressing play/pause a second time stops playback before the editor opens; the editor
         // then gets 300 ms to show.
         window.actionOf(ActionId::PlayPause)->trigger();
         window.actionOf(ActionId::EditInlay)->trigger();
         Context::settle(300);
         return Context::picture(&window);
     }},
    {QStringLiteral("inlay-editor"),
     [](Context &context) {
         MainWindow &window = playing(context);
         window.actionOf(ActionId::PlayPause)->trigger();
         window.actionOf(ActionId::EditInlay)->trigger();
         Context::settle(300);
         // Only the editor widget is grabbed, not the window around it.
         return Context::picture(&window.player().editor());
     }},
    {QStringLiteral("fullscreen"),
     [](Context &context) {
         MainWindow &window = playing(context);
         window.actionOf(ActionId::FullScreen)->trigger();
         Context::settle(500);
         // The full screen backdrop is grabbed rather than the main window.
         return Context::picture(&window.player().backdrop());
     }},
};

}  // namespace
