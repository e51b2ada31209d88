#include "ui/scenes/titleeditor.h"

#include "scenes/scnfile.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A title and a subtitle share one field of the scene file, with their line break.
constexpr int kMaxTemplateChars = kMaxScnStringChars - 2;

const QString kKeysNote = QStringLiteral(
    "When this panel is visible, add CTRL to the keys like Space, +, -, del to launch the corresponding commands. ");
// Each placeholder stays on one line with its meaning.
const QString kPlaceholders = QStringLiteral(
    "%N\u00a0number, %D\u00a0datecode, %T\u00a0timecode, %U\u00a0duration, %F\u00a0file\u00a0name, "
    "%P\u00a0folder, %E\u00a0extension, %C\u00a0codec, %I\u00a0picture, %A\u00a0sound");

}  // namespace

TTitleEditor::TTitleEditor(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      edTitre_(new QLineEdit(this)),
      edSoustitre_(new QLineEdit(this)),
      labTitres_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Edit the title of a scene"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    for (QLineEdit *field : {edTitre_, edSoustitre_}) {
        field->setMaxLength(kMaxTemplateChars);
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
        connect(field, &QLineEdit::textChanged, this, [this] { ShowPreview(); });
    }
    fields->addRow(QStringLiteral("&Title"), edTitre_);
    fields->addRow(QStringLiteral("&Subtitle"), edSoustitre_);
    layout->addLayout(fields);

    auto *placeholders = new QLabel(kPlaceholders, this);
    placeholders->setWordWrap(true);
    placeholders->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(placeholders);

    labTitres_->setTextFormat(Qt::PlainText);
    labTitres_->setFrameShape(QFrame::StyledPanel);
    labTitres_->setFrameShadow(QFrame::Sunken);
    labTitres_->setContentsMargins(6, 4, 6, 4);
    labTitres_->setMinimumHeight(2 * labTitres_->fontMetrics().lineSpacing() + 10);
    labTitres_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(labTitres_);

    auto *note = new QLabel(kKeysNote.trimmed(), this);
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
    button(QStringLiteral("Empty"), [this] { SetTemplates({}); });
    button(QStringLiteral("Studio"), [this] { SetTemplates({QStringLiteral("Scene %N: %D"), QStringLiteral("Duration = %U")}); });
    buttons->addSpacing(3 * buttons->spacing() + 12);
    buttons->addStretch(1);
    button(QStringLiteral("Abort"), [this] { Finish(TTitleEditorResult::kAbort); });
    button(QStringLiteral("All"), [this] { Finish(TTitleEditorResult::kAll); });
    button(QStringLiteral("Apply"), [this] { Finish(TTitleEditorResult::kApply); })->setDefault(true);
    layout->addLayout(buttons);
}

void TTitleEditor::Open(const TSceneTitles &templates)
{
    result_ = TTitleEditorResult::kAbort;
    SetTemplates(templates);
    show();
    raise();
    activateWindow();
    edTitre_->setFocus();
}

TSceneTitles TTitleEditor::Templates() const
{
    return {edTitre_->text(), edSoustitre_->text()};
}

void TTitleEditor::SetTemplates(const TSceneTitles &templates)
{
    edTitre_->setText(templates.Title);
    edSoustitre_->setText(templates.Subtitle);
    ShowPreview();
}

QString TTitleEditor::PreviewText() const
{
    return labTitres_->text();
}

void TTitleEditor::ShowPreview()
{
    const TSceneTitles shown = Preview ? Preview(Templates()) : Templates();
    labTitres_->setText(shown.Title + QLatin1Char('\n') + shown.Subtitle);
}

void TTitleEditor::Finish(TTitleEditorResult result)
{
    result_ = result;
    close();
}

void TTitleEditor::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (OnFinished)
        OnFinished(result_);
}
