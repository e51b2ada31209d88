/*
 * Turns a video's scenes into the data the office documents write, and holds the pieces those
 * documents share: extensions, XML-ready texts, colours, footer lines, text-cell formulas and Word
 * table borders. OfficeWriter keeps one OfficeScene per writeScene call in scenes_. When pictures
 * are wanted, it hands each thumbnail to one of two encoders in turn, collecting an encoder's
 * earlier PNG before reusing it. finish collects every pending picture and stops the workers
 * before the format's writeDocument reads scenes_, so all writeScene calls must come before the
 * single finish.
 */
#include "scenes/office/officedocument.h"

#include "base/datetimeformat.h"
#include "base/product.h"
#include "scenes/office/pngencoder.h"
#include "scenes/office/excelwriter.h"
#include "scenes/office/calcwriter.h"
#include "scenes/office/writerdocumentwriter.h"
#include "scenes/office/wordwriter.h"

namespace {

// Excel refuses a string constant of more than 255 characters in a formula.
constexpr qsizetype kFormulaPieceChars = 255;

// Judges one UTF-16 unit on its own, and surrogate units (0xD800 to 0xDFFF) pass this test, so the
// caller must deal with surrogates before asking.
bool isXmlChar(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

}  // namespace

// The empty string after the switch is reached only for a value outside the four enumerators.
QString officeExtension(OfficeFormat format)
{
    switch (format) {
    case OfficeFormat::Excel:
        return QStringLiteral(".xlsx");
    case OfficeFormat::Word:
        return QStringLiteral(".docx");
    case OfficeFormat::Calc:
        return QStringLiteral(".ods");
    case OfficeFormat::Writer:
        return QStringLiteral(".odt");
    }
    return {};
}

// Every text goes through xmlSafeText; the datecode is taken from exportedDatecodeText rather than
// a field of the scene, and png and pictureSize stay empty until the writer's encoder fills them.
OfficeScene officeSceneOf(const Scene &scene)
{
    OfficeScene office;
    office.number = scene.number;
    office.startText = xmlSafeText(scene.startText);
    office.endText = xmlSafeText(scene.endText);
    office.durationText = xmlSafeText(scene.durationText);
    office.datecodeText = xmlSafeText(exportedDatecodeText(scene));
    office.timecodeText = xmlSafeText(scene.timecodeText);
    office.title = xmlSafeText(scene.title);
    office.subtitle = xmlSafeText(scene.subtitle);
    return office;
}

// Keeps only the low 24 bits and pads to six lower-case hex digits, so 0x00FF00 gives "#00ff00"
// and any alpha byte above is dropped.
QString odfColour(uint32_t rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Three lines: the path made XML-ready, the product and company with the export time formatted by
// formatDateTime, then the home page.
QStringList documentFooterLines(const OfficeVideo &video)
{
    return {
        QStringLiteral("List of scenes of the file  ") + xmlSafeText(video.path),
        QStringLiteral("Realized with ") + kProductName + u' ' + kProductVersion + u' ' + kProductLanguage.toLower() +
            QStringLiteral(" by ") + kCompanyName + QStringLiteral(" on ") +
            formatDateTime(QStringLiteral("dddddd \"at\" tt"), video.exportedAt),
        QStringLiteral("Visit the web site ") + kProductHomePage,
    };
}

// Cuts the value into pieces of at most kFormulaPieceChars UTF-16 units, doubles the quotes in
// each and joins them with &. A value of 300 units gives ="<255 units>"&"<45 units>"; an empty
// value still runs the loop once and gives ="".
QString textCellFormula(const QString &value)
{
    QStringList pieces;
    qsizetype at = 0;
    do {
        qsizetype length = std::min(kFormulaPieceChars, value.size() - at);
        // A cut never splits a surrogate pair: if the piece would end on a high surrogate with
        // text after it, it ends one unit sooner, and the next piece starts with the pair. The
        // length > 1 guard keeps at least one unit per piece so the loop always advances.
        if (at + length < value.size() && length > 1 && value[at + length - 1].isHighSurrogate())
            --length;
        QString piece = value.mid(at, length);
        piece.replace(u'"', QStringLiteral("\"\""));
        pieces << u'"' + piece + u'"';
        at += length;
    } while (at < value.size());
    return u'=' + pieces.join(u'&');
}

QString xmlSafeText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe.append(c);
            safe.append(text[++i]);
        } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
            safe.append(c);
        }
    }
    return safe;
}

