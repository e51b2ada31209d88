/*
 * Builds the inlay editor from three group boxes (text, font, position and time) and binds each
 * control to the shared InlaySettings. Each user change writes into inlay_.settings, inlay_.kind
 * or inlay_.alignment, and then changed() redraws the three previews and calls onChanged.
 * showSettings() fills the controls under the showing_ flag, so changed() stays silent until the
 * fill ends and the previews are drawn once. setFile() and setPersonalTemplates() only feed the
 * previews. The personal lines live in their edits, where templates() reads them with the chosen
 * kind.
 */
#include "ui/player/inlayeditor.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The choices of the two editable date-format boxes, for the first and the second line; any other
// format can be typed.
const QStringList kFormats1 = {QStringLiteral("ddddd"),     QStringLiteral("tt"),        QStringLiteral("dddddd"),
                               QStringLiteral("ddddd tt"),  QStringLiteral("dddddd tt"), QStringLiteral("d mmm yyyy")};
const QStringList kFormats2 = {QStringLiteral("tt"),        QStringLiteral("ddddd"),     QStringLiteral("dddddd"),
                               QStringLiteral("ddddd t"),   QStringLiteral("dddddd tt"), QStringLiteral("d mmm yyyy")};
// Shown in the timecode preview when the file gives no timecode longer than three characters.
const QString kSampleTimecode = QStringLiteral("0:54:32:10");
const char *const kHelp = QT_TRANSLATE_NOOP(
    "InlayEditor",
    "%F = name of file (without extension) \n%E = extension of file (in principle .avi)\n%P = path of file\n"
    "%D = datecode - %T = timecode\n%C = codec - %U = duration\n%I = dimension of image\n%A = audio format ");
// Seconds stored when the duration box does not hold a whole number.
constexpr int kDefaultDuration = 5;

// A text-only tool button, checkable unless told otherwise; the colour and border buttons pass
// false because they act on a click.
QToolButton *makeToolButton(const QString &text, const QString &name, QWidget *parent, bool checkable = true)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QComboBox *formatBox(const QStringList &formats, const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(formats);
    return box;
}

// The caption of a border width: 0 gives "No border", 1 gives "1 pixel", and 3 gives "3 pixels"
// through the %1 argument.
QString borderCaption(int pixels)
{
    return pixels == 0 ? QCoreApplication::translate("InlayEditor", "No border")
           : pixels == 1 ? QCoreApplication::translate("InlayEditor", "1 pixel")
                         : QCoreApplication::translate("InlayEditor", "%1 pixels").arg(pixels);
}

// The size that follows the picture, as the size box offers and shows it.
QString autoSizeText()
{
    return QCoreApplication::translate("InlayEditor", "auto");
}

}  // namespace

