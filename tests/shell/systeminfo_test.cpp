/*
 * Tests the system information for the about panel: the operating system line from os-release text
 * and a kernel string, the libavcodec version from a packed number, the tagged about text and the
 * list of linked libraries. The ffmpeg tests run the tool and compare its printed versions with
 * what the code reports, so they pass only when both report the same versions.
 */
#include "shell/systeminfo.h"

#include "support/testsupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/avutil.h>
}

TEST(SystemName, ReadsOsReleaseLikeTheShell)
{
    // Values follow shell quoting: inside double quotes a backslash escapes only a quote, $ and
    // itself, so \n stays as two characters, and adjacent pieces join, as 'it''s' gives its. A
    // non-empty PRETTY_NAME wins wherever it stands; otherwise NAME and VERSION are joined, Linux
    // stands in when neither is set, comment lines and VERSION_ID are ignored, and an empty kernel
    // drops the suffix.
    struct Case { const char *osRelease, *kernel, *expected; } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n",
         "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm) - kernel 6.1.0-18-amd64"},
        {"NAME=Fedora\nPRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\n", "6.5.6",
         "Fedora Linux 39 (Workstation Edition) - kernel 6.5.6"},
        {"PRETTY_NAME=Alpine\\ Linux\\ v3.19\n", "6.6.7", "Alpine Linux v3.19 - kernel 6.6.7"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\$HOME \\\\ \\n\"\n", "1", "Say \"hi\" $HOME \\ \\n - kernel 1"},
        {"PRETTY_NAME='it''s'\n", "1", "its - kernel 1"},
        {"# PRETTY_NAME=\"Commented\"\n\nNAME=\"Arch Linux\"\n", "6.7", "Arch Linux - kernel 6.7"},
        {"NAME=\"Ubuntu\"\nVERSION=\"22.04.3 LTS (Jammy Jellyfish)\"\nPRETTY_NAME=\"\"\n", "5.15",
         "Ubuntu 22.04.3 LTS (Jammy Jellyfish) - kernel 5.15"},
        {"NAME=Gentoo\r\nVERSION_ID=2.14\r\n", "6.6", "Gentoo - kernel 6.6"},
        {"VERSION=\"12\"\n", "6.6", "12 - kernel 6.6"},
        {"", "6.1.0", "Linux - kernel 6.1.0"},
        {"garbage without equals\n=value\n", "6.1.0", "Linux - kernel 6.1.0"},
        {"PRETTY_NAME=\"Unterminated\n", "6.1.0", "Unterminated - kernel 6.1.0"},
        {"PRETTY_NAME=\"Debian\"\n", "", "Debian"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(systemNameFromOsRelease(QString::fromUtf8(c.osRelease), QString::fromUtf8(c.kernel)),
                  QString::fromUtf8(c.expected))
            << c.osRelease;
}

// getWindowsName reads the running system, so only the shape is checked: a kernel suffix with some
// name before it.
TEST(SystemName, RunningSystemEndsWithItsKernel)
{
    const QString name = getWindowsName();
    EXPECT_TRUE(name.contains(QStringLiteral(" - kernel "))) << name.toStdString();
    EXPECT_FALSE(name.startsWith(QStringLiteral(" - kernel"))) << name.toStdString();
}

TEST(MediaLibrariesVersion, FormatsThePackedVersion)
{
    // The packed number is major << 16 | minor << 8 | micro: 59, 37 and 100 give 3876196, printed
    // as 59.37.100; an empty FFmpeg version drops the bracket.
    EXPECT_EQ(mediaLibrariesVersionText((59u << 16) | (37u << 8) | 100u, QStringLiteral("5.1.4")),
              QStringLiteral("libavcodec 59.37.100 (FFmpeg 5.1.4)"));
    EXPECT_EQ(mediaLibrariesVersionText((60u << 16) | (3u << 8) | 0u, QString()), QStringLiteral("libavcodec 60.3.0"));
}

