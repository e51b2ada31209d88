/*
 * Shows one scene's number, duration, datecode, timecode, start position, thumbnail and two title
 * lines in a framed panel, and reports clicks on the picture and on the title box through
 * onPictureClicked and onTitlesClicked. showScene copies a scene's texts and thumbnail into the
 * widgets, clear empties them all, and the text getters read back what the widgets show. The title
 * box is read-only; an event filter on its viewport turns a mouse release there into
 * onTitlesClicked.
 */
#include "ui/scenes/scenepanel.h"

#include "ui/elidinglabel.h"
#include "ui/scenes/scenethumbnail.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The title and the subtitle at most, as the scene file holds them with their line break.
constexpr int kTitleLines = 2;

}  // namespace

ScenePanel::ScenePanel(QWidget *parent)
    : QFrame(parent),
      labScene_(new ElidingLabel(this)),
      labDuration_(new ElidingLabel(this)),
      labDatecode_(new ElidingLabel(this)),
      labTimecode_(new ElidingLabel(this)),
      labTimeStamp_(new ElidingLabel(this)),
      image_(new SceneThumbnail(this)),
      memoTitle_(new QPlainTextEdit(this))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);

    auto *heading = new QLabel(QCoreApplication::translate("ScenePanel", "Scenes Editor"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    labScene_->setFont(bold);
    layout->addWidget(heading);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(image_, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (QLabel *label : {labScene_, labDuration_, labDatecode_, labTimecode_, labTimeStamp_})
        texts->addWidget(label);
    labDatecode_->setToolTip(QCoreApplication::translate("ScenePanel", "Datecode of the first frame"));
    labTimecode_->setToolTip(QCoreApplication::translate("ScenePanel", "Timecode of the first frame"));
    labTimeStamp_->setToolTip(QCoreApplication::translate("ScenePanel", "Position of the first frame"));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    layout->addLayout(row);

    memoTitle_->setReadOnly(true);
    // With no wrapping and no vertical bar, the title and the subtitle each stay on one visible
    // line of the fixed-height box.
    memoTitle_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoTitle_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoTitle_->setToolTip(QCoreApplication::translate("ScenePanel", "Click to edit the title"));
    memoTitle_->viewport()->setCursor(Qt::PointingHandCursor);
    const QFontMetrics metrics(memoTitle_->font());
    const int frame = 2 * memoTitle_->frameWidth() + 2 * static_cast<int>(memoTitle_->document()->documentMargin());
    // Example: with a line spacing of 16, a frame width of 1 and a document margin of 4, the
    // height is 2 * 16 + 2 + 8 = 42.
    memoTitle_->setFixedHeight(kTitleLines * metrics.lineSpacing() + frame);
    // Mouse events reach the viewport rather than the QPlainTextEdit itself, so the filter is
    // installed there.
    memoTitle_->viewport()->installEventFilter(this);
    layout->addWidget(memoTitle_);

    image_->onClicked = [this] {
        if (onPictureClicked)
            onPictureClicked();
    };
    // The Fixed vertical policy keeps the panel at its hinted height, so the layout gives extra
    // height to other widgets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ScenePanel::showScene(const Scene &scene)
{
    labScene_->setText(QCoreApplication::translate("ScenePanel", "Scene %1").arg(scene.number));
    labDuration_->setText(QCoreApplication::translate("ScenePanel", "Duration %1").arg(scene.durationText));
    labDatecode_->setText(scene.datecodeText);
    labTimecode_->setText(scene.timecodeText);
    labTimeStamp_->setText(scene.startText);
    image_->setPicture(scene.thumbnail);
    // The newline puts the subtitle on the second of the kTitleLines lines.
    memoTitle_->setPlainText(scene.title + QLatin1Char('\n') + scene.subtitle);
}

void ScenePanel::clear()
{
    for (QLabel *label : {labScene_, labDuration_, labDatecode_, labTimecode_, labTimeStamp_})
        label->clear();
    // A null image makes the thumbnail paint only its black area.
    image_->setPicture({});
    memoTitle_->clear();
}

QString ScenePanel::sceneText() const { return labScene_->text(); }
QString ScenePanel::durationText() const { return labDuration_->text(); }
QString ScenePanel::datecodeText() const { return labDatecode_->text(); }
QString ScenePanel::timecodeText() const { return labTimecode_->text(); }
QString ScenePanel::startText() const { return labTimeStamp_->text(); }
QString ScenePanel::titlesText() const { return memoTitle_->toPlainText(); }

bool ScenePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The release is consumed only when a callback is set; otherwise it goes on to the default
    // handling.
    if (watched == memoTitle_->viewport() && event->type() == QEvent::MouseButtonRelease && onTitlesClicked) {
        onTitlesClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