InlayEditor::InlayEditor(InlaySettings &inlay, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), inlay_(inlay)
{
    setWindowTitle(QCoreApplication::translate("InlayEditor", "Edit the inlay"));
    setObjectName(QStringLiteral("EditIncrustForm"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(makeTextPage());
    layout->addWidget(makeFontPage());
    layout->addWidget(makeTimingPage());
    layout->addStretch(1);
    // Called last, once every page has made its controls, because the fill touches each of them.
    showSettings();
}

QWidget *InlayEditor::makeTextPage()
{
    auto *box = new QGroupBox(QCoreApplication::translate("InlayEditor", "Text"), this);
    auto *grid = new QGridLayout(box);
    kinds_ = new QButtonGroup(this);
    const std::pair<const char *, const char *> kinds[] = {
        {QT_TRANSLATE_NOOP("InlayEditor", "Datecode"), "tbDatecode"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Timecode"), "tbTimecode"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Personal text"), "tbTexte"}};
    // Each column has a kind button in row 0 and its preview below it in row 1; the button id i is
    // the code that chooseKind receives.
    for (int i = 0; i < 3; ++i) {
        QToolButton *button = makeToolButton(QCoreApplication::translate("InlayEditor", kinds[i].first),
                                             QString::fromLatin1(kinds[i].second), box);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        kinds_->addButton(button, i);
        grid->addWidget(button, 0, i);
        previews_[i] = new QLabel(box);
        previews_[i]->setObjectName(QStringLiteral("preview%1").arg(i));
        previews_[i]->setAlignment(Qt::AlignCenter);
        previews_[i]->setFrameShape(QFrame::StyledPanel);
        previews_[i]->setMinimumWidth(150);
        previews_[i]->setWordWrap(true);
        // Ignored horizontally, so a long preview text widens neither the window nor its column;
        // the 150-pixel minimum keeps it readable.
        previews_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Room for three wrapped lines, so that a longer preview never squeezes the rest.
        previews_[i]->setMinimumHeight(3 * previews_[i]->fontMetrics().lineSpacing() +
                                       2 * previews_[i]->frameWidth() + 4);
        grid->addWidget(previews_[i], 1, i);
    }
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) { chooseKind(id); });

    format1_ = formatBox(kFormats1, QStringLiteral("cbDatecode1"), box);
    format2_ = formatBox(kFormats2, QStringLiteral("cbDatecode2"), box);
    auto *formats = new QVBoxLayout;
    formats->addWidget(format1_);
    formats->addWidget(format2_);
    formats->addStretch(1);
    grid->addLayout(formats, 2, 0);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    // One handler serves both boxes and writes both formats each time, so the settings hold the
    // two texts as shown, whichever box changed.
    for (QComboBox *format : {format1_, format2_})
        connect(format, &QComboBox::currentTextChanged, this, [this] {
            inlay_.settings.format1 = format1_->currentText();
            inlay_.settings.format2 = format2_->currentText();
            changed();
        });

    auto *personal = new QVBoxLayout;
    personal1_ = new QLineEdit(box);
    personal1_->setObjectName(QStringLiteral("edPerso1"));
    personal2_ = new QLineEdit(box);
    personal2_->setObjectName(QStringLiteral("edPerso2"));
    personal->addWidget(personal1_);
    personal->addWidget(personal2_);
    auto *help = new QLabel(QCoreApplication::translate("InlayEditor", kHelp), box);
    help->setObjectName(QStringLiteral("helpCodes"));
    personal->addWidget(help);
    personal->addStretch(1);
    // The personal edits and the help share row 2 across columns 1 and 2, beside the formats in
    // column 0.
    grid->addLayout(personal, 2, 1, 1, 2);
    // textEdited fires for typing but not for setText; the texts stay in the edits and are never
    // written into the settings.
    for (QLineEdit *edit : {personal1_, personal2_})
        connect(edit, &QLineEdit::textEdited, this, [this] { changed(); });
    return box;
}

