#include "ui/scenes/titleeditor.h"

#include "scenes/scnfile.h"
#include "ui/closeonescape.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A title and a subtitle share one field of the scene file, with their line break.
constexpr int kMaxTemplateChars = kMaxScnStringChars - 2;

const char *const kKeysNote = QT_TRANSLATE_NOOP(
    "TitleEditor",
    "When this panel is visible, add CTRL to the keys like Space, +, -, del to launch the corresponding commands. ");
// Each placeholder stays on one line with its meaning. The literal is split after each
// no-break space that a hex letter follows, which lupdate would read as part of the escape.
//: Keep a no-break space between each placeholder and its meaning.
const char *const kPlaceholders = QT_TRANSLATE_NOOP(
    "TitleEditor",
    "%N\u00a0number, %D\u00a0" "datecode, %T\u00a0timecode, %U\u00a0" "duration, %F\u00a0" "file\u00a0name, "
    "%P\u00a0" "folder, %E\u00a0" "extension, %C\u00a0" "codec, %I\u00a0picture, %A\u00a0sound");

}  // namespace

TitleEditor::TitleEditor(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      edTitle_(new QLineEdit(this)),
      edSubtitle_(new QLineEdit(this)),
      labTitles_(new QLabel(this))
{
    setWindowTitle(QCoreApplication::translate("TitleEditor", "Edit the title of a scene"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    for (QLineEdit *field : {edTitle_, edSubtitle_}) {
        field->setMaxLength(kMaxTemplateChars);
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
        connect(field, &QLineEdit::textChanged, this, [this] { showPreview(); });
    }
    fields->addRow(QCoreApplication::translate("TitleEditor", "&Title"), edTitle_);
    fields->addRow(QCoreApplication::translate("TitleEditor", "&Subtitle"), edSubtitle_);
    layout->addLayout(fields);

    auto *placeholders = new QLabel(QCoreApplication::translate("TitleEditor", kPlaceholders), this);
    placeholders->setWordWrap(true);
    placeholders->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(placeholders);

    labTitles_->setTextFormat(Qt::PlainText);
    labTitles_->setFrameShape(QFrame::StyledPanel);
    labTitles_->setFrameShadow(QFrame::Sunken);
    labTitles_->setContentsMargins(6, 4, 6, 4);
    labTitles_->setMinimumHeight(2 * labTitles_->fontMetrics().lineSpacing() + 10);
    labTitles_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(labTitles_);

    auto *note = new QLabel(QCoreApplication::translate("TitleEditor", kKeysNote).trimmed(), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString &caption, const std::function<void()> &pressed) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, pressed);
        buttons->addWidget(b);
        return b;
    };
    // Mnemonics apart from those of the two fields (T, S).
    button(QCoreApplication::translate("TitleEditor", "&Empty"), [this] { setTemplates({}); });
    // The templates become the scenes' titles, kept in the scene file as they are written here.
    button(QCoreApplication::translate("TitleEditor", "St&udio"),
           [this] { setTemplates({QStringLiteral("Scene %N: %D"), QStringLiteral("Duration = %U")}); });
    buttons->addSpacing(3 * buttons->spacing() + 12);
    buttons->addStretch(1);
    button(QCoreApplication::translate("TitleEditor", "A&bort"), [this] { finish(TitleEditorResult::kAbort); });
    button(QCoreApplication::translate("TitleEditor", "A&ll"), [this] { finish(TitleEditorResult::kAll); });
    // Drawn as the default; a tool window has no default button, keyPressEvent makes Return it.
    button(QCoreApplication::translate("TitleEditor", "&Apply"), [this] { finish(TitleEditorResult::kApply); })
        ->setDefault(true);
    layout->addLayout(buttons);
    // Closed without a button, the result stays "Abort".
    closeOnEscape(this);
}

void TitleEditor::open(const SceneTitles &templates)
{
    result_ = TitleEditorResult::kAbort;
    setTemplates(templates);
    show();
    raise();
    activateWindow();
    edTitle_->setFocus();
}

SceneTitles TitleEditor::templates() const
{
    return {edTitle_->text(), edSubtitle_->text()};
}

void TitleEditor::setTemplates(const SceneTitles &templates)
{
    edTitle_->setText(templates.title);
    edSubtitle_->setText(templates.subtitle);
    showPreview();
}

QString TitleEditor::previewText() const
{
    return labTitles_->text();
}

void TitleEditor::showPreview()
{
    const SceneTitles shown = preview ? preview(templates()) : templates();
    labTitles_->setText(shown.title + QLatin1Char('\n') + shown.subtitle);
}

void TitleEditor::finish(TitleEditorResult result)
{
    result_ = result;
    close();
}

void TitleEditor::keyPressEvent(QKeyEvent *event)
{
    // The fields leave Return to their window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        finish(TitleEditorResult::kApply);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TitleEditor::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onFinished)
        onFinished(result_);
}
