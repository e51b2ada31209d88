#include "shell/shellopen.h"

#include "privatedesktop.h"
#include "scopedenv.h"
#include "support/eventwaits.h"
#include "support/testsupport.h"
#include "support/urlcatcher.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The file manager's D-Bus interface, recording what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList uris;
    QString startupId;

public Q_SLOTS:
    // Named as the D-Bus method it answers.
    void ShowItems(const QStringList &items, const QString &id)
    {
        uris = items;
        startupId = id;
    }
};

// A private message bus for one test, so the user's desktop is never reached.
class PrivateBus {
public:
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
    ~PrivateBus()
    {
        for (const QString &name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QString address() const { return address_; }
    QDBusConnection connectPins(const QString &name)
    {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace

TEST(ShowInFileManager, AsksFileManager1ToShowTheFile)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection service = bus.connectPins(QStringLiteral("file-manager"));
    QDBusConnection client = bus.connectPins(QStringLiteral("morvik"));
    ASSERT_TRUE(service.isConnected() && client.isConnected());

    // The file manager answers on a thread of its own while this one waits for the reply.
    QThread serviceThread;
    FakeFileManager fileManager;
    fileManager.moveToThread(&serviceThread);
    serviceThread.start();
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    EXPECT_TRUE(showInFileManager(client, QStringLiteral("/videos/holiday 2004/été.avi")));
    service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    QThread *testThread = QThread::currentThread();
    QMetaObject::invokeMethod(&fileManager, [&] { fileManager.moveToThread(testThread); },
                              Qt::BlockingQueuedConnection);
    serviceThread.quit();
    serviceThread.wait();
    EXPECT_EQ(fileManager.uris, QStringList{QStringLiteral("file:///videos/holiday%202004/%C3%A9t%C3%A9.avi")});
    EXPECT_EQ(fileManager.startupId, QString());
}

TEST(ShowInFileManager, NoFileManagerOnTheBus)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    EXPECT_FALSE(showInFileManager(bus.connectPins(QStringLiteral("alone")), QStringLiteral("/videos/a.avi")));
    EXPECT_FALSE(showInFileManager(QDBusConnection(QStringLiteral("never-connected")), QStringLiteral("/videos/a.avi")));
}

// Without a session bus the file's folder goes to the desktop's default handler, also
// when a worker thread asks. A bus address that leads nowhere is used rather than none:
// with none, libdbus may find the desktop's bus through X11.
TEST(ShowInExplorer, WithoutABusOpensTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS",
                            QByteArray("unix:path=") + dir.filePath(QStringLiteral("no-bus")).toUtf8());
    const UrlCatcher catcher({QStringLiteral("file")});

    showInExplorer(dir.filePath(QStringLiteral("clip.avi")));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl::fromLocalFile(dir.path()));

    QThread *worker = QThread::create([&dir] { showInExplorer(dir.filePath(QStringLiteral("sub/clip.avi"))); });
    worker->start();
    EXPECT_TRUE(testsupport::serveEventsUntil([&] { return catcher.urls.size() == 2; }));
    worker->wait();
    delete worker;
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.last(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("sub"))));
}

TEST(OpenDocument, PathsBecomeFileUrlsAndAddressesStay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString colonName = dir.filePath(QStringLiteral("clip:1.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(colonName, "RIFF"));
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const UrlCatcher catcher({QStringLiteral("file"), QStringLiteral("https"), QStringLiteral("mailto"),
                              QStringLiteral("clip")});
    openDocument(QStringLiteral("clip:1.avi"));
    openDocument(QStringLiteral("/videos/holiday 2004.avi"));
    openDocument(QStringLiteral("playlist.txt"));
    openDocument(QStringLiteral("https://example.org/morvik?page=1"));
    openDocument(QStringLiteral("mailto:someone@example.org"));
    openDocument(QString());
    QDir::setCurrent(savedCurrent);
    const QList<QUrl> expected{QUrl::fromLocalFile(colonName),
                               QUrl::fromLocalFile(QStringLiteral("/videos/holiday 2004.avi")),
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("playlist.txt"))),
                               QUrl(QStringLiteral("https://example.org/morvik?page=1")),
                               QUrl(QStringLiteral("mailto:someone@example.org"))};
    EXPECT_EQ(catcher.urls, expected);
}

