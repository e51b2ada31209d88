#include "support/testenvironment.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace testsupport {

namespace {

void Set(const char *name, const QString &value)
{
    setenv(name, QFile::encodeName(value).constData(), 1);
}

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

// Only the fonts of the folder, with the system's cache of them and its usual settings.
constexpr char kFontSettings[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir>%2/.cache/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
)";

}  // namespace

TestEnvironment::TestEnvironment() : dir_(QDir::tempPath() + QStringLiteral("/morvik-test-home-XXXXXX"))
{
    if (!dir_.isValid())
        stop(QStringLiteral("No temporary folder for the tests' home: ") + dir_.errorString());
    const QString home = Home();
    QDir().mkpath(home);
    Set("HOME", home);
    const struct {
        const char *variable;
        const char *folder;
    } places[] = {{"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"}, {"XDG_STATE_HOME", ".local/state"},
                  {"XDG_CACHE_HOME", ".cache"}, {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto &place : places) {
        const QString path = home + u'/' + QLatin1String(place.folder);
        QDir().mkpath(path);
        Set(place.variable, path);
    }
    // Qt wants the runtime folder to be the user's alone.
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The system's folders as Debian has them, and Qt's own theme, style, scale and fonts
    // rather than those a desktop session or the user chose.
    for (const char *name : {"XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
                             "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"})
        unsetenv(name);

    // The fonts the install script installs and no others, for Qt and for the programs the
    // tests run (LibreOffice), so that text is laid out alike on every machine.
    const QString fonts = QString::fromLatin1(kTestFonts);
    if (!QFileInfo(fonts).isDir())
        stop(QStringLiteral("The tests draw text in the fonts of %1, which is absent: install fonts-dejavu-core "
                            "(scripts/install-deps.sh does)")
                 .arg(fonts));
    const QString settings = home + QStringLiteral("/fonts.conf");
    if (!writeWholeFile(settings, QString::fromLatin1(kFontSettings).arg(fonts, home).toUtf8()))
        stop(QStringLiteral("Cannot write ") + settings);
    Set("FONTCONFIG_FILE", settings);

    setenv("TZ", kTestZone, 1);
    tzset();
    // C.UTF-8 is built into the C library: no locale package is needed.
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");

    // Nothing reaches the desktop: no display, a message bus address that leads nowhere (with
    // none, libdbus may find the desktop's bus through X11) and a sound server that is not there.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Set("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + home + QStringLiteral("/no-bus"));
    Set("PULSE_SERVER", QStringLiteral("unix:") + home + QStringLiteral("/no-sound-server"));
}

QString TestEnvironment::Home() const
{
    return dir_.filePath(QStringLiteral("home"));
}

}  // namespace testsupport
