#include "ui/dialogs/frameratedialog.h"

#include "formats/avi/aviheaderpatch.h"
#include "ui/windowadjustment.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrameRateDialog::FrameRateDialog(QWidget *parent) : QDialog(parent), choices_(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Fix the video framerate"));

    auto *text = new QLabel(QStringLiteral("Indicate the new framerate in frames/sec.\nThe audio frequency will remain unchanged."));

    auto *group = new QGroupBox(QStringLiteral("Framerate"));
    auto *groupLayout = new QVBoxLayout(group);
    const char *const mnemonics[] = {"&25 frames/sec (Pal)", "2&9.97 frames/sec (NTSC)", "&personalized"};
    for (std::size_t i = 0; i < kFrameRateChoices.size(); ++i) {
        auto *radio = new QRadioButton(QString::fromLatin1(mnemonics[i]));
        choices_->addButton(radio, static_cast<int>(kFrameRateChoices[i].choice));
        groupLayout->addWidget(radio);
    }
    personalized_ = new QLineEdit;
    personalized_->setToolTip(QStringLiteral("A decimal number of frames per second"));
    auto *personalizedRow = new QFormLayout;
    auto *personalizedLabel = new QLabel(QStringLiteral("Personalized &frequency"));
    personalizedLabel->setBuddy(personalized_);
    personalizedRow->addRow(personalizedLabel, personalized_);
    groupLayout->addLayout(personalizedRow);

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    buttons->addButton(QStringLiteral("&Abort"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(choices_, &QButtonGroup::idToggled, this, [this] { updateState(); });
    connect(personalized_, &QLineEdit::textChanged, this, [this] { updateState(); });
    select(FrameRateChoice::Pal);
}

FrameRateChoice FrameRateDialog::choice() const
{
    return static_cast<FrameRateChoice>(choices_->checkedId());
}

void FrameRateDialog::select(FrameRateChoice choice)
{
    choices_->button(static_cast<int>(choice))->setChecked(true);
    updateState();
}

void FrameRateDialog::updateState()
{
    personalized_->setEnabled(choice() == FrameRateChoice::Personalized);
    ok_->setEnabled(chosenRate().has_value());
}

std::optional<double> FrameRateDialog::chosenRate() const
{
    const std::optional<double> rate = chosenFrameRate(choice(), personalized_->text());
    if (!rate || !scaleForFrameRate(*rate))
        return std::nullopt;
    return rate;
}

std::optional<QString> FrameRateDialog::ask(double displayedFps)
{
    if (!preselected_ && displayedFps > 0) {
        preselected_ = true;
        const FrameRatePreselection preselection = preselectFrameRate(displayedFps, personalized_->text());
        personalized_->setText(preselection.personalizedText);
        select(preselection.choice);
    }
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const std::optional<double> rate = chosenRate();
    return rate ? std::optional<QString>(frameRateToText(*rate)) : std::nullopt;
}
