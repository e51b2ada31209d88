// The scene editor in the window, with the pictures and titles of a video's scenes,
// and its title editor.
#include "views.h"

#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/titleeditor.h"
#include "ui/window/mainwindow.h"

#include <QAction>
#include <QListWidget>

namespace {

using Context = TScreenshotContext;

// A video of four recordings, with the scene file a batch run gives it and titles
// written for its scenes.
QString VideoWithScenes(Context &context)
{
    // A name of its own: the videos of the other views have other recordings.
    const QString video = context.MakeVideo(
        QStringLiteral("summer camp 2004.avi"),
        {"--type", "2", "--system", "pal", "--recording", "2004-07-14 10:32:05,00:00:00:00,40", "--recording",
         "2004-07-14 15:03:51,00:00:01:15,40", "--recording", "2004-07-15 09:12:44,00:00:03:05,40", "--recording",
         "2004-07-16 19:47:30,00:00:04:20,40"});
    const char *const titles[][2] = {{"Arrival at the campsite", "Tents and a thunderstorm"},
                                     {"The old harbour", "Boats, gulls and ice cream"},
                                     {"Cliff walk", ""},
                                     {"Fireworks on the beach", "Last evening"}};
    TwriteScene writer(video);
    for (int i = 0; i < 4; ++i) {
        TSceneClass scene(i * 40, i * 40 + 40);
        scene.Title = QString::fromUtf8(titles[i][0]);
        scene.Subtitle = QString::fromUtf8(titles[i][1]);
        scene.ThumbOffset = i == 1 ? 25 : 0;
        writer.WriteScene(scene);
    }
    return video;
}

// The pictures as the player shows them, with the inlay.
void ShowInlay(TUIForm &window)
{
    Context::Settle(200);
    if (!window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked())
        window.ActionOf(QStringLiteral("taAfficherIncrustation"))->trigger();
}

TUIForm &EditingScenes(Context &context)
{
    TUIForm &window = context.Window({VideoWithScenes(context)});
    ShowInlay(window);
    window.ActionOf(QStringLiteral("taEditerScenes"))->trigger();
    Context::Settle();
    return window;
}

const TRegisterViews kSceneViews{
    {QStringLiteral("window-scene-editor"),
     [](Context &context) {
         TUIForm &window = EditingScenes(context);
         window.SceneListPanel().List().setCurrentRow(1);
         return Context::Picture(&window);
     }},
    {QStringLiteral("window-scene-editor-list-hidden"),
     [](Context &context) {
         TUIForm &window = context.Window({VideoWithScenes(context)});
         window.ActionOf(QStringLiteral("taBasculerListe"))->trigger();
         ShowInlay(window);
         window.ActionOf(QStringLiteral("taEditerScenes"))->trigger();
         return Context::Picture(&window);
     }},
    {QStringLiteral("title-editor"),
     [](Context &context) {
         TUIForm &window = EditingScenes(context);
         window.SceneListPanel().List().setCurrentRow(2);
         window.ActionOf(QStringLiteral("taEditerTitres"))->trigger();
         window.TitleEditor().SetTemplates({QStringLiteral("Scene %N: %D"), QStringLiteral("%F - Duration = %U")});
         return Context::Picture(&window.TitleEditor());
     }},
};

}  // namespace
