#include "ui/taggedtextview.h"

#include "ui/contrast.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include <cmath>
#include <memory>

namespace {

Qt::Alignment alignmentOf(TagAlignment alignment, Qt::Alignment own)
{
    switch (alignment) {
    case TagAlignment::Left:
        return Qt::AlignLeft;
    case TagAlignment::Right:
        return Qt::AlignRight;
    case TagAlignment::Center:
        return Qt::AlignHCenter;
    case TagAlignment::Control:
        break;
    }
    return own;
}

}  // namespace

TaggedTextView::TaggedTextView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

void TaggedTextView::setRichText(const QString &tagged)
{
    richText_ = tagged;
    parsed_ = parseTaggedText(tagged);
    redraw();
}

void TaggedTextView::setTextAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    redraw();
}

void TaggedTextView::fitToText(int maxWidth)
{
    fitsText_ = true;
    fitMaxWidth_ = maxWidth;
    setFrameShape(QFrame::NoFrame);
    // Like a label, it takes no keyboard focus from a dialog's buttons.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
}

bool TaggedTextView::hasHeightForWidth() const
{
    return fitsText_ || QTextEdit::hasHeightForWidth();
}

// Laid out on a copy, so that asking never reflows what is shown.
int TaggedTextView::heightForWidth(int width) const
{
    if (!fitsText_)
        return QTextEdit::heightForWidth(width);
    const int frame = 2 * frameWidth();
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(std::max(1, width - frame));
    return static_cast<int>(std::ceil(copy->size().height())) + frame;
}

QSize TaggedTextView::sizeHint() const
{
    if (!fitsText_)
        return QTextEdit::sizeHint();
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(-1);
    int width = static_cast<int>(std::ceil(copy->size().width())) + 2 * frameWidth();
    if (fitMaxWidth_ > 0)
        width = std::min(width, fitMaxWidth_);
    width = std::max(width, minimumWidth());
    return {width, heightForWidth(width)};
}

QSize TaggedTextView::minimumSizeHint() const
{
    if (!fitsText_)
        return QTextEdit::minimumSizeHint();
    // Layouts that ask for the height at the width they give get it from
    // heightForWidth; the others keep room for the text at its preferred width.
    return {std::max(minimumWidth(), fontMetrics().averageCharWidth() * 10), sizeHint().height()};
}

void TaggedTextView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // A new width may need another height: the layout asks again.
    if (fitsText_ && event->oldSize().width() != event->size().width())
        updateGeometry();
}

namespace {

// Coloured runs are titles, warnings and links, most of them bold: the contrast WCAG asks
// of large text, which the designed colours (red, green, navy) meet on white.
constexpr double kColouredRunContrast = 3.0;

}  // namespace

QColor TaggedTextView::colorOf(const TagColor &color, const QPalette &palette, const QColor &background) const
{
    switch (color.kind) {
    case TagColor::Kind::Default:
        return palette.color(QPalette::Text);
    case TagColor::Kind::Rgb:
        // Chosen for a light background: on a dark palette they are lightened to read.
        return readableOn(QColor::fromRgb(color.rgb), background, kColouredRunContrast);
    case TagColor::Kind::ButtonFace:
        return palette.color(QPalette::Button);
    case TagColor::Kind::AppWorkspace:
        return palette.color(QPalette::Dark);
    case TagColor::Kind::UrlColor:
        return readableOn(urlColor, background, kColouredRunContrast);
    case TagColor::Kind::MailColor:
        return readableOn(mailColor, background, kColouredRunContrast);
    case TagColor::Kind::LinkColor:
        return readableOn(linkColor, background, kColouredRunContrast);
    }
    return palette.color(QPalette::Text);
}

