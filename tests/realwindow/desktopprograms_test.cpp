// A program the user chose for F3 that fails as it starts is told in a box of the window,
// on the screen, in front of the window, and the window goes on.
#include "realwindow/realwindowfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace realwindow;

namespace {

const QString kMessageTitle = QStringLiteral("^Morvik$");

// Sets one key of the saved preferences, as the settings panel would have.
bool setPreference(const QString &file, const QString &key, const QString &value)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = ini.readAll();
    ini.close();
    // The program writes it in UTF-16 with a byte order mark: kept so.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    QString text = decode(bytes);
    const QRegularExpression line(QStringLiteral("^%1=.*$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    if (!text.contains(line))
        return false;
    text.replace(line, key + u'=' + value);
    QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(encode(text)) > 0;
}

}  // namespace

TEST_F(RealWindowTest, AProgramOfF3ThatFailsAtOnceIsToldInTheWindow)
{
    START_DISPLAY();
    const QString file = video();
    {
        // A first session saves the preferences, as a user's does.
        auto program = start({file});
        ASSERT_TRUE(program);
        waitForList(*program);
        quit(*program);
    }
    const QString player = home().path() + QStringLiteral("/player");
    QFile script(player);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"player: cannot open display\" >&2\nexit 2\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(setPreference(home().configFile(), QStringLiteral("Fichier F3"), player))
        << "no key for the F3 program in " << qPrintable(home().configFile());

    auto program = start({file});
    ASSERT_TRUE(program);
    waitForList(*program);
    ASSERT_TRUE(display().type(program->mainWindow(), {QStringLiteral("F3")}));
    const QString box = display().waitForWindow(kMessageTitle, program->pid());
    ASSERT_FALSE(box.isEmpty()) << "the window did not say that the program failed: " << qPrintable(program->errors());
    expectOnScreen(box, "the box that tells the failure");
    saveScreenshot(display().screenshot(), QStringLiteral("program-failed"));
    ASSERT_TRUE(display().type(box, {QStringLiteral("Return")}));
    EXPECT_TRUE(checkUntil([&] { return display().windows(kMessageTitle).isEmpty(); })) << "Return did not close the box";
    EXPECT_TRUE(program->running());
    quit(*program);
}