TEST(StartProgram, ArgumentsAreNeverReadByAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString odd = dir.filePath(QStringLiteral("a; touch b"));
    ASSERT_EQ(startProgram(QStringLiteral("touch"), {odd}), std::nullopt);
    EXPECT_TRUE(testsupport::serveEventsUntilFileChanges(odd, [&] { return QFileInfo::exists(odd); }));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("b"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("b"))));
}

// A program that starts and then ends at once with a failure (F3, F4, F2) is told: how it
// ended and the first line it wrote on its error output.
TEST(StartProgram, SaysHowAProgramThatStartedStoppedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *script;
        const char *how;
    } cases[] = {
        {"#!/bin/sh\necho >&2\necho 'player: cannot open display :9' >&2\necho second >&2\nexit 3\n",
         "exit status 3: player: cannot open display :9"},
        {"#!/bin/sh\nexit 1\n", "exit status 1"},
        {"#!/bin/sh\nkill -TERM $$\n", "killed by the signal 15 (Terminated)"},
    };
    int index = 0;
    for (const auto &c : cases) {
        const QString program = dir.filePath(QStringLiteral("program%1").arg(++index));
        ASSERT_TRUE(testsupport::writeWholeFile(program, c.script));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QStringList failures;
        ASSERT_EQ(startProgram(program, {QStringLiteral("clip.avi")}, [&](const QString &reason) { failures << reason; }),
                  std::nullopt)
            << "it started";
        ASSERT_TRUE(testsupport::serveEventsUntil([&] { return !failures.isEmpty(); })) << c.script;
        EXPECT_EQ(failures, QStringList{QStringLiteral("The program %1 stopped at once (%2).").arg(program, QString::fromUtf8(c.how))});
    }
}

// The reason reaches the user (F3, F4, F2): what is wrong with the program chosen.
TEST(StartProgram, SaysWhyAProgramDidNotStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notExecutable = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(testsupport::writeWholeFile(notExecutable, "text"));
    const struct {
        QString program;
        QString reason;
    } cases[] = {
        {QString(), QStringLiteral("No program is chosen.")},
        {dir.filePath(QStringLiteral("no-such-program")),
         QStringLiteral("The program %1 does not exist.").arg(dir.filePath(QStringLiteral("no-such-program")))},
        {QStringLiteral("no-such-program-in-path"), QStringLiteral("The program no-such-program-in-path does not exist.")},
        {notExecutable, QStringLiteral("%1 is not a program that can be started (it is not executable).").arg(notExecutable)},
        {dir.path(), QStringLiteral("%1 is not a program that can be started (it is not executable).").arg(dir.path())},
    };
    for (const auto &c : cases)
        EXPECT_EQ(startProgram(c.program, {}).value_or(QStringLiteral("started")), c.reason) << qPrintable(c.program);
}

// A finished export goes to the desktop's program for its type; where there is none, the
// user hears why and nothing is handed over.
TEST(OpenDocument, SaysWhyNoProgramOpensAFile)
{
    REQUIRE_TOOL("xdg-mime");
    PrivateDesktop desktop;
    const QString document = desktop.path("scenes.txt");
    ASSERT_TRUE(testsupport::writeWholeFile(document, "Scene 1\n"));
    const UrlCatcher catcher({QStringLiteral("file")});
    QStringList failures;
    const OpenFailure collect = [&failures](const QString &reason) { failures << reason; };

    openDocument(document, collect);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first(), QStringLiteral("scenes.txt could not be opened: no program of the desktop is set to "
                                               "open files of the type text/plain. Choose one with \"Open with\" in "
                                               "the file manager."));
    EXPECT_TRUE(catcher.urls.isEmpty());

    // The desktop's program gets the file: this one copies it. xdg-open looks for it only
    // where a display runs; it is never opened.
    const ScopedEnv display("DISPLAY", ":0");
    const QString copy = desktop.path("opened.txt");
    desktop.installProgram("editor.desktop", {QStringLiteral("text/plain")}, "/bin/cp %f " + copy.toUtf8());
    openDocument(document, collect);
    EXPECT_TRUE(testsupport::serveEventsUntilFileChanges(copy, [&] { return QFileInfo(copy).size() > 0; }));
    EXPECT_EQ(testsupport::readWholeFile(copy), QByteArray("Scene 1\n"));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(catcher.urls.isEmpty()) << "xdg-open itself is started, to hear how the program ends";
}