// The text is built afresh with one block per paragraph, so that a shown position of
// the parsed text is the same position in the document.
void TaggedTextView::render(QTextDocument &document, const QPalette &palette, const QColor &background) const
{
    document.clear();
    document.setDefaultFont(font());
    QTextCursor cursor(&document);
    size_t paragraph = 0;
    const auto blockFormat = [&] {
        QTextBlockFormat format;
        const TagAlignment alignment =
            paragraph < parsed_.alignments.size() ? parsed_.alignments[paragraph] : TagAlignment::Control;
        format.setAlignment(alignmentOf(alignment, alignment_));
        return format;
    };
    cursor.setBlockFormat(blockFormat());
    for (const TagRun &run : parsed_.runs) {
        QTextCharFormat format;
        format.setFontWeight(run.style.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.style.italic);
        format.setFontUnderline(run.style.underline);
        format.setFontStrikeOut(run.style.strikeOut);
        format.setForeground(colorOf(run.style.color, palette, background));
        // A size of 0 (no number) keeps the widget's size rather than hiding the text.
        format.setFontPointSize(run.style.size.value_or(0) > 0 ? *run.style.size : font().pointSizeF());
        format.setFontFamilies({run.style.face.isEmpty() ? font().family() : run.style.face});
        const QStringList lines = parsed_.shown.mid(run.begin, run.end - run.begin).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                ++paragraph;
                cursor.insertBlock(blockFormat(), format);
            }
            cursor.insertText(lines[i], format);
        }
    }
}

void TaggedTextView::redraw()
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // Fitted to its text the view shows its parent's background, else its own base.
    render(*document(), palette(), palette().color(fitsText_ ? QPalette::Window : QPalette::Base));
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(updates);
    if (fitsText_)
        updateGeometry();
}

std::unique_ptr<QTextDocument> TaggedTextView::pageDocument() const
{
    auto page = std::make_unique<QTextDocument>();
    // The light palette Qt falls back on: black text, light grey buttons.
    const QPalette paper(QColor(240, 240, 240), QColor(Qt::white));
    render(*page, paper, QColor(Qt::white));
    return page;
}

int TaggedTextView::characterAt(const QPoint &viewportPoint) const
{
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(viewportPoint + scroll, Qt::ExactHit);
    if (position < 0)
        return -1;
    // The hit is the cursor position nearest to the point; the character under the
    // point is the one that begins at or before it.
    QTextCursor cursor(document());
    cursor.setPosition(position);
    if (viewportPoint.x() < cursorRect(cursor).x() && position > 0)
        return position - 1;
    return position < parsed_.shown.size() && parsed_.shown[position] != u'\n' ? position : -1;
}

std::optional<TagLink> TaggedTextView::linkAtPoint(const QPoint &viewportPoint) const
{
    const int position = characterAt(viewportPoint);
    return position < 0 ? std::nullopt : linkAt(parsed_, position);
}

const TaggedTextView::HintEvent &TaggedTextView::hintOf(TagLinkKind kind) const
{
    static const HintEvent none;
    switch (kind) {
    case TagLinkKind::Url:
        return onUrlHint;
    case TagLinkKind::Mail:
        return onMailHint;
    case TagLinkKind::Link:
        return onCustomLinkHint;
    case TagLinkKind::None:
        break;
    }
    return none;
}

const TaggedTextView::ClickEvent &TaggedTextView::clickOf(TagLinkKind kind) const
{
    static const ClickEvent none;
    switch (kind) {
    case TagLinkKind::Url:
        return onUrlClick;
    case TagLinkKind::Mail:
        return onMailClick;
    case TagLinkKind::Link:
        return onCustomLinkClick;
    case TagLinkKind::None:
        break;
    }
    return none;
}

void TaggedTextView::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    const std::optional<TagLink> link = linkAtPoint(event->position().toPoint());
    const HintEvent &hint = link ? hintOf(link->kind) : hintOf(TagLinkKind::None);
    if (link && (useInternalCursor || hint))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
    if (link && hint)
        QToolTip::showText(event->globalPosition().toPoint(), hint(link->target), viewport());
    else
        QToolTip::hideText();
}

void TaggedTextView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || textCursor().hasSelection())
        return;
    if (const std::optional<TagLink> link = linkAtPoint(event->position().toPoint()))
        if (const ClickEvent &click = clickOf(link->kind))
            click(link->target);
}

void TaggedTextView::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        redraw();
}
