/*
 * Writes the plain-text scene export: the constructor writes the comment header naming the video
 * and the product, writeScene adds one comma-separated line per call, and close writes the footer
 * before SceneFileWriter::close puts the file in place. The destructor calls close, so a writer
 * dropped without closing still gets its footer.
 */
#include "scenes/scenetextwriter.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/paths.h"
#include "base/product.h"
#include "base/textformat.h"

namespace {

const QString kRule = QStringLiteral("//--------------------------------------------------");
const QString kComment = QStringLiteral("//");

}  // namespace

QString scnTextFilePath(const QString &videoPath)
{
    return changeFileExt(videoPath, QStringLiteral("_scn.txt"));
}

SceneTextWriter::SceneTextWriter(const QString &videoPath) : SceneFileWriter(scnTextFilePath(videoPath))
{
    writeLine(kRule);
    writeLine(QStringLiteral("// List of scenes of the video file:"));
    writeLine(kComment);
    writeLine(QStringLiteral("// ***   ") + videoPath + QStringLiteral("   ***"));
    writeLine(kComment);
    writeLine(formatText(QStringLiteral("// exported by %s version %s %s"),
                         {kProductName, kProductVersion, kProductLanguage}));
    writeLine(QStringLiteral("// with format:"));
    writeLine(QStringLiteral("// scene number, start, end, duration, datecode, timecode, caption"));
    writeLine(kComment);
    writeLine(kRule);
    writeLine(QString());
}

SceneTextWriter::~SceneTextWriter()
{
    close();
}

std::optional<QString> SceneTextWriter::close()
{
    // footerWritten_ keeps the footer to one copy when close is called and the destructor then
    // calls it again.
    if (!footerWritten_)
        writeFooter();
    return SceneFileWriter::close();
}

void SceneTextWriter::writeFooter()
{
    footerWritten_ = true;
    writeLine(QString());
    writeLine(kRule);
    writeLine(QStringLiteral("// Terminated at ") + formatDateTime(QStringLiteral("dddddd 'at' hh:mm:ss"), currentDateTime()));
    writeLine(QStringLiteral("// Visit my web site ") + kProductHomePage);
    writeLine(kComment);
}

void SceneTextWriter::writeScene(const Scene &scene)
{
    // Incremented before writing, so the first line is numbered 1 whatever the scene's own number.
    ++counter_;
    const QString separator = QStringLiteral(", ");
    // Fields are joined by ", " as they stand, in the order the header's format line announces;
    // the datecode comes from exportedDatecodeText, not from the scene's datecodeText.
    writeLine(QStringLiteral("  ") + QString::number(counter_) + separator + scene.startText + separator +
              scene.endText + separator + scene.durationText + separator + exportedDatecodeText(scene) + separator +
              scene.timecodeText + separator + scene.title + separator + scene.subtitle);
}
