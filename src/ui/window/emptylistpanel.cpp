/*
 * Lays out a panel on the base colour, with the open picture above the help text, which takes the
 * spare height.
 */
#include "ui/window/emptylistpanel.h"

#include "ui/icons.h"
#include "ui/taggedtextview.h"
#include "ui/window/windowtexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSize = 48;

}  // namespace

EmptyListPanel::EmptyListPanel(QWidget *parent) : QFrame(parent), text_(new TaggedTextView(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 12);
    layout->setSpacing(12);
    auto *picture = new QLabel(this);
    picture->setPixmap(themedIcon(QStringLiteral("open")).pixmap(kPictureSize, kPictureSize));
    picture->setAlignment(Qt::AlignHCenter);
    layout->addWidget(picture);
    text_->setFrameShape(QFrame::NoFrame);
    // With no background of its own, the text shows the panel's base colour.
    text_->viewport()->setAutoFillBackground(false);
    text_->setRichText(emptyListHelp());
    layout->addWidget(text_, 1);
}
