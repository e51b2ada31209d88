#include "support/testenvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace testsupport {

namespace {

void Set(const char *name, const QString &value)
{
    setenv(name, QFile::encodeName(value).constData(), 1);
}

}  // namespace

TestEnvironment::TestEnvironment()
{
    if (!dir_.isValid()) {
        std::fprintf(stderr, "No temporary folder for the tests' home: %s\n", qPrintable(dir_.errorString()));
        std::exit(1);
    }
    const QString home = Home();
    const struct {
        const char *variable;
        const char *folder;
    } places[] = {{"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"}, {"XDG_STATE_HOME", ".local/state"},
                  {"XDG_CACHE_HOME", ".cache"}, {"XDG_RUNTIME_DIR", "runtime"}};
    QDir().mkpath(home);
    Set("HOME", home);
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
    const QString fonts = home + QStringLiteral("/fonts.conf");
    QFile config(fonts);
    if (!config.open(QIODevice::WriteOnly)
        || config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                       "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>/var/cache/fontconfig</cachedir>\n"
                                       "  <cachedir>%2/.cache/fontconfig</cachedir>\n"
                                       "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                            .arg(QLatin1String(kTestFonts), home)
                            .toUtf8())
               < 0) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(fonts));
        std::exit(1);
    }
    config.close();
    Set("FONTCONFIG_FILE", fonts);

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
