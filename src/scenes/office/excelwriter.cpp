/*
 * Builds the scenes workbook with libxlsxwriter inside a temporary folder, then reads the finished
 * file back and hands its bytes to writeFileAtomically. Workbook wraps the library's workbook and
 * its single sheet, gives out one cell format per distinct CellLook, and keeps the first library
 * error. This lets writeDocument make every call and test only once, when close() writes the file.
 * fitHeaderText trims the path so each header or footer section stays within the library's limit.
 */
#include "scenes/office/excelwriter.h"

#include "base/fileio/atomicfile.h"
#include "base/datetimeformat.h"
#include "base/product.h"
#include "base/textformat.h"
#include "scenes/office/zippackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Excel's own limit for each header and footer.
constexpr qsizetype kHeaderFooterMaxChars = LXW_HEADER_FOOTER_MAX;
// The cell lambda subtracts 1 from these for libxlsxwriter's zero-based indices, so row 7, column
// B is passed as (6, 1).
constexpr int kHeadingRow = 7;          // rows and columns counted from 1, as Excel shows them
constexpr int kFirstColumn = 2;         // B
constexpr int kLastColumn = 9;          // I
constexpr double kDefaultFontSize = 11; // the workbook's default font, Calibri 11
// Used for heading cells and the path in A4; heading text widths are scaled by 12/11 against the
// default size.
constexpr double kHeadingFontSize = 12;
constexpr double kMaxColumnWidth = 255;
constexpr uint8_t kPaperA4 = 9;
// Passed to worksheet_set_margins as left and right, then top and bottom.
constexpr double kSideMarginInches = 0.7;
constexpr double kEndMarginInches = 0.75;
constexpr double kBottomMarginInches = 1.1;

const std::array<QString, 8> kHeadings = {
    QStringLiteral("Number"),   QStringLiteral("Start"),    QStringLiteral("End"),     QStringLiteral("Duration"),
    QStringLiteral("Datecode"), QStringLiteral("Timecode"), QStringLiteral("Caption"), QStringLiteral("Sous-titre"),
};

const uint32_t kPathColour = colourShownByExcel(makeColor(255, 0, 0));
const uint32_t kHeadingColour = colourShownByExcel(makeColor(255, 0, 0));
const uint32_t kHeadingBackground = colourShownByExcel(makeColor(128, 250, 250));
const uint32_t kEvenSceneBackground = colourShownByExcel(makeColor(208, 208, 208));

// In header and footer text a single "&" starts a control code such as &C or &P, so "A&B" must
// become "A&&B" to show as written.
QString escapeHeaderText(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

// Counts code points rather than UTF-16 units, so a character outside the BMP counts once; every
// header limit check uses this count.
qsizetype charCount(const QString &text)
{
    return static_cast<qsizetype>(text.toUcs4().size());
}

// What sets a cell of the table apart: its row's role, its colour and its lines.
struct CellLook {
    // In format(), heading takes precedence over grey; wrap, right, top and bottom each add one
    // property.
    bool heading = false;
    bool grey = false;
    bool wrap = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    // The defaulted ordering compares the fields in declaration order, which lets CellLook key the
    // format map.
    auto operator<=>(const CellLook &) const = default;
};

// Makes the workbook; owns it until it is closed.
class Workbook {
public:
    // The encoded path and folder are kept as members so the pointers given to the library stay
    // valid while the Workbook lives. If the workbook cannot be made, sheet_ stays null and made()
    // reports false.
    Workbook(const QString &path, const QString &temporaryFolder)
        : path_(QFile::encodeName(path)), temporaryFolder_(QFile::encodeName(temporaryFolder))
    {
        lxw_workbook_options options{};
        options.tmpdir = temporaryFolder_.data();
        book_ = workbook_new_opt(path_.constData(), &options);
        if (book_)
            sheet_ = workbook_add_worksheet(book_, nullptr);
    }
    // Closes a workbook left open by an early return; close() nulls book_, so the file is never
    // closed twice.
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    bool made() const { return book_ && sheet_; }
    lxw_worksheet *sheet() const { return sheet_; }

    lxw_format *format(const CellLook &look)
    {
        const auto found = formats_.find(look);
        if (found != formats_.end())
            return found->second;
        lxw_format *format = workbook_add_format(book_);
        if (look.heading) {
            format_set_font_color(format, kHeadingColour);
            format_set_bg_color(format, kHeadingBackground);
            format_set_font_size(format, kHeadingFontSize);
        } else if (look.grey) {
            format_set_bg_color(format, kEvenSceneBackground);
        }
        if (look.wrap)
            format_set_text_wrap(format);
        format_set_left(format, LXW_BORDER_THIN);
        if (look.right)
            format_set_right(format, LXW_BORDER_THIN);
        if (look.top)
            format_set_top(format, LXW_BORDER_THIN);
        if (look.bottom)
            format_set_bottom(format, LXW_BORDER_THIN);
        formats_.emplace(look, format);
        return format;
    }

    lxw_format *pathFormat()
    {
        lxw_format *format = workbook_add_format(book_);
        format_set_font_color(format, kPathColour);
        format_set_font_size(format, kHeadingFontSize);
        format_set_bold(format);
        return format;
    }

    // Records the first failure of a call.
    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR && error_ == LXW_NO_ERROR)
            error_ = error;
    }

    // Writes the file; the first failure of the whole making when there was one.
    lxw_error close()
    {
        const lxw_error closed = workbook_close(book_);
        book_ = nullptr;
        return error_ != LXW_NO_ERROR ? error_ : closed;
    }