OfficeWriter::OfficeWriter(OfficeVideo video, QString destination, bool withPictures)
    : video_(std::move(video)), destination_(std::move(destination)), withPictures_(withPictures)
{
}

// The scene is stored first so that its index, scenes_.size() - 1, can tag the picture job.
// Encoders are used in turn (0, 1, 0, ...), and takePicture empties the chosen one first, so at
// most two pictures are encoded at any time and each PNG lands on the scene that posted it.
void OfficeWriter::writeScene(const Scene &scene)
{
    scenes_.push_back(officeSceneOf(scene));
    if (!withPictures_ || scene.thumbnail.isNull())
        return;
    Encoder &encoder = encoders_[nextEncoder_];
    nextEncoder_ = (nextEncoder_ + 1) % encoders_.size();
    takePicture(encoder);
    // A worker is started only the first time its encoder gets a picture, so a writer without
    // pictures never starts one.
    if (!encoder.worker.running())
        encoder.worker.start([](PictureJob &job) { job.png = encodePng(job.picture); });
    encoder.job.picture = scene.thumbnail;  // shared, not copied: the caller's scene detaches before any change
    encoder.job.scene = scenes_.size() - 1;
    encoder.worker.post(encoder.job);
    encoder.busy = true;
}

// Does nothing unless a job was posted and not yet collected. job.png is read only after
// worker.finish() has returned. pictureSize is set only when encoding gave bytes, so a failed
// encode leaves the scene without a picture; the image is then released.
void OfficeWriter::takePicture(Encoder &encoder)
{
    if (!encoder.busy)
        return;
    encoder.worker.finish();
    encoder.busy = false;
    OfficeScene &scene = scenes_[encoder.job.scene];
    scene.png = std::move(encoder.job.png);
    if (!scene.png.isEmpty())
        scene.pictureSize = encoder.job.picture.size();
    encoder.job.picture = QImage();
}

// Every encoder's last picture is collected before its worker stops, so writeDocument finds each
// PNG in place.
std::optional<QString> OfficeWriter::finish()
{
    for (Encoder &encoder : encoders_) {
        takePicture(encoder);
        encoder.worker.stop();
    }
    return writeDocument();
}

// Each writer gets only the video and destination; whether it wants pictures is left to the
// writer's own constructor. nullptr comes back only for a value outside the enum.
std::unique_ptr<OfficeWriter> makeOfficeWriter(OfficeFormat format, const OfficeVideo &video,
                                                const QString &destination)
{
    switch (format) {
    case OfficeFormat::Excel:
        return std::make_unique<ExcelWriter>(video, destination);
    case OfficeFormat::Word:
        return std::make_unique<WordWriter>(video, destination);
    case OfficeFormat::Calc:
        return std::make_unique<CalcWriter>(video, destination);
    case OfficeFormat::Writer:
        return std::make_unique<WriterDocumentWriter>(video, destination);
    }
    return nullptr;
}

// Must be called with w:tblPr open and leaves it open. It writes the six borders (around and
// between cells, each single, size 4, automatic colour) and then the fixed layout element after
// them.
void writeWordTableLines(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("w:tblBorders"));
    for (const char *edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        xml.writeEmptyElement(QLatin1String(edge));
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        xml.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
        xml.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
    }
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("w:tblLayout"));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
}
