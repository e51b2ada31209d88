/*
 * Shows the active video file's details in a framed panel: the name with scn and srt badges,
 * captioned value rows, a progress row with an abort button, and a volume gauge with a slider.
 * showFileInfo(), clearFileInfo() and showPlayerStatus() update texts_ and end in showTexts().
 * That stores each value's whole text in a label property, and fitTexts() shortens those to the
 * labels' widths, again on every resize. The volume comes in through setVolume() and leaves
 * through onVolumeChosen.
 */
#include "ui/filelist/fileinfopanel.h"

#include "base/datetimeformat.h"
#include "files/item/videoitem.h"
#include "files/item/itemsettings.h"
#include "ui/icons.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace {

// The property of a value label that holds its whole text.
constexpr const char *kFullText = "fullText";
// The smallest size a long name is made to fit.
constexpr double kSmallestNamePoints = 8.0;

// Value labels ignore their text's width in the layout, so a long value never widens the panel;
// fitTexts() shortens it instead.
QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLabel *badge(const QString &text, QWidget *parent)
{
    auto *badge = new QLabel(text, parent);
    badge->setAlignment(Qt::AlignCenter);
    badge->setContentsMargins(5, 0, 5, 0);
    badge->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); border-radius: 3px; }"));
    return badge;
}

// The panel's hint: path, size and modification date as an HTML table, each cell escaped so that
// characters such as < or & in a path show as typed.
QString hintOf(const VideoItem &item)
{
    const auto row = [](const QString &caption, const QString &value) {
        return QStringLiteral("<tr><td>%1&nbsp;</td><td>%2</td></tr>")
            .arg(caption.toHtmlEscaped(), value.toHtmlEscaped());
    };
    return QStringLiteral("<table>") + row(QCoreApplication::translate("FileInfoPanel", "File"), item.path)
           + row(QCoreApplication::translate("FileInfoPanel", "Size"), fileSizeText(item))
           + row(QCoreApplication::translate("FileInfoPanel", "Modified"),
                 formatDateTime(datecodeDisplayFormat(), item.modified))
           + QStringLiteral("</table>");
}

}  // namespace

// The scn badge uses caption 7 of fileInfoCaptions(); captions 0 to 6 name the value rows.
FileInfoPanel::FileInfoPanel(QWidget *parent)
    : QFrame(parent),
      name_(new QLabel(this)),
      scn_(badge(fileInfoCaptions().value(7), this)),
      srt_(badge(QStringLiteral("srt"), this)),
      datecode_(valueLabel(this)),
      timecode_(valueLabel(this)),
      codec_(valueLabel(this)),
      image_(valueLabel(this)),
      duration_(valueLabel(this)),
      fps_(valueLabel(this)),
      audio_(valueLabel(this)),
      audioCodec_(valueLabel(this)),
      progressRow_(new QWidget(this)),
      progress_(new QProgressBar(progressRow_)),
      abort_(new QToolButton(progressRow_)),
      speaker_(new QLabel(this)),
      volume_(new QProgressBar(this)),
      volumeSlider_(new QSlider(Qt::Horizontal, this))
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

    const QStringList captions = fileInfoCaptions();
    QLabel *const values[] = {datecode_, timecode_, codec_, image_, duration_, fps_, audio_};
    // Caption i labels values[i] in grid row i + 1, row 0 being the title. The audio codec goes in
    // row 8 under the audio value, without a caption.
    for (int row = 0; row < 7; ++row) {
        auto *caption = new QLabel(captions.value(row), this);
        // Captions take the placeholder-text colour, so they read dimmer than the values.
        caption->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(caption, row + 1, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(values[row], row + 1, 1);
    }
    layout->addWidget(audioCodec_, 8, 1);
    layout->setColumnStretch(1, 1);
    // Row 9 takes any spare height, keeping the value rows at the top and the progress and volume
    // rows below.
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
    const int iconSize = fontMetrics().height();
    speaker_->setPixmap(themedIcon(QStringLiteral("volume")).pixmap(iconSize, iconSize));
    volumeRow->addWidget(speaker_);
    volume_->setRange(0, 100);
    volume_->setTextVisible(false);
    // A thin bar: with a 17-pixel line height it is at most 8 pixels tall.
    volume_->setMaximumHeight(std::max(6, iconSize / 2));
    volume_->setToolTip(QCoreApplication::translate("FileInfoPanel", "Volume"));
    volumeRow->addWidget(volume_, 1);
    // The gauge only shows; the slider is where the mouse sets the volume.
    volumeSlider_->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider_->setRange(0, 100);
    volumeSlider_->setSingleStep(10);
    volumeSlider_->setPageStep(10);
    volumeSlider_->setFocusPolicy(Qt::NoFocus);
    volumeSlider_->setToolTip(QCoreApplication::translate("FileInfoPanel", "Volume"));
    volumeSlider_->setMaximumWidth(iconSize * 6);
    // setVolume() blocks these signals, so only the user's moves of the slider are reported.
    connect(volumeSlider_, &QSlider::valueChanged, this, [this](int percent) {
        if (onVolumeChosen)
            onVolumeChosen(percent);
    });
    volumeRow->addWidget(volumeSlider_, 1);
    layout->addLayout(volumeRow, 11, 0, 1, 2);

    clearFileInfo();
}

void FileInfoPanel::showFileInfo(const ListItemRef &item)
{
    const auto *video = dynamic_cast<const VideoItem *>(item.get());
    // Any item that is not a video clears the panel rather than leaving the previous file's
    // values.
    if (!video) {
        clearFileInfo();
        return;
    }
    shown_ = item;
    texts_ = fileInfoTexts(*video);
    setToolTip(hintOf(*video));
    showTexts();
}

