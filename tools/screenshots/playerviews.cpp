// The player in the window: a video playing with its inlay, the inlay being edited
// with its editor, and full screen.
#include "views.h"

#include "actions/appcontroller.h"
#include "ui/player/editincrustform.h"
#include "ui/player/plaque.h"
#include "ui/player/windowplayer.h"
#include "ui/window/mainwindow.h"

#include <QAction>

namespace {

using Context = TScreenshotContext;

TUIForm &Playing(Context &context)
{
    const QString video = context.MakeVideo(QStringLiteral("garden party.avi"),
                                            {"--type", "1", "--system", "pal", "--recording",
                                             "2004-07-14 10:32:05,00:00:00:00,150"});
    TUIForm &window = context.Window({video});
    Context::Settle(200);
    if (!window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked())
        window.ActionOf(QStringLiteral("taAfficherIncrustation"))->trigger();
    window.ActionOf(QStringLiteral("saPlayStop"))->trigger();
    Context::Settle(1500);
    return window;
}

const TRegisterViews kPlayerViews{
    {QStringLiteral("window-playing-inlay"), [](Context &context) { return Context::Picture(&Playing(context)); }},
    {QStringLiteral("window-editing-inlay"),
     [](Context &context) {
         TUIForm &window = Playing(context);
         window.ActionOf(QStringLiteral("saPlayStop"))->trigger();
         window.ActionOf(QStringLiteral("taEditerIncrust"))->trigger();
         Context::Settle(300);
         return Context::Picture(&window);
     }},
    {QStringLiteral("inlay-editor"),
     [](Context &context) {
         TUIForm &window = Playing(context);
         window.ActionOf(QStringLiteral("saPlayStop"))->trigger();
         window.ActionOf(QStringLiteral("taEditerIncrust"))->trigger();
         Context::Settle(300);
         return Context::Picture(&window.Player().Editor());
     }},
    {QStringLiteral("fullscreen"),
     [](Context &context) {
         TUIForm &window = Playing(context);
         window.ActionOf(QStringLiteral("taFullscreen"))->trigger();
         Context::Settle(500);
         return Context::Picture(&window.Player().Backdrop());
     }},
};

}  // namespace