QWidget *InlayEditor::makeFontPage()
{
    auto *box = new QGroupBox(QCoreApplication::translate("InlayEditor", "Font"), this);
    auto *row = new QHBoxLayout(box);
    fontName_ = new QFontComboBox(box);
    fontName_->setObjectName(QStringLiteral("FontComboBox1"));
    row->addWidget(fontName_, 1);
    // Only the family name is stored; the size box and the style buttons set the other font
    // fields.
    connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        inlay_.settings.font.name = font.family();
        changed();
    });
    size_ = new QComboBox(box);
    size_->setObjectName(QStringLiteral("cbSize"));
    size_->setEditable(true);
    // The first entry is the automatic size, followed by fixed point sizes; other values can be
    // typed.
    size_->addItem(autoSizeText());
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size_->addItem(QString::number(size));
    row->addWidget(size_);
    connect(size_, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        // The translated "auto" text turns on the automatic size and keeps the last numeric size
        // as it is.
        if (text == autoSizeText()) {
            inlay_.settings.autoSize = true;
        } else {
            bool number = false;
            const int size = text.toInt(&number);
            // A size that is not a positive number leaves the size as it is.
            if (!number || size <= 0)
                return;
            inlay_.settings.autoSize = false;
            inlay_.settings.font.size = size;
        }
        changed();
    });
    //: The letter of the bold button, drawn bold.
    bold_ = makeToolButton(QCoreApplication::translate("InlayEditor", "B"), QStringLiteral("tbBold"), box);
    //: The letter of the italic button, drawn italic.
    italic_ = makeToolButton(QCoreApplication::translate("InlayEditor", "I"), QStringLiteral("tbItalic"), box);
    //: The letter of the underline button, drawn underlined.
    underline_ = makeToolButton(QCoreApplication::translate("InlayEditor", "U"), QStringLiteral("tbUnderline"), box);
    // Each style button's letter is drawn in its own style, so the three read as bold, italic and
    // underline.
    QFont styled = bold_->font();
    styled.setBold(true);
    bold_->setFont(styled);
    styled = italic_->font();
    styled.setItalic(true);
    italic_->setFont(styled);
    styled = underline_->font();
    styled.setUnderline(true);
    underline_->setFont(styled);
    for (QToolButton *style : {bold_, italic_, underline_}) {
        row->addWidget(style);
        // A toggle of any of the three rewrites all three style flags from the buttons as they
        // stand.
        connect(style, &QToolButton::toggled, this, [this] {
            inlay_.settings.font.bold = bold_->isChecked();
            inlay_.settings.font.italic = italic_->isChecked();
            inlay_.settings.font.underline = underline_->isChecked();
            changed();
        });
    }
    color_ = makeToolButton(QCoreApplication::translate("InlayEditor", "Colour"), QStringLiteral("ColorButton"), box,
                            false);
    row->addWidget(color_);
    connect(color_, &QToolButton::clicked, this, [this] { chooseColor(); });

    border_ = makeToolButton(QString(), QStringLiteral("tbBorder"), box, false);
    // The arrow gets a part of its own, so it never covers the caption; a click on
    // either part opens the choices.
    border_->setPopupMode(QToolButton::MenuButtonPopup);
    connect(border_, &QToolButton::clicked, border_, &QToolButton::showMenu);
    auto *borders = new QMenu(border_);
    borders->setObjectName(QStringLiteral("pmBorder"));
    // Six choices, from 0 to 5 pixels, each calling setBorder with its width.
    for (int pixels = 0; pixels <= 5; ++pixels)
        borders->addAction(borderCaption(pixels), this, [this, pixels] { setBorder(pixels); });
    border_->setMenu(borders);
    row->addWidget(border_);
    return box;
}