private:
    QByteArray path_;
    QByteArray temporaryFolder_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    std::map<CellLook, lxw_format *> formats_;
    lxw_error error_ = LXW_NO_ERROR;
};

}  // namespace

// The escaped form is what gets measured, because doubled "&" count against the limit. If the text
// is too long, shorter and shorter kept counts are tried: a third comes from the start and the
// rest from the end, around "…". With 10 characters and maxChars 6: kept 5, head 1, tail 4, and
// 1+1+4 = 6 fits. If nothing above zero fits, as with maxChars 1, only "…" is left.
QString fitHeaderText(const QString &text, qsizetype maxChars)
{
    if (charCount(escapeHeaderText(text)) <= maxChars)
        return escapeHeaderText(text);
    const QList<uint> chars = text.toUcs4();
    const auto piece = [&](qsizetype from, qsizetype count) {
        return escapeHeaderText(QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData() + from), count));
    };
    // Keep the end of a path (the file's name) rather than its start.
    for (qsizetype kept = std::min<qsizetype>(chars.size(), maxChars) - 1; kept > 0; --kept) {
        // Escaping can lengthen either piece, so each candidate is measured again.
        const qsizetype head = kept / 3;
        const QString fitted = piece(0, head) + QStringLiteral("…") + piece(chars.size() - (kept - head), kept - head);
        if (charCount(fitted) <= maxChars)
            return fitted;
    }
    return QStringLiteral("…");
}

ExcelWriter::ExcelWriter(const OfficeVideo &video, const QString &destination)
    : OfficeWriter(video, destination, false)
{
}

