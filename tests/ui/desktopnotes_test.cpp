// What the window says of its dealings with the desktop: the file a command wrote, with
// a link that opens its folder; why a document could not be opened; F3 and F4 offered
// only once a program is chosen for them.
#include "windowfixture.h"

#include "shell/privatedesktop.h"
#include "support/testsupport.h"
#include "support/urlcatcher.h"
#include "ui/status/statusnote.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

using uitest::waitUntil;
using uitest::WindowFixture;

TEST(DesktopNotes, AWrittenFileIsNamedWithALinkToItsFolder)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    const QString video = fixture.makeVideo(QStringLiteral("a.avi"));
    fixture.open({video});
    StatusNote &note = window.statusNote();
    EXPECT_FALSE(note.isVisibleTo(&window)) << "nothing to say yet";

    window.actionOf(ActionId::CreateSrt)->trigger();
    ASSERT_TRUE(window.app().engine().waitForIdle(60000));
    QApplication::processEvents();
    const QString folder = QFileInfo(video).absolutePath();
    EXPECT_TRUE(note.isVisibleTo(&window));
    EXPECT_FALSE(note.isFailure());
    EXPECT_EQ(note.folder(), folder);
    EXPECT_EQ(note.text(), QStringLiteral("Wrote a.srt in <a href=\"%1\">%2</a>")
                               .arg(QUrl::fromLocalFile(folder).toString().toHtmlEscaped(), folder.toHtmlEscaped()));

    // The link opens the folder with the desktop's file manager.
    const UrlCatcher catcher;
    Q_EMIT note.linkActivated(QUrl::fromLocalFile(folder).toString());
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
}

TEST(DesktopNotes, ADocumentNoProgramOpensSaysWhy)
{
    REQUIRE_TOOL("xdg-mime");
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    const PrivateDesktop desktop;
    const QString document = fixture.path(QStringLiteral("scenes.txt"));
    ASSERT_TRUE(testsupport::writeWholeFile(document, "Scene 1\n"));
    const UrlCatcher catcher;

    // As a finished office export asks.
    window.app().onOpenDocument(document);
    ASSERT_TRUE(waitUntil([&] { return window.statusNote().isVisibleTo(&window); }, 5000));
    EXPECT_TRUE(window.statusNote().isFailure());
    EXPECT_EQ(window.statusNote().toolTip(),
              QStringLiteral("scenes.txt could not be opened: no program of the desktop is set to open files of the "
                             "type text/plain. Choose one with \"Open with\" in the file manager."));
    EXPECT_TRUE(catcher.urls.isEmpty());
}

TEST(DesktopNotes, F3AndF4WaitForAProgram)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    fixture.open({fixture.makeVideo(QStringLiteral("a.avi"))});
    window.app().preferences.fileF3.clear();
    window.app().preferences.fileF4.clear();
    window.refreshActions();
    EXPECT_FALSE(window.actionOf(ActionId::OpenWithF3)->isEnabled());
    EXPECT_FALSE(window.actionOf(ActionId::OpenWithF4)->isEnabled());

    window.app().preferences.fileF3 = QStringLiteral("/usr/bin/player");
    window.refreshActions();
    EXPECT_TRUE(window.actionOf(ActionId::OpenWithF3)->isEnabled());
    EXPECT_FALSE(window.actionOf(ActionId::OpenWithF4)->isEnabled());
}