QWidget *InlayEditor::makeTimingPage()
{
    auto *box = new QGroupBox(QCoreApplication::translate("InlayEditor", "Position and time"), this);
    auto *grid = new QGridLayout(box);
    alignments_ = new QButtonGroup(this);
    const std::pair<const char *, const char *> alignments[] = {
        {QT_TRANSLATE_NOOP("InlayEditor", "Left"), "tbLeftAlign"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Centre"), "tbCenter"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Right"), "tbRightAlign"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Subtitle"), "tbSousTitre"}};
    auto *alignRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        QToolButton *button =
            makeToolButton(QCoreApplication::translate("InlayEditor", alignments[i].first),
                           QString::fromLatin1(alignments[i].second), box);
        // Ids 0 to 3 are the alignment codes that inlayAlignmentFromCode converts.
        alignments_->addButton(button, i);
        alignRow->addWidget(button);
    }
    // The kinds again beside the alignments, so that both are at hand in one row.
    alignRow->addSpacing(2 * alignRow->spacing() + 8);
    kindCopies_ = new QButtonGroup(this);
    const std::pair<const char *, const char *> kindCopies[] = {
        {QT_TRANSLATE_NOOP("InlayEditor", "Datecode"), "tbDatecodeCopy"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Timecode"), "tbTimecodeCopy"},
        {QT_TRANSLATE_NOOP("InlayEditor", "Personal text"), "tbTexteCopy"}};
    for (int i = 0; i < 3; ++i) {
        QToolButton *button =
            makeToolButton(QCoreApplication::translate("InlayEditor", kindCopies[i].first),
                           QString::fromLatin1(kindCopies[i].second), box);
        kindCopies_->addButton(button, i);
        alignRow->addWidget(button);
    }
    // Both kind groups go through chooseKind, which checks the same id in both groups, so the two
    // rows show the same kind.
    connect(kindCopies_, &QButtonGroup::idClicked, this, [this](int id) { chooseKind(id); });
    alignRow->addStretch(1);
    grid->addLayout(alignRow, 0, 0, 1, 3);
    // The alignment is stored outside the settings and reported only through onAlignment, without
    // calling changed(), so it neither redraws the previews nor calls onChanged.
    connect(alignments_, &QButtonGroup::idClicked, this, [this](int id) {
        inlay_.alignment = inlayAlignmentFromCode(id);
        if (onAlignment)
            onAlignment(inlay_.alignment);
    });

    whens_ = new QButtonGroup(this);
    const std::pair<const char *, const char *> whens[] = {
        {QT_TRANSLATE_NOOP("InlayEditor", "permanently"), "rbPermanent"},
        {QT_TRANSLATE_NOOP("InlayEditor", "once"), "rbUnique"},
        {QT_TRANSLATE_NOOP("InlayEditor", "on each new scene"), "rbScene"},
        {QT_TRANSLATE_NOOP("InlayEditor", "on each new day"), "rbJour"}};
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QCoreApplication::translate("InlayEditor", whens[i].first), box);
        radio->setObjectName(QString::fromLatin1(whens[i].second));
        whens_->addButton(radio, i);
        // Two rows by two columns: ids 0 and 1 fill column 0 at rows 1 and 2, and ids 2 and 3 fill
        // column 1; the duration takes row 1, column 2.
        grid->addWidget(radio, 1 + i % 2, i / 2);
    }
    connect(whens_, &QButtonGroup::idClicked, this, [this](int id) {
        inlay_.settings.when = inlayWhenFromCode(id);
        changed();
    });
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(new QLabel(QCoreApplication::translate("InlayEditor", "Duration (s)"), box));
    duration_ = new QLineEdit(box);
    duration_->setObjectName(QStringLiteral("edDuree"));
    duration_->setMaximumWidth(60);
    durationRow->addWidget(duration_);
    durationRow->addStretch(1);
    grid->addLayout(durationRow, 1, 2);
    // textEdited does not fire on the setText of showSettings. Spaces are trimmed and any whole
    // number is kept as typed, including zero or negative: " 7 " gives 7, while "" or "7s" gives
    // the default 5.
    connect(duration_, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool number = false;
        const int seconds = text.trimmed().toInt(&number);
        inlay_.settings.duration = number ? seconds : kDefaultDuration;
        changed();
    });
    return box;
}

void InlayEditor::setPersonalTemplates(const QString &line1, const QString &line2)
{
    // setText emits no textEdited, so nothing is announced; the previews are redrawn here instead.
    personal1_->setText(line1);
    personal2_->setText(line2);
    showPreviews();
}

QString InlayEditor::personal1() const
{
    return personal1_->text();
}

QString InlayEditor::personal2() const
{
    return personal2_->text();
}

void InlayEditor::setFile(const VideoItem *file)
{
    // Everything from a previous file is cleared first, so a null file leaves the previews on the
    // present time, the sample timecode and the templates as typed.
    fileTexts_.reset();
    fileDatecode_.reset();
    fileTimecode_.clear();
    if (file) {
        fileTexts_ = InlayFileTexts{file->bareName, file->extension, file->folder,   file->codec,
                                       file->imageText, file->audioText, file->durationText};
        // A datecode of 0 counts as none, and the preview then uses the present time.
        if (file->datecode != 0)
            fileDatecode_ = file->datecode;
        fileTimecode_ = file->timecodeText;
    }
    showPreviews();
}

InlayTemplates InlayEditor::templates() const
{
    // The personal lines come from the edits, with the file's texts when a file is set and null
    // otherwise.
    return inlayTemplates(inlay_.kind, personal1_->text(), personal2_->text(),
                            fileTexts_ ? &*fileTexts_ : nullptr);
}

void InlayEditor::chooseKind(int code)
{
    // code is a button id from 0 to 2, from either kind group; both groups are checked so they
    // agree.
    inlay_.kind = inlayKindFromCode(code);
    kinds_->button(code)->setChecked(true);
    kindCopies_->button(code)->setChecked(true);
    // The display is asked for before the change is announced.
    if (onDisplayAsked)
        onDisplayAsked();
    changed();
}

