#include "ui/filelist/fileinfopanel.h"

#include "base/datetimeformat.h"
#include "files/item/avifichier.h"
#include "files/item/itemsettings.h"
#include "ui/icons.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The property of a value label that holds its whole text.
constexpr const char *kFullText = "fullText";
// The smallest size a long name is made to fit.
constexpr double kSmallestNamePoints = 8.0;

QLabel *ValueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLabel *Badge(const QString &text, QWidget *parent)
{
    auto *badge = new QLabel(text, parent);
    badge->setAlignment(Qt::AlignCenter);
    badge->setContentsMargins(5, 0, 5, 0);
    badge->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); border-radius: 3px; }"));
    return badge;
}

QString HintOf(const TaviFichier &item)
{
    const auto row = [](const QString &caption, const QString &value) {
        return QStringLiteral("<tr><td>%1&nbsp;</td><td>%2</td></tr>").arg(caption, value.toHtmlEscaped());
    };
    return QStringLiteral("<table>") + row(QStringLiteral("File"), item.path)
           + row(QStringLiteral("Size"), FileSizeText(item))
           + row(QStringLiteral("Modified"), FormatDateTime(DatecodeDisplayFormat(), item.modified))
           + QStringLiteral("</table>");
}

}  // namespace

TFileInfoPanel::TFileInfoPanel(QWidget *parent)
    : QFrame(parent),
      name_(new QLabel(this)),
      scn_(Badge(FileInfoCaptions().value(7), this)),
      srt_(Badge(QStringLiteral("srt"), this)),
      datecode_(ValueLabel(this)),
      timecode_(ValueLabel(this)),
      codec_(ValueLabel(this)),
      image_(ValueLabel(this)),
      duration_(ValueLabel(this)),
      fps_(ValueLabel(this)),
      audio_(ValueLabel(this)),
      audioCodec_(ValueLabel(this)),
      progressRow_(new QWidget(this)),
      progress_(new QProgressBar(progressRow_)),
      abort_(new QToolButton(progressRow_)),
      volume_(new QProgressBar(this))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    name_->setTextFormat(Qt::PlainText);
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(2);
    auto *title = new QHBoxLayout;
    title->setSpacing(4);
    title->addWidget(name_, 1);
    title->addWidget(scn_);
    title->addWidget(srt_);
    layout->addLayout(title, 0, 0, 1, 2);

    const QStringList captions = FileInfoCaptions();
    QLabel *const values[] = {datecode_, timecode_, codec_, image_, duration_, fps_, audio_};
    for (int row = 0; row < 7; ++row) {
        auto *caption = new QLabel(captions.value(row), this);
        caption->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(caption, row + 1, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(values[row], row + 1, 1);
    }
    layout->addWidget(audioCodec_, 8, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(9, 1);

    auto *progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(4);
    progress_->setTextVisible(true);
    progressLayout->addWidget(progress_, 1);
    abort_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    progressLayout->addWidget(abort_);
    layout->addWidget(progressRow_, 10, 0, 1, 2);
    progressRow_->hide();

    auto *volumeRow = new QHBoxLayout;
    auto *speaker = new QLabel(this);
    const int iconSize = fontMetrics().height();
    speaker->setPixmap(ThemedIcon(QStringLiteral("volume")).pixmap(iconSize, iconSize));
    volumeRow->addWidget(speaker);
    volume_->setRange(0, 100);
    volume_->setTextVisible(false);
    volume_->setMaximumHeight(std::max(6, iconSize / 2));
    volume_->setToolTip(QStringLiteral("Volume"));
    volumeRow->addWidget(volume_, 1);
    layout->addLayout(volumeRow, 11, 0, 1, 2);

    ClearFileInfo();
}

void TFileInfoPanel::ShowFileInfo(const TFichierRef &item)
{
    const auto *video = dynamic_cast<const TaviFichier *>(item.get());
    if (!video) {
        ClearFileInfo();
        return;
    }
    shown_ = item;
    texts_ = FileInfoTexts(*video);
    setToolTip(HintOf(*video));
    ShowTexts();
}

void TFileInfoPanel::ClearFileInfo()
{
    shown_.reset();
    texts_ = ClearedFileInfoTexts();
    setToolTip({});
    ShowTexts();
}

void TFileInfoPanel::ShowPlayerStatus(const TPlayerStatus &status)
{
    const std::pair<QString *, const QString *> values[] = {
        {&texts_.datecode, &status.datecodeText}, {&texts_.timecode, &status.timecodeText},
        {&texts_.image, &status.imageText},       {&texts_.audio, &status.audioText},
        {&texts_.audioCodec, &status.audioCodecText},
    };
    bool changed = false;
    for (const auto &[text, value] : values)
        if (!value->isEmpty() && *text != *value) {
            *text = *value;
            changed = true;
        }
    if (changed)
        ShowTexts();
}

void TFileInfoPanel::ShowTexts()
{
    const std::pair<QLabel *, const QString *> values[] = {
        {datecode_, &texts_.datecode}, {timecode_, &texts_.timecode}, {codec_, &texts_.codec},
        {image_, &texts_.image},       {duration_, &texts_.duration}, {fps_, &texts_.fps},
        {audio_, &texts_.audio},       {audioCodec_, &texts_.audioCodec},
    };
    for (const auto &[label, text] : values)
        label->setProperty(kFullText, *text);
    scn_->setVisible(texts_.scnVisible);
    srt_->setVisible(texts_.srtVisible);
    FitTexts();
}

// A value wider than its place is shortened at its end and shown whole in its hint.
void TFileInfoPanel::FitTexts()
{
    for (QLabel *label : {datecode_, timecode_, codec_, image_, duration_, fps_, audio_, audioCodec_}) {
        const QString full = label->property(kFullText).toString();
        const QString shown = label->fontMetrics().elidedText(full, Qt::ElideRight, std::max(label->width(), 1));
        label->setText(label->width() > 0 ? shown : full);
        label->setToolTip(shown == full ? QString() : full);
    }
    FitName();
}

// The name is drawn a little larger and bold; a long one is made smaller to fit,
// down to a readable size, and shortened in the middle beyond that.
void TFileInfoPanel::FitName()
{
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(font().pointSizeF() + 1);
    int room = name_->width();
    if (room <= 0)
        room = contentsRect().width();
    const int wanted = QFontMetrics(nameFont).horizontalAdvance(texts_.name);
    if (wanted > room && wanted > 0)
        nameFont.setPointSizeF(std::max(kSmallestNamePoints, nameFont.pointSizeF() * room / wanted));
    name_->setFont(nameFont);
    name_->setText(QFontMetrics(nameFont).elidedText(texts_.name, Qt::ElideMiddle, room));
}

void TFileInfoPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FitTexts();
}

