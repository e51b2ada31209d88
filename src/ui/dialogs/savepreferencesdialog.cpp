/*
 * Builds the question asked before exit about where the preferences are to be kept, and returns
 * the user's pick. The question's text is sized to the desktop font and the dialog is made wide
 * enough for it. Each of three accept buttons records its storage mode in choice_ before closing
 * the dialog. ask() clears choice_, runs the dialog and hands back that mode, or none when the
 * dialog is closed any other way.
 */
#include "ui/dialogs/savepreferencesdialog.h"

#include "ui/windowadjustment.h"
#include "ui/taggedtextview.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

//: Rich text of the program's tag language: keep every tag; "<size 10>" is replaced by the size shown.
const char *const kQuestionSource = QT_TRANSLATE_NOOP(
    "SavePreferencesDialog",
    "<br><size 10><i>Do you want to save your preferences and find them again on next start?<br><br>Click on your "
    "choice:</i><br><br>* either to save them in your configuration folder (normal mode).<br>* either to save them in a "
    "file beside the program (portable mode).<br>* either not to save them. In the last case, all preferences will be lost, and the default "
    "values will be loaded on the next start.<br></size>");

}  // namespace

// Built from the untranslated source, so this constant keeps the text exactly as written, size tag
// included.
const QString kSavePrefsQuestion = QString::fromUtf8(kQuestionSource);

SavePreferencesDialog::SavePreferencesDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("SavePreferencesDialog", "Saving the preferences of Morvik"));

    auto *question = new TaggedTextView;
    // The question's size 10, unless the desktop's own font is larger.
    const int points = std::max(10, qRound(question->font().pointSizeF()));
    const QString text = QCoreApplication::translate("SavePreferencesDialog", kQuestionSource);
    // Example: a 9 pt desktop font gives 10, and an 11.6 pt one rounds to 12, so the translated
    // text's "<size 10>" becomes "<size 12>"; the replacement applies only where a translation
    // kept that tag unchanged.
    question->setRichText(QString(text).replace(QStringLiteral("<size 10>"), QStringLiteral("<size %1>").arg(points)));
    // Wide enough that the question stays on one line and the longest line breaks once.
    QFont shown = question->font();
    shown.setPointSize(points);
    // Example: an average character 7 pixels wide gives a minimum width of 525 pixels.
    question->setMinimumWidth(QFontMetrics(shown).averageCharWidth() * 75);
    question->fitToText(question->minimumWidth());

    // Made in the dialog, so that the button set as default is the dialog's default.
    auto *buttons = new QDialogButtonBox(this);
    const std::pair<const char *, StorageMode> choices[] = {
        {QT_TRANSLATE_NOOP("SavePreferencesDialog", "&Normal"), StorageMode::kRegistry},
        {QT_TRANSLATE_NOOP("SavePreferencesDialog", "&Portable"), StorageMode::kIniFile},
        {QT_TRANSLATE_NOOP("SavePreferencesDialog", "N&one"), StorageMode::kNone},
    };
    for (const auto &[caption, mode] : choices) {
        QPushButton *button = buttons->addButton(QCoreApplication::translate("SavePreferencesDialog", caption),
                                                 QDialogButtonBox::AcceptRole);
        // Each button stores its own mode and calls accept() itself, since the box's accepted
        // signal is left unconnected; the dialog therefore never closes as accepted without
        // choice_ set.
        connect(button, &QPushButton::clicked, this, [this, mode = mode] {
            choice_ = mode;
            accept();
        });
        // An empty path means that mode stores nothing, and the hint then says so instead of
        // naming a file.
        const QString file = preferencesFile(kPreferencesKeyPath, mode, PreferencesPlaces::ofThisProgram());
        button->setToolTip(file.isEmpty() ? QCoreApplication::translate("SavePreferencesDialog",
                                                                        "Keep nothing: the next start has the default "
                                                                        "settings")
                                          : QCoreApplication::translate("SavePreferencesDialog", "Save them in %1")
                                                .arg(file));
        if (mode == StorageMode::kRegistry)
            button->setDefault(true);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<StorageMode> SavePreferencesDialog::ask()
{
    // Cleared first so that a choice from an earlier showing is not returned again.
    choice_.reset();
    adjustForm(this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return choice_;
}