void InlayEditor::showSettings()
{
    // While showing_ is set, changed() returns at once, so the signals emitted by the setters
    // below draw no previews and call no onChanged.
    showing_ = true;
    const InlayRecord &rec = inlay_.settings;
    // The kind, alignment and when values, cast to int, are used as button ids, so they must match
    // the ids given when the groups were built.
    kinds_->button(static_cast<int>(inlay_.kind))->setChecked(true);
    kindCopies_->button(static_cast<int>(inlay_.kind))->setChecked(true);
    alignments_->button(static_cast<int>(inlay_.alignment))->setChecked(true);
    whens_->button(static_cast<int>(rec.when))->setChecked(true);
    format1_->setCurrentText(rec.format1);
    format2_->setCurrentText(rec.format2);
    fontName_->setCurrentFont(QFont(rec.font.name));
    // "auto" when autoSize is set, otherwise the point size; these are the same texts that the
    // size handler reads.
    size_->setCurrentText(rec.autoSize ? autoSizeText() : QString::number(rec.font.size));
    bold_->setChecked(rec.font.bold);
    italic_->setChecked(rec.font.italic);
    underline_->setChecked(rec.font.underline);
    border_->setText(borderCaption(rec.borderSize));
    duration_->setText(QString::number(rec.duration));
    // The colour shows as a 4-pixel bar under the button's caption; chooseColor sets the same
    // style.
    color_->setStyleSheet(QStringLiteral("QToolButton { border-bottom: 4px solid %1; }").arg(rec.font.color.name()));
    showing_ = false;
    showPreviews();
}

QLabel &InlayEditor::preview(InlayKind kind) const
{
    return *previews_[static_cast<int>(kind)];
}

void InlayEditor::showPreviews()
{
    // The file's datecode if it has one, otherwise the present time; it is shifted by
    // timeDifference and formatted with each format, one per line.
    const DateTime when = fileDatecode_.value_or(currentDateTime());
    const InlayRecord &rec = inlay_.settings;
    previews_[0]->setText(formatDateTime(rec.format1, when + rec.timeDifference) + u'\n'
                          + formatDateTime(rec.format2, when + rec.timeDifference));
    // The leading newline puts the timecode on the preview's second line; a file timecode of three
    // characters or fewer, or none, shows the sample instead.
    previews_[1]->setText(u'\n' + (fileTimecode_.size() <= 3 ? kSampleTimecode : fileTimecode_));
    // Always drawn as the personal kind, whatever kind is chosen, so all three previews stay
    // filled.
    const InlayTemplates personal =
        inlayTemplates(InlayKind::kPersonalText, personal1_->text(), personal2_->text(),
                         fileTexts_ ? &*fileTexts_ : nullptr);
    previews_[2]->setText(personal.line1 + u'\n' + personal.line2);
}

void InlayEditor::changed()
{
    if (showing_)
        return;
    showPreviews();
    if (onChanged)
        onChanged();
}

void InlayEditor::setBorder(int pixels)
{
    inlay_.settings.borderSize = pixels;
    // The caption is set here as well as in showSettings, so the button names the width just
    // picked from its menu.
    border_->setText(borderCaption(pixels));
    changed();
}

void InlayEditor::chooseColor()
{
    const QColor chosen = QColorDialog::getColor(inlay_.settings.font.color, this,
                                                 QCoreApplication::translate("InlayEditor", "Colour"));
    // QColorDialog returns an invalid colour when cancelled; the colour then stays as it was.
    if (!chosen.isValid())
        return;
    inlay_.settings.font.color = chosen;
    color_->setStyleSheet(QStringLiteral("QToolButton { border-bottom: 4px solid %1; }").arg(chosen.name()));
    changed();
}

void InlayEditor::closeEvent(QCloseEvent *event)
{
    // Ignored so the window stays open; the owner decides through onCloseAsked, and with none set
    // the close does nothing.
    event->ignore();
    if (onCloseAsked)
        onCloseAsked();
}
