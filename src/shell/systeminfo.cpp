/*
 * Builds the about panel's system text from two sources. One is the os-release file, read from the
 * first of two places that opens and parsed into key/value pairs. The other is the version numbers
 * and licence texts that the FFmpeg libraries report while running. The system name and the
 * library version are formatted separately, then joined into one translated rich-text line.
 * linkedLibraries gives the same libraries' versions and licences for the credits.
 */
#include "shell/systeminfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QSysInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// os-release is a few hundred bytes; anything much larger is not one.
constexpr qint64 kMaxOsReleaseBytes = 64 * 1024;

// Tried in order; the first file that opens is used, even when it is empty.
const char *const kOsReleasePaths[] = {"/etc/os-release", "/usr/lib/os-release"};

// The pattern carries %s rather than %1 because aboutSystemLine fills it with asprintf, so a
// translation must keep exactly two %s.
const char *const kAboutSystemLine = QT_TRANSLATE_NOOP(
    "SystemInfo",
    "<i>  My operating system is: </i><br><b>  %s.</b><br><br><i>  I use: </i><br><b>  media libraries version %s.</b>");

// Shell-style value: "double quotes" with \" \\ \$ \` escapes, 'single quotes' taken
// literally, a backslash outside quotes escaping the next character.
QString unquoteValue(QStringView raw)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // An opening quote is dropped and remembered, and its matching closing quote is dropped
        // too; a quote of the other kind inside stays as text, so "it's" in double quotes gives
        // it's.
        if (quote.isNull() && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (!quote.isNull() && c == quote) {
            quote = QChar();
        } else if (c == u'\\' && quote != u'\'' && i + 1 < raw.size()
                   && (quote.isNull() || QStringView(u"\"\\$`").contains(raw[i + 1]))) {
            out += raw[++i];
        } else {
            out += c;
        }
    }
    return out;
}

QHash<QString, QString> parseOsRelease(const QString &text)
{
    QHash<QString, QString> values;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // Comment lines, lines without '=' and lines beginning with '=' (equals 0) are skipped; a
        // later duplicate key replaces the earlier one.
        if (line.startsWith(u'#') || equals <= 0)
            continue;
        values.insert(line.left(equals).trimmed().toString(), unquoteValue(line.mid(equals + 1).trimmed()));
    }
    return values;
}

// "59.37.100" from a library's packed version number.
QString packedVersionText(unsigned version)
{
    // Major sits above bit 16, minor and micro in the next two bytes: 59<<16 | 37<<8 | 100 gives
    // "59.37.100".
    return QStringLiteral("%1.%2.%3").arg(version >> 16).arg((version >> 8) & 0xFF).arg(version & 0xFF);
}

QString readOsRelease()
{
    for (const char *path : kOsReleasePaths) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.read(kMaxOsReleaseBytes));
    }
    return {};
}

}  // namespace

QString systemNameFromOsRelease(const QString &osRelease, const QString &kernelRelease)
{
    const QHash<QString, QString> values = parseOsRelease(osRelease);
    QString name = values.value(QStringLiteral("PRETTY_NAME")).trimmed();
    if (name.isEmpty())
        name = (values.value(QStringLiteral("NAME")).trimmed() + u' '
                + values.value(QStringLiteral("VERSION")).trimmed()).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Linux");
    const QString kernel = kernelRelease.trimmed();
    // An empty kernel text leaves the name alone, e.g. just "Linux".
    return kernel.isEmpty() ? name : QCoreApplication::translate("SystemInfo", "%1 - kernel %2").arg(name, kernel);
}

QString getWindowsName()
{
    return systemNameFromOsRelease(readOsRelease(), QSysInfo::kernelVersion());
}

QString mediaLibrariesVersionText(unsigned avcodecVersion, const QString &ffmpegVersion)
{
    const QString libavcodec = QStringLiteral("libavcodec ") + packedVersionText(avcodecVersion);
    return ffmpegVersion.isEmpty() ? libavcodec : libavcodec + QStringLiteral(" (FFmpeg ") + ffmpegVersion + u')';
}

QString getDirectXVersion()
{
    const char *ffmpegVersion = av_version_info();
    // A null version text is treated as empty, which leaves out the FFmpeg parenthesis.
    return mediaLibrariesVersionText(avcodec_version(), QString::fromUtf8(ffmpegVersion ? ffmpegVersion : ""));
}

QString aboutSystemLine(const QString &systemName, const QString &mediaVersion)
{
    const QByteArray pattern = QCoreApplication::translate("SystemInfo", kAboutSystemLine).toUtf8();
    // Both values go in as UTF-8 through %s. Only the pattern is parsed for directives, so a '%'
    // inside systemName or mediaVersion is copied as it is.
    return QString::asprintf(pattern.constData(), systemName.toUtf8().constData(), mediaVersion.toUtf8().constData());
}

std::vector<LinkedLibrary> linkedLibraries()
{
    // The FFmpeg versions and licences come from calls into the loaded libraries, and Qt's version
    // from qVersion(); Qt's licence and each address are fixed texts.
    const QString ffmpegLegal = QStringLiteral("https://ffmpeg.org/legal.html");
    // Qt states no licence at run time; Debian's Qt is the open-source edition.
    return {
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral("GNU LGPL version 3"),
         QStringLiteral("https://www.qt.io/licensing/open-source-lgpl-obligations")},
        {QStringLiteral("libavcodec"), packedVersionText(avcodec_version()), QString::fromUtf8(avcodec_license()),
         ffmpegLegal},
        {QStringLiteral("libavformat"), packedVersionText(avformat_version()), QString::fromUtf8(avformat_license()),
         ffmpegLegal},
        {QStringLiteral("libavfilter"), packedVersionText(avfilter_version()), QString::fromUtf8(avfilter_license()),
         ffmpegLegal},
        {QStringLiteral("libavutil"), packedVersionText(avutil_version()), QString::fromUtf8(avutil_license()),
         ffmpegLegal},
        {QStringLiteral("libswscale"), packedVersionText(swscale_version()), QString::fromUtf8(swscale_license()),
         ffmpegLegal},
        {QStringLiteral("libswresample"), packedVersionText(swresample_version()),
         QString::fromUtf8(swresample_license()), ffmpegLegal},
    };
}