void FileInfoPanel::clearFileInfo()
{
    shown_.reset();
    texts_ = clearedFileInfoTexts();
    setToolTip({});
    showTexts();
}

void FileInfoPanel::showPlayerStatus(const PlayerStatus &status)
{
    const std::pair<QString *, const QString *> values[] = {
        {&texts_.datecode, &status.datecodeText}, {&texts_.timecode, &status.timecodeText},
        {&texts_.image, &status.imageText},       {&texts_.audio, &status.audioText},
        {&texts_.audioCodec, &status.audioCodecText},
    };
    bool changed = false;
    // Only non-empty values that differ replace the texts. An empty status field keeps the file's
    // own value, and an unchanged status does not refit the labels.
    for (const auto &[text, value] : values)
        if (!value->isEmpty() && *text != *value) {
            *text = *value;
            changed = true;
        }
    if (changed)
        showTexts();
}

void FileInfoPanel::showTexts()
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
    fitTexts();
}

// A value wider than its place is shortened at its end and shown whole in its hint.
void FileInfoPanel::fitTexts()
{
    for (QLabel *label : {datecode_, timecode_, codec_, image_, duration_, fps_, audio_, audioCodec_}) {
        const QString full = label->property(kFullText).toString();
        // A width of 0 means the label has no size yet. Its whole text is shown until a resize
        // elides it.
        const QString shown = label->fontMetrics().elidedText(full, Qt::ElideRight, std::max(label->width(), 1));
        label->setText(label->width() > 0 ? shown : full);
        label->setToolTip(shown == full ? QString() : full);
    }
    fitName();
}

// The name is drawn a little larger and bold; a long one is made smaller to fit,
// down to a readable size, and shortened in the middle beyond that.
void FileInfoPanel::fitName()
{
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(font().pointSizeF() + 1);
    int room = name_->width();
    // Before the layout has sized the name label, the panel's inner width stands in for it.
    if (room <= 0)
        room = contentsRect().width();
    const int wanted = QFontMetrics(nameFont).horizontalAdvance(texts_.name);
    // Example: a 10 pt font gives an 11 pt bold name. If that name needs 300 pixels and has 200,
    // the size becomes 11 × 200 / 300 ≈ 7.3, raised to the 8 pt floor; what still does not fit is
    // elided in the middle.
    if (wanted > room && wanted > 0)
        nameFont.setPointSizeF(std::max(kSmallestNamePoints, nameFont.pointSizeF() * room / wanted));
    name_->setFont(nameFont);
    name_->setText(QFontMetrics(nameFont).elidedText(texts_.name, Qt::ElideMiddle, room));
}

void FileInfoPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Every width change refits the values and the name to the new room.
    fitTexts();
}

void FileInfoPanel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    for (const CopyCommandRow &row : copyCommands()) {
        // The command is captured by value, because the lambda runs only after the loop has ended.
        QAction *copy = menu.addAction(row.caption, this, [this, command = row.command] { this->copy(command); });
        // Copy entries stay listed but disabled while no file is shown.
        copy->setEnabled(shown_ != nullptr);
    }
    menu.exec(event->globalPos());
}

void FileInfoPanel::copy(CopyCommand command) const
{
    const auto *video = dynamic_cast<const VideoItem *>(shown_.get());
    QGuiApplication::clipboard()->setText(copyText(command, texts_, video));
}

void FileInfoPanel::startProgress(int maximum)
{
    // A negative maximum becomes 0, and a 0 to 0 range makes QProgressBar show a busy indicator
    // instead of a percentage.
    progress_->setRange(0, std::max(maximum, 0));
    progress_->setValue(0);
    progressRow_->show();
}

void FileInfoPanel::setProgress(int position)
{
    progress_->setValue(std::clamp(position, progress_->minimum(), progress_->maximum()));
}

void FileInfoPanel::endProgress()
{
    progressRow_->hide();
}

bool FileInfoPanel::progressVisible() const
{
    // isHidden() reflects show() and hide() on the row itself, so the result does not change when
    // the whole panel is hidden.
    return !progressRow_->isHidden();
}

int FileInfoPanel::progressValue() const
{
    return progress_->value();
}

void FileInfoPanel::setAbortAction(QAction *abort)
{
    // The button takes its text, tooltip and enabled state from the action, and triggers it when
    // clicked.
    abort_->setDefaultAction(abort);
}

void FileInfoPanel::setVolume(int percent)
{
    volume_->setValue(std::clamp(percent, 0, 100));
    // Setting the slider here would otherwise call onVolumeChosen back; it takes the clamped
    // value.
    const QSignalBlocker quiet(volumeSlider_);
    volumeSlider_->setValue(volume_->value());
}

void FileInfoPanel::showSoundUnavailable(const QString &reason)
{
    soundAvailable_ = false;
    const int iconSize = fontMetrics().height();
    speaker_->setPixmap(themedIcon(QStringLiteral("sound-off")).pixmap(iconSize, iconSize));
    const QString tip = QCoreApplication::translate("FileInfoPanel", "No sound: %1").arg(reason);
    for (QWidget *part : {static_cast<QWidget *>(speaker_), static_cast<QWidget *>(volume_),
                          static_cast<QWidget *>(volumeSlider_)}) {
        part->setToolTip(tip);
        part->setEnabled(false);
    }
}

int FileInfoPanel::volume() const
{
    return volume_->value();
}
