/*
 * A read-only rich text view that shows text written in the tag language and reports the links
 * under the mouse. SetRichText parses the tagged text once into runs, paragraph alignments and the
 * shown string. Render rebuilds the QTextDocument from that parse whenever the text, the
 * alignment, the palette or the font changes. Mouse moves and releases map a viewport point to a
 * character of the shown string through CharacterAt, look up its link with LinkAt, and run the
 * hint or click callback chosen by the link's kind. After FitToText the widget sizes itself to its
 * text like a label, measuring on clones of the document.
 */
#include "ui/linkedit.h"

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

// Maps a paragraph's tag alignment to Qt's. Control, and any value not listed, falls back to own,
// the alignment set on the widget.
Qt::Alignment AlignmentOf(TTagAlignment alignment, Qt::Alignment own)
{
    switch (alignment) {
    case TTagAlignment::Left:
        return Qt::AlignLeft;
    case TTagAlignment::Right:
        return Qt::AlignRight;
    case TTagAlignment::Center:
        return Qt::AlignHCenter;
    case TTagAlignment::Control:
        break;
    }
    return own;
}

}  // namespace

// The mouse can select text but nothing can be edited. Mouse tracking lets mouseMoveEvent see
// moves with no button pressed, and the arrow cursor replaces the text cursor until a link is
// hovered.
TLinkEdit::TLinkEdit(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

// Keeps the tagged source and its parse. Render reads only parsed_, so a palette or font change
// does not parse the text again.
void TLinkEdit::SetRichText(const QString &tagged)
{
    richText_ = tagged;
    parsed_ = ParseTaggedText(tagged);
    Render();
}

// Used for paragraphs whose tag alignment is Control or has no recorded entry; see AlignmentOf.
void TLinkEdit::SetAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    Render();
}

// Makes the widget a label-like block with no frame, scroll bars, background or document margin.
// The height-for-width policy makes layouts ask heightForWidth for the height at the width they
// give. maxWidth caps the preferred width in sizeHint; 0 or less leaves it uncapped.
void TLinkEdit::FitToText(int maxWidth)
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

bool TLinkEdit::hasHeightForWidth() const
{
    return fitsText_ || QTextEdit::hasHeightForWidth();
}

// Laid out on a copy, so that asking never reflows what is shown.
int TLinkEdit::heightForWidth(int width) const
{
    if (!fitsText_)
        return QTextEdit::heightForWidth(width);
    // The document is laid out inside the frame, so the frame on both sides is taken off the width
    // and added back to the height. Example: width 200 and frame width 1 lay the copy out at 198
    // and return its height rounded up plus 2. The layout width never goes below 1.
    const int frame = 2 * frameWidth();
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(std::max(1, width - frame));
    return static_cast<int>(std::ceil(copy->size().height())) + frame;
}

QSize TLinkEdit::sizeHint() const
{
    if (!fitsText_)
        return QTextEdit::sizeHint();
    // A text width of -1 lays the copy out without wrapping, so its width is that of the widest
    // paragraph. That width plus the frame is capped at fitMaxWidth_ when one is set and kept at
    // least minimumWidth(). The height is the one for the resulting width.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(-1);
    int width = static_cast<int>(std::ceil(copy->size().width())) + 2 * frameWidth();
    if (fitMaxWidth_ > 0)
        width = std::min(width, fitMaxWidth_);
    width = std::max(width, minimumWidth());
    return {width, heightForWidth(width)};
}

QSize TLinkEdit::minimumSizeHint() const
{
    if (!fitsText_)
        return QTextEdit::minimumSizeHint();
    // Layouts that ask for the height at the width they give get it from
    // heightForWidth; the others keep room for the text at its preferred width.
    return {std::max(minimumWidth(), fontMetrics().averageCharWidth() * 10), sizeHint().height()};
}

void TLinkEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // A new width may need another height: the layout asks again.
    if (fitsText_ && event->oldSize().width() != event->size().width())
        updateGeometry();
}

// The default and system kinds come from palette roles, so they follow palette changes once
// changeEvent re-renders. UrlColor, MailColor and LinkColor are the widget's own members.
QColor TLinkEdit::ColorOf(const TTagColor &color) const
{
    switch (color.kind) {
    case TTagColor::Kind::Default:
        return palette().color(QPalette::Text);
    case TTagColor::Kind::Rgb:
        return QColor::fromRgb(color.rgb);
    case TTagColor::Kind::ButtonFace:
        return palette().color(QPalette::Button);
    case TTagColor::Kind::AppWorkspace:
        return palette().color(QPalette::Dark);
    case TTagColor::Kind::UrlColor:
        return UrlColor;
    case TTagColor::Kind::MailColor:
        return MailColor;
    case TTagColor::Kind::LinkColor:
        return LinkColor;
    }
    return palette().color(QPalette::Text);
}

