// The compact view (the list hidden, 310 px wide) gathers the menus into one "Menu": each
// of them opens from it in the real window.
#include "realwindow/realwindowfixture.h"

#include <QSet>

using namespace realwindow;

namespace {

// The program's windows on the screen, its open menus included.
QStringList windowsOf(const Display &display, qint64 pid)
{
    return display.tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--pid"), QString::number(pid)})
        .out.split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(RealWindowTest, InTheCompactViewEveryMenuOpensFromTheMenuButton)
{
    START_DISPLAY();
    auto program = start({video()});
    ASSERT_TRUE(program);
    const WindowPlace listed = waitForList(*program);
    const QString main = program->mainWindow();
    ASSERT_TRUE(display().type(main, {QStringLiteral("F6")}));
    std::optional<WindowPlace> compact;
    ASSERT_TRUE(checkUntil([&] {
        compact = display().place(main);
        return compact && compact->client.width() < listed.client.width();
    })) << "F6 did not hide the list";
    saveScreenshot(display().screenshot(compact->client), QStringLiteral("compact-view"));

    // "Menu" is the first title of the bar; each of its entries, taken by the keyboard,
    // opens a menu of its own.
    const QPoint menuTitle = compact->client.topLeft() + QPoint(20, 10);
    QSet<QByteArray> menusSeen;
    constexpr int kMenus = 8;  // Files, Display, Video, Rename, Convert, Inlay, Scenes, ?
    for (int entry = 0; entry < kMenus; ++entry) {
        const int before = static_cast<int>(windowsOf(display(), program->pid()).size());
        ASSERT_TRUE(display().click(menuTitle));
        QStringList clicked;
        ASSERT_TRUE(checkUntil([&] {
            clicked = windowsOf(display(), program->pid());
            return clicked.size() > before;
        })) << "the click opened no menu";
        QStringList keys;
        for (int down = 0; down <= entry; ++down)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Right");
        ASSERT_TRUE(display().tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                                          QStringLiteral("50")} + keys)
                        .exitCode == 0);
        QStringList open;
        ASSERT_TRUE(checkUntil([&] {
            open = windowsOf(display(), program->pid());
            return open.size() > before + 1;
        })) << "entry " << entry << " opened no menu";
        // The window the keys opened is the menu: its picture tells it from the others.
        for (const QString &window : clicked)
            open.removeAll(window);
        ASSERT_EQ(open.size(), 1);
        const std::optional<WindowPlace> menu = display().place(open.first());
        ASSERT_TRUE(menu);
        const QImage picture = display().screenshot(menu->client);
        saveScreenshot(picture, QStringLiteral("compact-menu-%1").arg(entry));
        QByteArray bytes(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        menusSeen.insert(bytes);
        ASSERT_TRUE(display().tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape"),
                                                               QStringLiteral("Escape")})
                        .exitCode == 0);
        ASSERT_TRUE(checkUntil([&] { return static_cast<int>(windowsOf(display(), program->pid()).size()) == before; }))
            << "Esc did not close the menus";
    }
    EXPECT_EQ(menusSeen.size(), kMenus) << "some entries opened the same menu";
    quit(*program);
}