void TFileInfoPanel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    for (const TCopyCommandRow &row : CopyCommands()) {
        QAction *copy = menu.addAction(row.caption, this, [this, command = row.command] { Copy(command); });
        copy->setEnabled(shown_ != nullptr);
    }
    menu.exec(event->globalPos());
}

void TFileInfoPanel::Copy(TCopyCommand command) const
{
    const auto *video = dynamic_cast<const TaviFichier *>(shown_.get());
    QGuiApplication::clipboard()->setText(CopyText(command, texts_, video));
}

void TFileInfoPanel::StartProgress(int maximum)
{
    progress_->setRange(0, std::max(maximum, 0));
    progress_->setValue(0);
    progressRow_->show();
}

void TFileInfoPanel::SetProgress(int position)
{
    progress_->setValue(std::clamp(position, progress_->minimum(), progress_->maximum()));
}

void TFileInfoPanel::EndProgress()
{
    progressRow_->hide();
}

bool TFileInfoPanel::ProgressVisible() const
{
    return !progressRow_->isHidden();
}

int TFileInfoPanel::ProgressValue() const
{
    return progress_->value();
}

void TFileInfoPanel::SetAbortAction(QAction *abort)
{
    abort_->setDefaultAction(abort);
}

void TFileInfoPanel::SetVolume(int percent)
{
    volume_->setValue(std::clamp(percent, 0, 100));
}

int TFileInfoPanel::Volume() const
{
    return volume_->value();
}
