// What the window says of its dealings with the desktop: the file a command wrote, with
// a link that opens its folder; why a document could not be opened; F3 and F4 offered
// only once a program is chosen for them.
#include "windowfixture.h"

#include "shell/privatedesktop.h"
#include "support/testsupport.h"
#include "support/urlcatcher.h"
#include "uitestsupport.h"
#include "ui/status/statusnote.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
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
    EXPECT_EQ(note.text(), QStringLiteral("Wrote a.srt in <a style=\"color:%1\" href=\"%2\">%3</a>")
                               .arg(note.palette().color(QPalette::Link).name(),
                                    QUrl::fromLocalFile(folder).toString().toHtmlEscaped(), folder.toHtmlEscaped()));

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

// A program chosen for F3 that starts and then fails at once (it cannot open the display,
// it refuses the file) is told as a launch failure is, with how it ended.
TEST(DesktopNotes, AProgramThatStopsAtOnceSaysWhy)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    fixture.open({fixture.makeVideo(QStringLiteral("a.avi"))});
    const QString program = fixture.path(QStringLiteral("player"));
    ASSERT_TRUE(testsupport::writeWholeFile(program, "#!/bin/sh\necho \"player: cannot open display\" >&2\nexit 2\n"));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    window.app().preferences.fileF3 = program;
    window.refreshActions();
    QString told;
    uitest::whenModal([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_TRUE(box);
        told = box->text();
        box->done(QMessageBox::Ok);
    });
    window.actionOf(ActionId::OpenWithF3)->trigger();
    ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }, 20000)) << "the window says nothing";
    EXPECT_EQ(told, QStringLiteral("The program %1 stopped at once (exit status 2: player: cannot open display).").arg(program));
}

// With a large desktop font the note does not run past the window's edge: it ends in
// "…", and its hint has it whole.
TEST(DesktopNotes, ANoteWiderThanItsPlaceIsShortenedAndWholeInItsHint)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    StatusNote &note = window.statusNote();
    const QString reason = QStringLiteral("No sound output was found: the videos play without sound. Is the sound "
                                          "server running, and is an output device connected and not muted?");
    note.showFailure(reason);
    const QFont normal = note.font();
    QFont large = normal;
    large.setPixelSize(40);
    note.setFont(large);
    QApplication::processEvents();
    ASSERT_GT(note.width(), 0);
    EXPECT_LE(note.fontMetrics().horizontalAdvance(note.shownText()), note.contentsRect().width());
    EXPECT_TRUE(note.shownText().endsWith(QStringLiteral("…"))) << note.shownText().toStdString();
    EXPECT_EQ(note.toolTip(), reason);

    // A written file's folder gives way from its middle; the file's name and the link stay.
    note.setFont(normal);
    const QString deep = fixture.path(QStringLiteral("a/rather/deep/folder/of/home/videos/from/the/summer/of/2004"));
    ASSERT_TRUE(QDir().mkpath(deep));
    note.showWritten(deep + QStringLiteral("/holiday.srt"));
    QApplication::processEvents();
    EXPECT_TRUE(note.shownText().startsWith(QStringLiteral("Wrote holiday.srt in "))) << note.shownText().toStdString();
    EXPECT_TRUE(note.shownText().contains(QStringLiteral("…")));
    EXPECT_TRUE(note.text().contains(QStringLiteral(" href=")));
    EXPECT_LE(note.fontMetrics().horizontalAdvance(note.shownText()), note.contentsRect().width());
}
