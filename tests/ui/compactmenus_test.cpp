// Every menu stays within reach whatever the window's width: in the compact view the
// menus go into one "Menu" menu rather than behind the menu bar's overflow button.
#include "windowfixture.h"

#include "ui/window/menusandtoolbars.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

using uitest::WindowFixture;

namespace {

const QStringList kAllMenus = {"Files", "Display", "Video", "Rename", "Convert", "Inlay", "Scenes", "?"};

// The titles of the menus a user can open: those shown in the bar, within its width, and
// those in a menu of the bar. Empty, with a failure, when the bar shows its overflow button.
QStringList reachableMenus(MainWindow &window)
{
    QApplication::processEvents();
    QMenuBar *bar = window.menuBar();
    const auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_FALSE(overflow && overflow->isVisible()) << "menus hide behind the overflow button";
    QStringList titles;
    for (QAction *action : bar->actions()) {
        if (!action->isVisible())
            continue;
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(action))) << action->text().toStdString();
        if (action->menu() && action->menu()->objectName() == u"collectedMenus") {
            for (QAction *inner : action->menu()->actions())
                if (inner->isVisible() && inner->menu())
                    titles << inner->text();
        } else {
            titles << action->text();
        }
    }
    return titles;
}

void trigger(MainWindow &window, ActionId action)
{
    window.actionOf(action)->trigger();
    QApplication::processEvents();
}

}  // namespace

TEST(CompactMenus, EveryMenuIsReachableInEveryView)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    fixture.open({fixture.makeVideo(QStringLiteral("a.avi"))});
    ASSERT_EQ(window.viewMode(), kViewList);
    EXPECT_EQ(reachableMenus(window), kAllMenus);
    EXPECT_TRUE(window.menuBar()->actions().first()->text() == u"Files") << "side by side where they fit";

    trigger(window, ActionId::ShowList);
    ASSERT_EQ(window.viewMode(), kViewCompact);
    ASSERT_EQ(window.width(), 310);
    EXPECT_EQ(reachableMenus(window), kAllMenus);

    trigger(window, ActionId::VideoOnly);
    ASSERT_EQ(window.viewMode(), kViewVideoOnly);
    EXPECT_EQ(reachableMenus(window), kAllMenus);

    trigger(window, ActionId::VideoOnly);
    ASSERT_EQ(window.viewMode(), kViewList);
    EXPECT_EQ(reachableMenus(window), kAllMenus);
    EXPECT_TRUE(window.menuBar()->actions().first()->text() == u"Files") << "side by side again";
}
