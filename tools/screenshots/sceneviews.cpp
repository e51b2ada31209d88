// The scene editor in the window, with the pictures and titles of a video's scenes,
// and its title editor.
#include "views.h"

#include "scenes/scenelist.h"
#include "scenes/scnfile.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/titleeditor.h"
#include "ui/window/mainwindow.h"
#include "ui/window/sceneediting.h"

#include <QAction>
#include <QListWidget>

namespace {

using Context = ScreenshotContext;

// A video of four recordings, with the scene file a batch run gives it and titles
// written for its scenes.
QString videoWithScenes(Context &context)
{
    // A name of its own: the videos of the other views have other recordings.
    const QString video = context.makeVideo(
        QStringLiteral("summer camp 2004.avi"),
        {"--type", "2", "--system", "pal", "--recording", "2004-07-14 10:32:05,00:00:00:00,40", "--recording",
         "2004-07-14 15:03:51,00:00:01:15,40", "--recording", "2004-07-15 09:12:44,00:00:03:05,40", "--recording",
         "2004-07-16 19:47:30,00:00:04:20,40"});
    const char *const titles[][2] = {{"Arrival at the campsite", "Tents and a thunderstorm"},
                                     {"The old harbour", "Boats, gulls and ice cream"},
                                     {"Cliff walk", ""},
                                     {"Fireworks on the beach", "Last evening"}};
    ScnWriter writer(video);
    for (int i = 0; i < 4; ++i) {
        Scene scene(i * 40, i * 40 + 40);
        scene.title = QString::fromUtf8(titles[i][0]);
        scene.subtitle = QString::fromUtf8(titles[i][1]);
        scene.thumbOffset = i == 1 ? 25 : 0;
        writer.writeScene(scene);
    }
    return video;
}

// The pictures as the player shows them, with the inlay.
void showInlay(MainWindow &window)
{
    Context::settle(200);
    if (!window.app().actions().action(ActionId::ShowInlay).checked())
        window.actionOf(ActionId::ShowInlay)->trigger();
}

MainWindow &editingScenes(Context &context)
{
    MainWindow &window = context.window({videoWithScenes(context)});
    showInlay(window);
    window.actionOf(ActionId::EditScenes)->trigger();
    Context::settle();
    return window;
}

const RegisterViews kSceneViews{
    {QStringLiteral("window-scene-editor"),
     [](Context &context) {
         MainWindow &window = editingScenes(context);
         window.sceneListPanel().list().setCurrentRow(1);
         return Context::picture(&window);
     }},
    {QStringLiteral("window-scene-editor-list-hidden"),
     [](Context &context) {
         MainWindow &window = context.window({videoWithScenes(context)});
         window.actionOf(ActionId::ShowList)->trigger();
         showInlay(window);
         window.actionOf(ActionId::EditScenes)->trigger();
         return Context::picture(&window);
     }},
    {QStringLiteral("title-editor"),
     [](Context &context) {
         MainWindow &window = editingScenes(context);
         window.sceneListPanel().list().setCurrentRow(2);
         window.actionOf(ActionId::EditTitles)->trigger();
         TitleEditor &editor = window.sceneEditing().titleEditor();
         editor.setTemplates({QStringLiteral("Scene %N: %D"), QStringLiteral("%F - Duration = %U")});
         return Context::picture(&editor);
     }},
};

}  // namespace
