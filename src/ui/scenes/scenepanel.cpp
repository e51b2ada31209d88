#include "ui/scenes/scenepanel.h"

#include "ui/scenes/scenethumbnail.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The title and the subtitle at most, as the scene file holds them with their line break.
constexpr int kTitleLines = 2;

QLabel *ValueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TScenePanel::TScenePanel(QWidget *parent)
    : QFrame(parent),
      labScene_(ValueLabel(this)),
      labDuree_(ValueLabel(this)),
      labDatecode_(ValueLabel(this)),
      labTimecode_(ValueLabel(this)),
      labTimeStamp_(ValueLabel(this)),
      image_(new TSceneThumbnail(this)),
      memoTitre_(new QPlainTextEdit(this))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);

    auto *heading = new QLabel(QStringLiteral("Scenes Editor"), this);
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
    for (QLabel *label : {labScene_, labDuree_, labDatecode_, labTimecode_, labTimeStamp_})
        texts->addWidget(label);
    labDatecode_->setToolTip(QStringLiteral("Datecode of the first frame"));
    labTimecode_->setToolTip(QStringLiteral("Timecode of the first frame"));
    labTimeStamp_->setToolTip(QStringLiteral("Position of the first frame"));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    layout->addLayout(row);

    memoTitre_->setReadOnly(true);
    memoTitre_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoTitre_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoTitre_->setToolTip(QStringLiteral("Click to edit the title"));
    memoTitre_->viewport()->setCursor(Qt::PointingHandCursor);
    const QFontMetrics metrics(memoTitre_->font());
    const int frame = 2 * memoTitre_->frameWidth() + 2 * static_cast<int>(memoTitre_->document()->documentMargin());
    memoTitre_->setFixedHeight(kTitleLines * metrics.lineSpacing() + frame);
    memoTitre_->viewport()->installEventFilter(this);
    layout->addWidget(memoTitre_);

    image_->OnClicked = [this] {
        if (OnPictureClicked)
            OnPictureClicked();
    };
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TScenePanel::ShowScene(const TSceneClass &scene)
{
    labScene_->setText(QStringLiteral("Scene ") + QString::number(scene.Number));
    labDuree_->setText(QStringLiteral("Duration ") + scene.DurationText);
    labDatecode_->setText(scene.DatecodeText);
    labTimecode_->setText(scene.TimecodeText);
    labTimeStamp_->setText(scene.StartText);
    image_->SetPicture(scene.Thumbnail);
    memoTitre_->setPlainText(scene.Title + QLatin1Char('\n') + scene.Subtitle);
}

void TScenePanel::Clear()
{
    for (QLabel *label : {labScene_, labDuree_, labDatecode_, labTimecode_, labTimeStamp_})
        label->clear();
    image_->SetPicture({});
    memoTitre_->clear();
}

QString TScenePanel::SceneText() const { return labScene_->text(); }
QString TScenePanel::DurationText() const { return labDuree_->text(); }
QString TScenePanel::DatecodeText() const { return labDatecode_->text(); }
QString TScenePanel::TimecodeText() const { return labTimecode_->text(); }
QString TScenePanel::StartText() const { return labTimeStamp_->text(); }
QString TScenePanel::TitlesText() const { return memoTitre_->toPlainText(); }

bool TScenePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == memoTitre_->viewport() && event->type() == QEvent::MouseButtonRelease && OnTitlesClicked) {
        OnTitlesClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