// The text is built afresh with one block per paragraph, so that a shown position of
// the parsed text is the same position in the document.
void TLinkEdit::Render()
{
    // Painting is held off while the document is cleared and refilled, so the view is not
    // repainted half-built. Afterwards updates are restored to their earlier state rather than
    // simply enabled.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    document()->clear();
    document()->setDefaultFont(font());
    QTextCursor cursor(document());
    size_t paragraph = 0;
    // Each block takes the alignment recorded for the current paragraph index. Paragraphs beyond
    // the recorded list take the widget's own alignment.
    const auto blockFormat = [&] {
        QTextBlockFormat format;
        const TTagAlignment alignment =
            paragraph < parsed_.alignments.size() ? parsed_.alignments[paragraph] : TTagAlignment::Control;
        format.setAlignment(AlignmentOf(alignment, alignment_));
        return format;
    };
    cursor.setBlockFormat(blockFormat());
    for (const TTagRun &run : parsed_.runs) {
        QTextCharFormat format;
        format.setFontWeight(run.style.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.style.italic);
        format.setFontUnderline(run.style.underline);
        format.setFontStrikeOut(run.style.strikeOut);
        format.setForeground(ColorOf(run.style.color));
        // A size of 0 (no number) keeps the widget's size rather than hiding the text.
        format.setFontPointSize(run.style.size.value_or(0) > 0 ? *run.style.size : font().pointSizeF());
        format.setFontFamilies({run.style.face.isEmpty() ? font().family() : run.style.face});
        // A run may cross paragraphs. Its slice of the shown text is split at newlines, and each
        // newline becomes a new block rather than a character, so paragraph counts up and the next
        // block takes the next alignment. Example: the run "ab\ncd" inserts "ab", starts a block,
        // then inserts "cd".
        const QStringList lines = parsed_.shown.mid(run.begin, run.end - run.begin).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                ++paragraph;
                cursor.insertBlock(blockFormat(), format);
            }
            cursor.insertText(lines[i], format);
        }
    }
    // Every rebuild puts the view back at the start of the text.
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(updates);
    if (fitsText_)
        updateGeometry();
}

int TLinkEdit::CharacterAt(const QPoint &viewportPoint) const
{
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Viewport points are shifted by the scroll offsets into document coordinates. With ExactHit,
    // a point that lies off the text gives -1, which means no character.
    const int position = document()->documentLayout()->hitTest(viewportPoint + scroll, Qt::ExactHit);
    if (position < 0)
        return -1;
    // The hit is the cursor position nearest to the point; the character under the
    // point is the one that begins at or before it.
    QTextCursor cursor(document());
    cursor.setPosition(position);
    if (viewportPoint.x() < cursorRect(cursor).x() && position > 0)
        return position - 1;
    // A position at or past the end of the shown text, or on a newline between paragraphs, is no
    // character, so the result is -1.
    return position < parsed_.shown.size() && parsed_.shown[position] != u'\n' ? position : -1;
}

std::optional<TTagLink> TLinkEdit::LinkAtPoint(const QPoint &viewportPoint) const
{
    const int position = CharacterAt(viewportPoint);
    return position < 0 ? std::nullopt : LinkAt(parsed_, position);
}

const TLinkEdit::HintEvent &TLinkEdit::HintOf(TTagLinkKind kind) const
{
    // For None a static empty callback is returned, so callers can test the result as a bool and
    // never hold a dangling reference. ClickOf below works the same way.
    static const HintEvent none;
    switch (kind) {
    case TTagLinkKind::Url:
        return OnUrlHint;
    case TTagLinkKind::Mail:
        return OnMailHint;
    case TTagLinkKind::Link:
        return OnCustomLinkHint;
    case TTagLinkKind::None:
        break;
    }
    return none;
}

const TLinkEdit::ClickEvent &TLinkEdit::ClickOf(TTagLinkKind kind) const
{
    static const ClickEvent none;
    switch (kind) {
    case TTagLinkKind::Url:
        return OnUrlClick;
    case TTagLinkKind::Mail:
        return OnMailClick;
    case TTagLinkKind::Link:
        return OnCustomLinkClick;
    case TTagLinkKind::None:
        break;
    }
    return none;
}

void TLinkEdit::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    const std::optional<TTagLink> link = LinkAtPoint(event->position().toPoint());
    // The hand cursor shows over any link when UseInternalCursor is set; otherwise it shows only
    // over links whose kind has a hint callback. The tooltip shows the hint's text for the link's
    // target and is hidden as soon as the mouse leaves a link.
    const HintEvent &hint = link ? HintOf(link->kind) : HintOf(TTagLinkKind::None);
    if (link && (UseInternalCursor || hint))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
    if (link && hint)
        QToolTip::showText(event->globalPosition().toPoint(), hint(link->target), viewport());
    else
        QToolTip::hideText();
}

void TLinkEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // Only a plain left click counts, so a release that ends a text selection does not open the
    // link under it.
    if (event->button() != Qt::LeftButton || textCursor().hasSelection())
        return;
    if (const std::optional<TTagLink> link = LinkAtPoint(event->position().toPoint()))
        if (const ClickEvent &click = ClickOf(link->kind))
            click(link->target);
}

void TLinkEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    // Colours from palette roles and the widget's font are written into the document's formats, so
    // a palette or font change rebuilds the document.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        Render();
}
