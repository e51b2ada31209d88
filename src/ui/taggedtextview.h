// A read-only rich-text box that shows a text of the tag language (base/taggedtext.h):
// bold, italic, underlined, struck-out, coloured, sized and aligned runs, and links
// to web addresses, mail addresses and the program's own places, with a hand cursor,
// a hint and a click event of their own. Owned by its parent widget; UI thread only.
#pragma once

#include "base/taggedtext.h"

#include <QColor>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <memory>

class TaggedTextView : public QTextEdit {
public:
    explicit TaggedTextView(QWidget *parent = nullptr);

    // Setting the text renders it.
    void setRichText(const QString &tagged);
    const QString &richText() const { return richText_; }

    // Sized as a label rather than a box: no frame and no scroll bars, as tall as the
    // text is at the width it gets, and at most maxWidth wide when the layout asks
    // for its preferred size (0: as wide as the longest line).
    void fitToText(int maxWidth = 0);

    // The alignment of paragraphs whose line break names none.
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const { return alignment_; }

    // Navy by default; a change shows at the next render.
    QColor urlColor = QColor(0, 0, 128);
    QColor mailColor = QColor(0, 0, 128);
    QColor linkColor = QColor(0, 0, 128);
    // The widget sets the hand cursor over every link itself; without it only links
    // whose kind has a hint event get it.
    bool useInternalCursor = false;

    using ClickEvent = std::function<void(const QString &target)>;
    using HintEvent = std::function<QString(const QString &target)>;
    ClickEvent onUrlClick;
    ClickEvent onMailClick;
    ClickEvent onCustomLinkClick;
    HintEvent onUrlHint;
    HintEvent onMailHint;
    HintEvent onCustomLinkHint;

    // The text in the colours it was written with, for a white page whatever the screen's
    // palette: what a saved copy carries.
    std::unique_ptr<QTextDocument> pageDocument() const;

    // The shown position of the character under a point of the viewport; -1 off the text.
    int characterAt(const QPoint &viewportPoint) const;
    // The link under a point of the viewport, if any.
    std::optional<TagLink> linkAtPoint(const QPoint &viewportPoint) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    // The text into the document, its colours made to read on the background.
    void render(QTextDocument &document, const QPalette &palette, const QColor &background) const;
    QColor colorOf(const TagColor &color, const QPalette &palette, const QColor &background) const;
    const HintEvent &hintOf(TagLinkKind kind) const;
    const ClickEvent &clickOf(TagLinkKind kind) const;

    QString richText_;
    TaggedText parsed_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool fitsText_ = false;
    int fitMaxWidth_ = 0;
};
