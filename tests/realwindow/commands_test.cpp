// Commands in the real window: the progress a conversion shows and Esc stopping it, and
// quitting while one runs.
#include "realwindow/realwindowfixture.h"

#include <QDir>
#include <QFileInfo>

using namespace realwindow;

namespace {

// The message boxes of the program bear its name alone.
const QString kMessageTitle = QStringLiteral("^Morvik$");

// Long enough for a conversion to NTSC, which encodes every frame again, to be seen
// running on a quiet machine for a few seconds.
const QString kLongRecording = QStringLiteral("2004-07-14 10:00:00,00:00:00:00,3000");

QImage clientPicture(Display &display, const QString &window)
{
    const std::optional<WindowPlace> place = display.place(window);
    return place ? display.screenshot(place->client) : QImage();
}

// The files of the folder besides those given.
QStringList othersIn(const QString &folder, const QStringList &known)
{
    QStringList others = QDir(folder).entryList({QStringLiteral("*.avi")}, QDir::Files);
    for (const QString &name : known)
        others.removeAll(name);
    return others;
}

}  // namespace

class CommandWindowTest : public RealWindowTest {
protected:
    // Starts the program on a long video and its conversion to NTSC with Ctrl+N; the
    // window's picture once it shows the conversion running (the test failed when none).
    QImage startConversion()
    {
        source_ = makeVideo(home().path(), QStringLiteral("long.avi"), {kLongRecording});
        EXPECT_FALSE(source_.isEmpty());
        program_ = start({source_});
        if (!program_)
            return {};
        waitForList(*program_);
        main_ = program_->mainWindow();
        const QImage idle = clientPicture(display(), main_);
        EXPECT_FALSE(idle.isNull());
        EXPECT_TRUE(display().type(main_, {QStringLiteral("ctrl+n")}));
        QImage running;
        EXPECT_TRUE(checkUntil([&] {
            running = clientPicture(display(), main_);
            return !running.isNull() && running != idle;
        })) << "nothing showed that the conversion runs";
        return running;
    }

    QString source_;
    std::unique_ptr<Program> program_;
    QString main_;
};

TEST_F(CommandWindowTest, AConversionShowsItsProgressAndEscStopsIt)
{
    START_DISPLAY();
    const QImage running = startConversion();
    ASSERT_FALSE(running.isNull());
    Program *program = program_.get();
    const QString main = main_;
    const QString source = source_;
    // The gauge moves: the window's picture changes, and changes again.
    saveScreenshot(running, QStringLiteral("command-running"));
    EXPECT_TRUE(checkUntil([&] {
        const QImage later = clientPicture(display(), main);
        return !later.isNull() && later != running;
    })) << "the progress did not move";

    ASSERT_TRUE(display().type(main, {QStringLiteral("Escape")}));
    // The abort is told in a message that is wholly on the screen.
    const QString told = display().waitForWindow(kMessageTitle, program->pid());
    ASSERT_FALSE(told.isEmpty()) << "Esc did not stop the conversion with a message";
    expectOnScreen(told, "the message of the abort");
    saveScreenshot(display().screenshot(), QStringLiteral("command-aborted"));
    ASSERT_TRUE(display().type(told, {QStringLiteral("Return")}));
    EXPECT_TRUE(checkUntil([&] { return display().windows(kMessageTitle).isEmpty(); }));
    quit(*program);
    // What the stopped run wrote is there, shorter than its source.
    const QString output = home().path() + QStringLiteral("/long_ntsc.avi");
    ASSERT_TRUE(QFileInfo::exists(output));
    // A whole conversion is as large as its source: 6/5 as many frames, 5/6 the size each.
    EXPECT_LT(QFileInfo(output).size(), QFileInfo(source).size() * 9 / 10);
}

// Quitting while a conversion runs stops it and closes without a question or a message;
// what it wrote goes with it.
TEST_F(CommandWindowTest, QuittingDuringAConversionClosesWithoutABoxAndLeavesNoPartialFile)
{
    START_DISPLAY();
    ASSERT_FALSE(startConversion().isNull());
    quit(*program_);
    EXPECT_TRUE(display().windows(kMessageTitle).isEmpty());
    EXPECT_EQ(othersIn(home().path(), {QStringLiteral("long.avi")}), QStringList())
        << "the partial output was left behind";
}
