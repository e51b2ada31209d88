/*
 * Builds a modal dialog of radio buttons whose ids are CodecChoice values, plus a field of up to
 * four characters that is used only for the personalized choice. Every toggle or edit runs
 * updateState, which enables the field for the personalized choice and enables OK only while
 * chosenCode has a value. ask preselects once, from the displayed codec. Later calls keep whatever
 * the user left checked and typed. The accepted text comes from chosenCodecText.
 */
#include "ui/dialogs/codecdialog.h"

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
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A code is four printable ASCII characters; the dialog pads a shorter one with spaces.
const QRegularExpression kCodeCharacters(QStringLiteral("[\\x20-\\x7E]{0,4}"));

}  // namespace

CodecDialog::CodecDialog(QWidget *parent) : QDialog(parent), choices_(new QButtonGroup(this))
{
    setWindowTitle(QCoreApplication::translate("CodecDialog", "Change the video codec"));

    auto *group = new QGroupBox(QCoreApplication::translate("CodecDialog", "Codec"));
    auto *groupLayout = new QVBoxLayout(group);
    // The codes are names; only the last choice is a word.
    const char *const mnemonics[] = {"&dvsd (Microsoft)", "ds&vd", "&CDVC (Canopus)",
                                     QT_TRANSLATE_NOOP("CodecDialog", "&personalized")};
    // mnemonics is read by the same index as kCodecChoices, so both must list the choices in the
    // same order.
    for (std::size_t i = 0; i < kCodecChoices.size(); ++i) {
        auto *radio = new QRadioButton(QCoreApplication::translate("CodecDialog", mnemonics[i]));
        // The button id is the choice's numeric value, so choice() can cast checkedId straight
        // back.
        choices_->addButton(radio, static_cast<int>(kCodecChoices[i].choice));
        groupLayout->addWidget(radio);
    }
    personalized_ = new QLineEdit;
    // The length cap and the validator together hold the field to at most four characters, each
    // from space to tilde. Any other character is refused as it is typed.
    personalized_->setMaxLength(4);
    personalized_->setValidator(new QRegularExpressionValidator(kCodeCharacters, personalized_));
    personalized_->setToolTip(
        QCoreApplication::translate("CodecDialog", "Indicate the personalized codec (4 characters)"));
    auto *personalizedRow = new QFormLayout;
    auto *personalizedLabel = new QLabel(QCoreApplication::translate("CodecDialog", "Personalized c&odec"));
    // Alt+O moves focus to the field through the label's buddy.
    personalizedLabel->setBuddy(personalized_);
    personalizedRow->addRow(personalizedLabel, personalized_);
    groupLayout->addLayout(personalizedRow);

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    ok_->setToolTip(QCoreApplication::translate("CodecDialog", "Validate the change of codec."));
    buttons->addButton(QCoreApplication::translate("CodecDialog", "&Abort"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These are connected after every widget exists, because updateState touches both the field
    // and OK.
    connect(choices_, &QButtonGroup::idToggled, this, [this] { updateState(); });
    connect(personalized_, &QLineEdit::textChanged, this, [this] { updateState(); });
    // Dvsd stays checked until the first ask preselects from a file.
    select(CodecChoice::Dvsd);
}

CodecChoice CodecDialog::choice() const
{
    // checkedId returns -1 when nothing is checked. The constructor checks a button, and an
    // exclusive group keeps one checked from then on.
    return static_cast<CodecChoice>(choices_->checkedId());
}

void CodecDialog::select(CodecChoice choice)
{
    // button() gives null for an id that has no button, so choice must be one of the ids added
    // above.
    choices_->button(static_cast<int>(choice))->setChecked(true);
    updateState();
}

void CodecDialog::updateState()
{
    personalized_->setEnabled(choice() == CodecChoice::Personalized);
    ok_->setEnabled(chosenCode().has_value());
}

std::optional<QString> CodecDialog::chosenCode() const
{
    // A personalized code that is blank or all spaces gives none, and that is what disables OK. A
    // code with content goes on to chosenCodecText.
    if (choice() == CodecChoice::Personalized && personalized_->text().trimmed().isEmpty())
        return std::nullopt;
    return chosenCodecText(choice(), personalized_->text());
}

std::optional<QString> CodecDialog::ask(const QString &displayedCodec)
{
    // preselected_ makes only the first call start from the file. Later calls keep the user's last
    // choice, even for another file.
    if (!preselected_) {
        preselected_ = true;
        // Without a file on show there is nothing to start from but the usual code.
        const CodecPreselection preselection =
            displayedCodec.isEmpty() ? CodecPreselection{CodecChoice::Dvsd, QString()} : preselectCodec(displayedCodec);
        if (preselection.choice == CodecChoice::Personalized)
            personalized_->setText(preselection.personalizedText.left(4));
        select(preselection.choice);
    }
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // chosenCode is read again after exec, so the result matches the state OK was enabled for.
    return chosenCode();
}
