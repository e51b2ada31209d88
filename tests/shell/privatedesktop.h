// A desktop of the test's own for what xdg-mime and xdg-open answer.
#pragma once

#include "scopedenv.h"
#include "shell/desktopentry.h"
#include "shell/mimeassociations.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// A private desktop: the user's data and configuration folders and one system data
// folder, with no desktop session named, so that xdg-mime answers from these files
// alone as it does on a plain X session.
class PrivateDesktop {
public:
    PrivateDesktop()
        : dataHome_("XDG_DATA_HOME", path("data").toUtf8()), configHome_("XDG_CONFIG_HOME", path("config").toUtf8()),
          dataDirs_("XDG_DATA_DIRS", path("system").toUtf8()), configDirs_("XDG_CONFIG_DIRS", path("etc").toUtf8()),
          desktop_("XDG_CURRENT_DESKTOP"), session_("DESKTOP_SESSION"), kde_("KDE_FULL_SESSION"),
          gnome_("GNOME_DESKTOP_SESSION_ID"), menuPrefix_("XDG_MENU_PREFIX")
    {
    }

    QString path(const char *relative) const { return dir_.filePath(QString::fromLatin1(relative)); }

    // A program installed for these types, as a package installs it (id "player.desktop"...),
    // its Exec= unquoted as xdg-mime reads it when it checks a default.
    void installProgram(const char *id, const QStringList &types, const QByteArray &exec = "/bin/true %F") const
    {
        ASSERT_TRUE(QDir().mkpath(path("system/applications")));
        const QByteArray entry = "[Desktop Entry]\nType=Application\nName=" + QByteArray(id) +
                                 "\nExec=" + exec + "\nMimeType=" + types.join(u';').toUtf8() + ";\n";
        ASSERT_TRUE(testsupport::writeWholeFile(path("system/applications/") + QString::fromLatin1(id), entry));
    }
    void installPlayer() const { installProgram("player.desktop", {kAviMimeType}); }

    std::string defaultForAvi() const
    {
        const testsupport::ProcessResult result = testsupport::run(
            QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kAviMimeType});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return result.out.trimmed().toStdString();
    }

    QByteArray mimeapps() const { return testsupport::readWholeFile(path("config/mimeapps.list")); }
    void setMimeapps(const QByteArray &text) const
    {
        ASSERT_TRUE(QDir().mkpath(path("config")));
        ASSERT_TRUE(testsupport::writeWholeFile(path("config/mimeapps.list"), text));
    }

private:
    QTemporaryDir dir_;
    ScopedEnv dataHome_, configHome_, dataDirs_, configDirs_, desktop_, session_, kde_, gnome_, menuPrefix_;
};