// The desktop's program that starts and then fails at once is told with its reason.
TEST(OpenDocument, SaysWhyTheDesktopsProgramStoppedAtOnce)
{
    REQUIRE_TOOL("xdg-mime");
    REQUIRE_TOOL("xdg-open");
    PrivateDesktop desktop;
    const ScopedEnv display("DISPLAY", ":0");
    const QString document = desktop.path("scenes.txt");
    ASSERT_TRUE(testsupport::writeWholeFile(document, "Scene 1\n"));
    const QString failing = desktop.path("viewer");
    ASSERT_TRUE(testsupport::writeWholeFile(failing, "#!/bin/sh\necho \"viewer: cannot open display\" >&2\nexit 5\n"));
    ASSERT_TRUE(QFile::setPermissions(failing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    desktop.installProgram("viewer.desktop", {QStringLiteral("text/plain")}, failing.toUtf8() + " %f");
    QStringList failures;
    openDocument(document, [&failures](const QString &reason) { failures << reason; });
    ASSERT_TRUE(testsupport::serveEventsUntil([&] { return !failures.isEmpty(); })) << "the failure is told";
    // xdg-open ends with a status of its own once its program failed; the program's own
    // words are what the user reads.
    const QString told = failures.first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("scenes.txt could not be opened: the desktop's program for it stopped at "
                                               "once (exit status ")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(": viewer: cannot open display)."))) << told.toStdString();
}

// F5 plays with the desktop's player, never with this program's own entries.
TEST(DefaultProgramProblem, TheDefaultPlayerIsNeverThisProgram)
{
    REQUIRE_TOOL("xdg-mime");
    PrivateDesktop desktop;
    const QString video = desktop.path("clip.avi");
    // Enough of a RIFF header for the desktop to read an AVI file.
    ASSERT_TRUE(testsupport::writeWholeFile(video, QByteArray("RIFF\x04\0\0\0AVI ", 12)));
    const QString morvik = QStringLiteral("Morvik");
    const QString ownDefault = QStringLiteral("clip.avi was not opened: Morvik is itself the default program for "
                                              "files of the type video/x-msvideo. Choose another player with \"Open "
                                              "with\" in the file manager.");

    // The installed program's entry, alone for AVI files, is the desktop's default.
    desktop.installProgram("morvik.desktop", {kAviMimeType});
    EXPECT_EQ(defaultProgramProblem(video, morvik), ownDefault);
    // So is the "send to" shortcut when the user chose it as the default.
    desktop.setMimeapps("[Default Applications]\nvideo/x-msvideo=morvik-sendto.desktop;\n");
    ASSERT_TRUE(createSendToShortcut(morvik));
    EXPECT_EQ(defaultProgramProblem(video, morvik), ownDefault);
    // Another player set as the default takes it.
    desktop.installPlayer();
    desktop.setMimeapps("[Default Applications]\nvideo/x-msvideo=player.desktop;\n");
    EXPECT_EQ(defaultProgramProblem(video, morvik), std::nullopt);
    // Without a program's name, any default will do (the office exports).
    desktop.setMimeapps("");
    ASSERT_TRUE(QFile::remove(desktop.path("system/applications/player.desktop")));
    EXPECT_EQ(defaultProgramProblem(video, QString()), std::nullopt);
}

#include "shellopen_test.moc"
