// The system line of the about panel: which operating system and which media
// libraries the program runs on. Any thread.
#pragma once

#include <QString>

#include <vector>

// The system's name from the text of os-release: PRETTY_NAME, else NAME and VERSION,
// else "Linux"; followed by " - kernel " and the kernel release when there is one.
QString systemNameFromOsRelease(const QString &osRelease, const QString &kernelRelease);

// The running system's name and kernel, from /etc/os-release (or /usr/lib/os-release).
QString getWindowsName();

// "libavcodec 59.37.100 (FFmpeg 5.1.4)" from avcodec_version()'s packed number and
// av_version_info()'s text; without the parenthesis when that text is empty.
QString mediaLibrariesVersionText(unsigned avcodecVersion, const QString &ffmpegVersion);

// The version line of the media libraries the program is running with.
QString getDirectXVersion();

// The about panel's system line in the tag language of the rich text label.
QString aboutSystemLine(const QString &systemName, const QString &mediaVersion);

// A library the program runs with, as the about panel credits it.
struct LinkedLibrary {
    QString name;     // "Qt", "libavcodec" ...
    QString version;  // of the library loaded at run time
    QString licence;  // as the library states it, or as its makers publish it
    QString address;  // where its licence and sources are found
};

// Qt and the FFmpeg libraries the program is linked with, versions and licences
// as the running libraries report them.
std::vector<LinkedLibrary> linkedLibraries();