std::optional<QString> ExcelWriter::writeDocument()
{
    // The library's own temporary files go to this same folder; QTemporaryDir removes everything
    // when writeDocument returns.
    const QTemporaryDir work;
    if (!work.isValid())
        return QCoreApplication::translate("ExcelWriter", "No temporary folder for the workbook: %1").arg(work.errorString());
    const QString made = work.filePath(QStringLiteral("scenes.xlsx"));
    Workbook book(made, work.path());
    if (!book.made())
        return QCoreApplication::translate("ExcelWriter", "The workbook could not be started in %1.").arg(work.path());
    lxw_worksheet *sheet = book.sheet();
    const QString shownPath = xmlSafeText(video_.path);
    const auto utf8 = [](const QString &text) { return text.toUtf8(); };

    // Page header and footer, each section within Excel's limit.
    book.check(worksheet_set_header(
        sheet, utf8(QStringLiteral("&C") + fitHeaderText(shownPath, kHeaderFooterMaxChars - 2)).constData()));
    // The header keeps 2 characters for "&C". In the footer, the path gets whatever the limit
    // leaves after the fixed start and end, counted the same way.
    const QString footerStart = QStringLiteral("&LList of scenes of the video file:\n");
    const QString footerEnd =
        u'\n' + formatText(QStringLiteral("exported by %s version %s %s"), {kProductName, kProductVersion, kProductLanguage}) +
        QStringLiteral("&RPage &P sur &N");
    const QString footer = footerStart +
                           fitHeaderText(shownPath, kHeaderFooterMaxChars - charCount(footerStart) - charCount(footerEnd)) +
                           footerEnd;
    book.check(worksheet_set_footer(sheet, utf8(footer).constData()));

    // Zero-based row 3, column 0 is cell A4.
    book.check(worksheet_write_string(sheet, 3, 0, utf8(shownPath).constData(), book.pathFormat()));

    const int scenes = static_cast<int>(scenes_.size());
    // With 3 scenes, rows 8 to 10 hold them and row 10 gets the table's bottom line.
    const int lastRow = kHeadingRow + scenes;  // n: the heading row when there is no scene
    // Indexed by 1-based column, so slots 0 and 1 stay unused. Each slot holds the widest text
    // seen in that column, measured in default-font characters.
    std::array<double, kLastColumn + 1> widths{};
    const auto cell = [&](int row, int column, const QString &text, bool formula) {
        CellLook look;
        look.heading = row == kHeadingRow;
        // Grey rows are those an even distance below the heading, that is scenes 2, 4 and so on.
        look.grey = !look.heading && (row - kHeadingRow) % 2 == 0;
        look.wrap = !look.heading && column == kLastColumn;
        look.right = column == kLastColumn;
        look.top = look.heading;
        look.bottom = look.heading || row == lastRow;
        lxw_format *format = book.format(look);
        const QByteArray value = utf8(text);
        // Scene values are written as formulas, with the same text also passed as the formula's
        // value.
        if (formula)
            book.check(worksheet_write_formula_str(sheet, row - 1, column - 1, utf8(textCellFormula(text)).constData(),
                                                   format, value.constData()));
        else
            book.check(worksheet_write_string(sheet, row - 1, column - 1, value.constData(), format));
        const double size = look.heading ? kHeadingFontSize : kDefaultFontSize;
        // Heading text counts as 12/11 as wide: "Duration" gives 8 × 12 / 11 ≈ 8.73, which is
        // later rounded up to 9, plus 1, for a width of 10.
        widths[column] = std::max(widths[column], static_cast<double>(charCount(text)) * size / kDefaultFontSize);
    };
    for (int column = kFirstColumn; column <= kLastColumn; ++column)
        cell(kHeadingRow, column, kHeadings[column - kFirstColumn], false);
    for (int counter = 1; counter <= scenes; ++counter) {
        const OfficeScene &scene = scenes_[counter - 1];
        const QString values[] = {QString::number(scene.number), scene.startText,    scene.endText,
                                  scene.durationText,            scene.datecodeText, scene.timecodeText,
                                  scene.title,                   scene.subtitle};
        for (int column = kFirstColumn; column <= kLastColumn; ++column)
            cell(kHeadingRow + counter, column, values[column - kFirstColumn], true);
    }

    // Zero-based row scenes + 8 is Excel row scenes + 9. With 3 scenes that is row 12, leaving row
    // 11 blank under the last scene; the home-page line follows in row 13.
    book.check(worksheet_write_string(
        sheet, scenes + 8, 0,
        utf8(QStringLiteral("Terminated at ") + formatDateTime(QStringLiteral("dddddd 'at' hh:mm:ss"), video_.exportedAt))
            .constData(),
        nullptr));
    book.check(
        worksheet_write_string(sheet, scenes + 9, 0, utf8(QStringLiteral("Visit my web site ") + kProductHomePage).constData(), nullptr));

    // Each column as wide as its longest text, as Excel's AutoFit makes it.
    for (int column = kFirstColumn; column <= kLastColumn; ++column)
        book.check(worksheet_set_column(sheet, column - 1, column - 1,
                                        std::min(kMaxColumnWidth, std::ceil(widths[column]) + 1), nullptr));
    worksheet_set_landscape(sheet);
    // A4, the table as wide as the page at most, and room for the three lines of the footer.
    worksheet_set_paper(sheet, kPaperA4);
    // Width 1 and height 0 fit the print to one page across, with as many pages down as the scenes
    // need.
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_set_margins(sheet, kSideMarginInches, kSideMarginInches, kEndMarginInches, kBottomMarginInches);

    // This is either the first failure recorded while making the workbook or, if there was none,
    // the failure of closing it.
    if (const lxw_error error = book.close(); error != LXW_NO_ERROR)
        return QCoreApplication::translate("ExcelWriter", "The workbook could not be made: %1.")
            .arg(QString::fromUtf8(lxw_strerror(error)));
    QFile file(made);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("ExcelWriter", "The workbook made in %1 could not be read: %2")
            .arg(work.path(), file.errorString());
    return writeFileAtomically(destination_, file.readAll());
}
