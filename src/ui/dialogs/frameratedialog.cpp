/*
 * Builds a modal dialog of radio buttons whose ids are FrameRateChoice values, plus a free-text
 * rate that is used only for the personalized choice. updateState runs on every toggle and edit.
 * It enables the field for the personalized choice and enables OK only while chosenRate finds a
 * rate that chosenFrameRate parses and scaleForFrameRate accepts. ask preselects once, from the
 * first non-zero displayed rate. The accepted rate goes back as text through frameRateToText.
 */
#include "ui/dialogs/frameratedialog.h"

#include "formats/avi/aviheaderpatch.h"
#include "ui/windowadjustment.h"

#include <QButtonGroup>
#include <QCoreApplication>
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
    setWindowTitle(QCoreApplication::translate("FrameRateDialog", "Fix the video framerate"));

    auto *text = new QLabel(QCoreApplication::translate(
        "FrameRateDialog", "Indicate the new framerate in frames/sec.\nThe audio frequency will remain unchanged."));

    auto *group = new QGroupBox(QCoreApplication::translate("FrameRateDialog", "Framerate"));
    auto *groupLayout = new QVBoxLayout(group);
    // These labels are read by the same index as kFrameRateChoices, so both must list the choices
    // in the same order.
    const char *const mnemonics[] = {QT_TRANSLATE_NOOP("FrameRateDialog", "&25 frames/sec (Pal)"),
                                     QT_TRANSLATE_NOOP("FrameRateDialog", "2&9.97 frames/sec (NTSC)"),
                                     QT_TRANSLATE_NOOP("FrameRateDialog", "&personalized")};
    for (std::size_t i = 0; i < kFrameRateChoices.size(); ++i) {
        auto *radio = new QRadioButton(QCoreApplication::translate("FrameRateDialog", mnemonics[i]));
        // The button id is the choice's numeric value, so choice() can cast checkedId straight
        // back.
        choices_->addButton(radio, static_cast<int>(kFrameRateChoices[i].choice));
        groupLayout->addWidget(radio);
    }
    personalized_ = new QLineEdit;
    // The field has no validator, so any text can be typed. chosenRate alone decides whether OK is
    // enabled.
    personalized_->setToolTip(QCoreApplication::translate("FrameRateDialog", "A decimal number of frames per second"));
    auto *personalizedRow = new QFormLayout;
    auto *personalizedLabel = new QLabel(QCoreApplication::translate("FrameRateDialog", "Personalized &frequency"));
    personalizedLabel->setBuddy(personalized_);
    personalizedRow->addRow(personalizedLabel, personalized_);
    groupLayout->addLayout(personalizedRow);

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    buttons->addButton(QCoreApplication::translate("FrameRateDialog", "&Abort"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These are connected after OK exists, because updateState enables and disables it.
    connect(choices_, &QButtonGroup::idToggled, this, [this] { updateState(); });
    connect(personalized_, &QLineEdit::textChanged, this, [this] { updateState(); });
    // PAL stays checked until the first ask that comes with a file on show.
    select(FrameRateChoice::Pal);
}

FrameRateChoice FrameRateDialog::choice() const
{
    return static_cast<FrameRateChoice>(choices_->checkedId());
}

void FrameRateDialog::select(FrameRateChoice choice)
{
    // button() gives null for an id that has no button, so choice must be one of the ids added
    // above.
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
    // Both checks must pass: the text has to give a rate for the checked choice, and
    // scaleForFrameRate has to accept that rate. If either fails, the result is none.
    const std::optional<double> rate = chosenFrameRate(choice(), personalized_->text());
    if (!rate || !scaleForFrameRate(*rate))
        return std::nullopt;
    return rate;
}

std::optional<QString> FrameRateDialog::ask(double displayedFps)
{
    // A displayed rate of 0 means no file is on show, so preselection waits for a call that has
    // one. After that it is never repeated.
    if (!preselected_ && displayedFps > 0) {
        preselected_ = true;
        // The current field text is passed in, and whatever text comes back replaces it.
        const FrameRatePreselection preselection = preselectFrameRate(displayedFps, personalized_->text());
        personalized_->setText(preselection.personalizedText);
        select(preselection.choice);
    }
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const std::optional<double> rate = chosenRate();
    // The rate is read again after exec and written as the command's parameter text.
    return rate ? std::optional<QString>(frameRateToText(*rate)) : std::nullopt;
}
