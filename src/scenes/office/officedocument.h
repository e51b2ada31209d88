// What the four office documents of a video's scenes share: the facts they state,
// the scenes as they go into a document, the footer and the text cells, and the
// writer that gathers the scenes and writes the finished document in one go.
//
// A writer belongs to the export that made it and is used by one thread at a time
// (the command's worker); the functions are pure and any thread may call them.
#pragma once

#include "base/datetime.h"
#include "base/jobworker.h"
#include "scenes/scene.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QXmlStreamWriter>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class OfficeFormat {
    Excel,   // Office Open XML workbook
    Word,    // Office Open XML text document
    Calc,    // openDocument spreadsheet
    Writer,  // openDocument text document
};

// ".xlsx", ".docx", ".ods" or ".odt".
QString officeExtension(OfficeFormat format);

// What a document says of the video it lists and of its own making.
struct OfficeVideo {
    QString path;          // the video's full path as the list holds it
    DateTime exportedAt;  // local date and time the document states
};

// A scene as the documents show it: its texts, and its picture as PNG bytes once encoded.
struct OfficeScene {
    int32_t number = 0;
    QString startText;
    QString endText;
    QString durationText;
    QString datecodeText;
    QString timecodeText;
    QString title;
    QString subtitle;
    QByteArray png;     // empty when the scene has no picture
    QSize pictureSize;  // in pixels
};

// The scene's texts, made safe for XML; the picture is left to the writer.
OfficeScene officeSceneOf(const Scene &scene);

// A colour as the office applications took it: r * 65536 + g * 256 + b.
constexpr uint32_t makeColor(uint32_t r, uint32_t g, uint32_t b)
{
    return r * 65536 + g * 256 + b;
}
// The colour a user saw for such a number, as 0xRRGGBB: Excel reads red from the
// low byte, the OpenOffice.org suite from the high byte.
constexpr uint32_t colourShownByExcel(uint32_t color)
{
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
constexpr uint32_t colourShownBySuite(uint32_t color)
{
    return color & 0xFFFFFF;
}
// "#rrggbb" of a 0xRRGGBB colour, as openDocument writes it.
QString odfColour(uint32_t rgb);

// The footer of the word processors and of the spreadsheet of the suite, its lines
// apart: the original path, who made the document and when, the home page.
QStringList documentFooterLines(const OfficeVideo &video);

// The formula of a text cell, ="value", whose result is the value as a text; a
// quote in the value is doubled and a long value is joined from pieces short
// enough for every spreadsheet ("a"&"b").
QString textCellFormula(const QString &value);

// The text without the characters XML cannot carry (controls other than tab, line
// feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF).
QString xmlSafeText(const QString &text);

// In a Word table's properties: thin single lines around and between its cells, and the
// fixed layout that keeps its columns as wide as its grid says.
void writeWordTableLines(QXmlStreamWriter &xml);

// Gathers the scenes of one export and writes the document when it is finished.
// The word processors' writers encode the pictures on threads of their own while
// the caller goes on to the next scenes.
class OfficeWriter {
public:
    virtual ~OfficeWriter() = default;
    OfficeWriter(const OfficeWriter &) = delete;
    OfficeWriter &operator=(const OfficeWriter &) = delete;

    // Adds the scene after those written so far.
    void writeScene(const Scene &scene);
    // Lays out the document with the scenes written and puts it at the destination
    // through a temporary file renamed once complete; the reason when it could not,
    // the destination then being as it was.
    std::optional<QString> finish();

    // Whether the document shows the scenes' pictures (else they need not be made).
    bool withPictures() const { return withPictures_; }

protected:
    OfficeWriter(OfficeVideo video, QString destination, bool withPictures);
    // The document of scenes_, every picture encoded, written at destination_.
    virtual std::optional<QString> writeDocument() = 0;

    const OfficeVideo video_;
    const QString destination_;
    std::vector<OfficeScene> scenes_;

private:
    struct PictureJob {
        QImage picture;
        QByteArray png;
        size_t scene = 0;
    };
    // A job and the worker that encodes it; the worker is declared after the job, so
    // that it stops before the job goes.
    struct Encoder {
        PictureJob job;
        JobWorker<PictureJob> worker;
        bool busy = false;
    };
    // Waits for the encoder's picture on its way and stores it with its scene.
    void takePicture(Encoder &encoder);

    bool withPictures_;
    // Two pictures are encoded at once, each on its own thread, in turn.
    std::array<Encoder, 2> encoders_;
    size_t nextEncoder_ = 0;
};

// The writer of that format for the video, writing to destination.
std::unique_ptr<OfficeWriter> makeOfficeWriter(OfficeFormat format, const OfficeVideo &video,
                                                const QString &destination);
