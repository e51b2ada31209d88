/*
 * Writes the plain-text scene list: the constructor writes the fixed comment header, WriteScene
 * appends one comma-separated line per scene, and Close adds the footer once before the base class
 * commits the file.
 */
#include "scenes/writescntext.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/paths.h"
#include "base/product.h"
#include "base/textformat.h"

namespace {

const QString kRule = QStringLiteral("//--------------------------------------------------");
const QString kComment = QStringLiteral("//");

}  // namespace

QString ScnTextFilePath(const QString &videoPath)
{
    return ChangeFileExt(videoPath, QStringLiteral("_scn.txt"));
}

TWriteScn_text::TWriteScn_text(const QString &videoPath) : TwriteFile(ScnTextFilePath(videoPath))
{
    WriteLine(kRule);
    WriteLine(QStringLiteral("// List of scenes of the video file:"));
    WriteLine(kComment);
    WriteLine(QStringLiteral("// ***   ") + videoPath.toLower() + QStringLiteral("   ***"));
    WriteLine(kComment);
    WriteLine(FormatText(QStringLiteral("// exported by %s version %s %s"),
                         {kProductName, kProductVersion, kProductLanguage}));
    WriteLine(QStringLiteral("// with format:"));
    WriteLine(QStringLiteral("// scene number, start, end, duration, datecode, timecode, caption"));
    WriteLine(kComment);
    WriteLine(kRule);
    WriteLine(QString());
}

TWriteScn_text::~TWriteScn_text()
{
    // Called here because the base destructor's Close would no longer reach this override, and the
    // footer would be lost.
    Close();
}

std::optional<QString> TWriteScn_text::Close()
{
    // The flag keeps the footer to one copy when Close runs again from the destructor.
    if (!footerWritten_)
        WriteFooter();
    return TwriteFile::Close();
}

void TWriteScn_text::WriteFooter()
{
    footerWritten_ = true;
    WriteLine(QString());
    WriteLine(kRule);
    WriteLine(QStringLiteral("// Terminated at ") + FormatDateTime(QStringLiteral("dddddd 'at' hh:mm:ss"), Now()));
    WriteLine(QStringLiteral("// Visit my web site ") + kProductHomePage);
    WriteLine(kComment);
}

void TWriteScn_text::WriteScene(const TSceneClass &scene)
{
    // Numbered from 1 in the order of the calls.
    ++counter_;
    const QString separator = QStringLiteral(", ");
    // Fields follow the header's order, each scene's texts used as they are, with title and
    // subtitle as the last two fields.
    WriteLine(QStringLiteral("  ") + QString::number(counter_) + separator + scene.StartText + separator +
              scene.EndText + separator + scene.DurationText + separator + scene.DatecodeText + separator +
              scene.TimecodeText + separator + scene.Title + separator + scene.Subtitle);
}