// ffmpeg runs with the same libraries and prints their versions; ours must agree with it.
TEST(MediaLibrariesVersion, AgreesWithFfmpeg)
{
    REQUIRE_TOOL("ffmpeg");
    const testsupport::ProcessResult result = testsupport::run(QStringLiteral("ffmpeg"), {QStringLiteral("-version")});
    ASSERT_TRUE(result.started);
    const QString out = QString::fromUtf8(result.out);
    const QRegularExpressionMatch lib =
        QRegularExpression(QStringLiteral("libavcodec\\s+(\\d+)\\.\\s*(\\d+)\\.\\s*(\\d+)")).match(out);
    const QRegularExpressionMatch ffmpeg = QRegularExpression(QStringLiteral("ffmpeg version (\\S+)")).match(out);
    ASSERT_TRUE(lib.hasMatch() && ffmpeg.hasMatch()) << out.toStdString();

    EXPECT_EQ(getDirectXVersion(), QStringLiteral("libavcodec %1.%2.%3 (FFmpeg %4)")
                                       .arg(lib.captured(1), lib.captured(2), lib.captured(3), ffmpeg.captured(1)));
    // The version string of the libavutil linked into this test must equal the one ffmpeg prints.
    EXPECT_EQ(ffmpeg.captured(1), QString::fromUtf8(av_version_info()));
}

TEST(AboutSystemLine, FillsTheTaggedText)
{
    EXPECT_EQ(aboutSystemLine(QStringLiteral("Debian GNU/Linux 12 (bookworm) - kernel 6.1.0"),
                              QStringLiteral("libavcodec 59.37.100 (FFmpeg 5.1.4)")),
              QStringLiteral("<i>  My operating system is: </i><br><b>  Debian GNU/Linux 12 (bookworm) - kernel 6.1.0.</b>"
                             "<br><br><i>  I use: </i><br><b>  media libraries version libavcodec 59.37.100 "
                             "(FFmpeg 5.1.4).</b>"));
    // A % in a name is text, not a directive; non-ASCII survives.
    EXPECT_TRUE(aboutSystemLine(QStringLiteral("100% Linux é"), QStringLiteral("x"))
                    .contains(QStringLiteral("<b>  100% Linux é.</b>")));
}

// The about panel credits the libraries ffmpeg itself reports, at the versions it runs with.
TEST(LinkedLibraries, AgreeWithFfmpegAndStateTheirLicences)
{
    REQUIRE_TOOL("ffmpeg");
    const testsupport::ProcessResult result = testsupport::run(QStringLiteral("ffmpeg"), {QStringLiteral("-version")});
    ASSERT_TRUE(result.started);
    const QString out = QString::fromUtf8(result.out);
    const std::vector<LinkedLibrary> libraries = linkedLibraries();
    // Qt leads with the version it reports at run time; each of the other six must appear in
    // ffmpeg's output.
    ASSERT_EQ(libraries.size(), 7u);
    EXPECT_EQ(libraries.front().name, QStringLiteral("Qt"));
    EXPECT_EQ(libraries.front().version, QString::fromLatin1(qVersion()));
    for (const LinkedLibrary &library : libraries) {
        EXPECT_FALSE(library.licence.isEmpty()) << library.name.toStdString();
        EXPECT_TRUE(library.address.startsWith(QStringLiteral("https://"))) << library.name.toStdString();
        if (library.name == QStringLiteral("Qt"))
            continue;
        // ffmpeg prints "libavutil      57. 28.100 / 57. 28.100": built with / running with.
        const QRegularExpressionMatch match =
            QRegularExpression(library.name + QStringLiteral("\\s+[\\d. ]+/\\s*(\\d+)\\.\\s*(\\d+)\\.\\s*(\\d+)"))
                .match(out);
        ASSERT_TRUE(match.hasMatch()) << library.name.toStdString() << " not in: " << out.toStdString();
        // The pattern skips the built-with numbers up to the slash and captures the running ones,
        // so 57. 28.100 must be reported as 57.28.100.
        EXPECT_EQ(library.version, match.captured(1) + u'.' + match.captured(2) + u'.' + match.captured(3));
    }
}
