#include "scenes/office/officedocument.h"

#include "base/datetimeformat.h"
#include "base/product.h"
#include "scenes/office/pngencoder.h"
#include "scenes/office/writeexcel.h"
#include "scenes/office/writeoocalc.h"
#include "scenes/office/writeoowriter.h"
#include "scenes/office/writeword.h"

namespace {

// Excel refuses a string constant of more than 255 characters in a formula.
constexpr qsizetype kFormulaPieceChars = 255;

bool IsXmlChar(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

}  // namespace

QString OfficeExtension(TOfficeFormat format)
{
    switch (format) {
    case TOfficeFormat::Excel:
        return QStringLiteral(".xlsx");
    case TOfficeFormat::Word:
        return QStringLiteral(".docx");
    case TOfficeFormat::Calc:
        return QStringLiteral(".ods");
    case TOfficeFormat::Writer:
        return QStringLiteral(".odt");
    }
    return {};
}

TOfficeScene OfficeSceneOf(const TSceneClass &scene)
{
    TOfficeScene office;
    office.number = scene.Number;
    office.startText = XmlSafeText(scene.StartText);
    office.endText = XmlSafeText(scene.EndText);
    office.durationText = XmlSafeText(scene.DurationText);
    office.datecodeText = XmlSafeText(scene.DatecodeText);
    office.timecodeText = XmlSafeText(scene.TimecodeText);
    office.title = XmlSafeText(scene.Title);
    office.subtitle = XmlSafeText(scene.Subtitle);
    return office;
}

QString OdfColour(uint32_t rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QStringList DocumentFooterLines(const TOfficeVideo &video)
{
    return {
        QStringLiteral("List of scenes of the file  ") + XmlSafeText(video.path),
        QStringLiteral("Realized with ") + kProductName + u' ' + kProductVersion + u' ' + kProductLanguage.toLower() +
            QStringLiteral(" by ") + kCompanyName + QStringLiteral(" on ") +
            FormatDateTime(QStringLiteral("dddddd \"at\" tt"), video.exportedAt),
        QStringLiteral("Visit the web site ") + kProductHomePage,
    };
}

QString TextCellFormula(const QString &value)
{
    QStringList pieces;
    qsizetype at = 0;
    do {
        qsizetype length = std::min(kFormulaPieceChars, value.size() - at);
        if (at + length < value.size() && length > 1 && value[at + length - 1].isHighSurrogate())
            --length;
        QString piece = value.mid(at, length);
        piece.replace(u'"', QStringLiteral("\"\""));
        pieces << u'"' + piece + u'"';
        at += length;
    } while (at < value.size());
    return u'=' + pieces.join(u'&');
}

QString XmlSafeText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe.append(c);
            safe.append(text[++i]);
        } else if (!c.isSurrogate() && IsXmlChar(c.unicode())) {
            safe.append(c);
        }
    }
    return safe;
}

TOfficeWriter::TOfficeWriter(TOfficeVideo video, QString destination, bool withPictures)
    : video_(std::move(video)), destination_(std::move(destination)), withPictures_(withPictures)
{
}

void TOfficeWriter::WriteScene(const TSceneClass &scene)
{
    scenes_.push_back(OfficeSceneOf(scene));
    if (!withPictures_ || scene.Thumbnail.isNull())
        return;
    Encoder &encoder = encoders_[nextEncoder_];
    nextEncoder_ = (nextEncoder_ + 1) % encoders_.size();
    TakePicture(encoder);
    if (!encoder.worker.Running())
        encoder.worker.Start([](PictureJob &job) { job.png = EncodePng(job.picture); });
    encoder.job.picture = scene.Thumbnail;  // shared, not copied: the caller's scene detaches before any change
    encoder.job.scene = scenes_.size() - 1;
    encoder.worker.Post(encoder.job);
    encoder.busy = true;
}

void TOfficeWriter::TakePicture(Encoder &encoder)
{
    if (!encoder.busy)
        return;
    encoder.worker.Finish();
    encoder.busy = false;
    TOfficeScene &scene = scenes_[encoder.job.scene];
    scene.png = std::move(encoder.job.png);
    if (!scene.png.isEmpty())
        scene.pictureSize = encoder.job.picture.size();
    encoder.job.picture = QImage();
}

std::optional<QString> TOfficeWriter::Finish()
{
    for (Encoder &encoder : encoders_) {
        TakePicture(encoder);
        encoder.worker.Stop();
    }
    return WriteDocument();
}

std::unique_ptr<TOfficeWriter> MakeOfficeWriter(TOfficeFormat format, const TOfficeVideo &video,
                                                const QString &destination)
{
    switch (format) {
    case TOfficeFormat::Excel:
        return std::make_unique<TWriteExcel>(video, destination);
    case TOfficeFormat::Word:
        return std::make_unique<TWriteWord>(video, destination);
    case TOfficeFormat::Calc:
        return std::make_unique<TWriteOoCalc>(video, destination);
    case TOfficeFormat::Writer:
        return std::make_unique<TWriteOoWriter>(video, destination);
    }
    return nullptr;
}
