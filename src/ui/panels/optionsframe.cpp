/*
 * Builds the settings panel: five tabs of controls, each bound to one field of the application's
 * preferences through the Check, Radios, Path and combo helpers. Every helper registers a shower
 * that copies its field into the control. ShowPreferences runs all the showers with showing_ set,
 * so the change handlers, which write a control back into its field, ignore those updates. Edits
 * that affect the running program call ApplyToProgram, and format edits refresh the example
 * previews. The Preferences tab also chooses where the preferences are stored, saves or deletes
 * them, and keeps the SendTo entry in step with its check box.
 */
#include "ui/panels/optionsframe.h"

#include "actions/appcontroller.h"
#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/paths.h"
#include "commands/nametemplates.h"
#include "files/item/itemsettings.h"
#include "prefs/savepreferences.h"
#include "shell/desktopentry.h"
#include "shell/lenientnumbers.h"
#include "ui/panels/pathedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The choices offered in the format combo boxes; the display list also serves the rename format.
// They are only suggestions, since every box is editable.
const QStringList kDisplayFormats = {QStringLiteral("tt"),        QStringLiteral("ddddd"),
                                     QStringLiteral("dddddd"),    QStringLiteral("ddddd t"),
                                     QStringLiteral("dddddd tt"), QStringLiteral("d mmm yyyy")};
const QStringList kAddFormats = {QStringLiteral("ddddd"),    QStringLiteral("tt"),
                                 QStringLiteral("dddddd"),   QStringLiteral("ddddd tt"),
                                 QStringLiteral("dddddd tt"), QStringLiteral("d mmm yyyy")};

// What "Default" puts on the Formats tab.
const QString kDefaultAddFormat = QStringLiteral("yyyy.mm.dd_hh.nn.ss_am/pm");
const QString kDefaultDisplayFormat = QStringLiteral("ddddd tt");
const QString kDefaultRenameFormat = QStringLiteral("yyyymmdd hh.nn.ss");
const QString kDefaultRenameTemplate = QStringLiteral("video'%D%E");

// Start of the caption of each Open with action; the program's base name follows it.
const QString kOpenWith = QStringLiteral("Open with ");

QString Example(const QString &text)
{
    return QStringLiteral("Example: ") + text;
}

// A caption with its field; a path's file dialog is titled with the caption.
void AddCaptioned(QFormLayout *form, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    form->addRow(label, field);
    if (auto *path = qobject_cast<TPathEdit *>(field)) {
        // The dialog title is the caption without its mnemonic ampersands, surrounding spaces or
        // trailing colon. Example: "Convert in the &following folder:" gives "Convert in the
        // following folder".
        QString title = QString(caption).remove(u'&').trimmed();
        if (title.endsWith(u':'))
            title.chop(1);
        path->SetDialogTitle(title);
    }
}

}  // namespace

// A preview in the muted italic of an example; a name longer than the panel is
// shortened in its middle rather than widening the panel, and shown whole as its tip.
class TPreviewLabel final : public QLabel {
public:
    TPreviewLabel()
    {
        // The Ignored horizontal policy lets the layout give the label any width, however long its
        // text; paintEvent then elides the text to that width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette muted = palette();
        // The placeholder text colour gives the muted look. It is set as the window text colour,
        // which paintEvent draws with.
        muted.setColor(QPalette::WindowText, muted.color(QPalette::PlaceholderText));
        setPalette(muted);
        QFont italic = font();
        italic.setItalic(true);
        setFont(italic);
    }
    void SetPreview(const QString &text)
    {
        setText(text);
        setToolTip(text);
    }

protected:
    // Draws the text instead of QLabel, so the middle of a long text becomes an ellipsis that fits
    // the contents rectangle. The full text stays in text() and in the tooltip.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

// Names the Open with actions of F3 and F4 after their programs. A program path whose base name is
// player gives "Open with player", and an empty path gives "Open with...". An action that is not
// found is skipped.
void SetOpenWithCaptions(TActionList &actions, const TPreferences &preferences)
{
    const std::pair<const char *, const QString *> rows[] = {
        {"ccOpenFichierF3", &preferences.fichierF3},
        {"ccOpenFichierF4", &preferences.fichierF4},
    };
    for (const auto &[name, program] : rows) {
        if (TCustomSuperAction *action = actions.Find(QString::fromLatin1(name))) {
            const QString bare = ExtractFileBaseName(*program);
            action->Caption = bare.isEmpty() ? QStringLiteral("Open with...") : kOpenWith + bare;
        }
    }
}

// Confirm and Inform are replaceable callbacks for questions and messages; here they show message
// boxes parented on the panel. All tabs are built before ShowPreferences, so every shower exists
// when it first runs.
TOptionsFrame::TOptionsFrame(TAppController &app, const TPreferencesPlaces &places, QWidget *parent)
    : QWidget(parent), app_(app), prefs_(app.Preferences), places_(places), tabs_(new QTabWidget)
{
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, QStringLiteral("Morvik"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    };
    Inform = [this](const QString &message, bool warning) {
        if (warning)
            QMessageBox::warning(this, QStringLiteral("Morvik"), message);
        else
            QMessageBox::information(this, QStringLiteral("Morvik"), message);
    };

    tabs_->addTab(MakePreferencesTab(), QStringLiteral("&Preferences"));
    tabs_->addTab(MakeFormatsTab(), QStringLiteral("F&ormats"));
    tabs_->addTab(MakeFoldersTab(), QStringLiteral("Fol&ders"));
    tabs_->addTab(MakeFilesTab(), QStringLiteral("F&iles"));
    tabs_->addTab(MakeDvTab(), QStringLiteral("D&V"));

    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setToolTip(QStringLiteral("Close the settings panel"));
    // Close runs the options action rather than hiding the widget here; if no such action is
    // found, nothing happens.
    connect(close, &QPushButton::clicked, this, [this] {
        if (TCustomSuperAction *options = app_.Actions().Find(QStringLiteral("taOptions")))
            options->Execute();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    ShowPreferences();
}

// A check box bound to a bool field, with the key as its object name. The shower ticks it from the
// field, and a toggle by the user writes the field and then calls after when one is given. Toggles
// caused by a shower are ignored through showing_, so after never runs during ShowPreferences.
QCheckBox *TOptionsFrame::Check(const QString &caption, const QString &key, bool TPreferences::*field,
                                std::function<void()> after)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(key);
    showers_.push_back([this, box, field] { box->setChecked(prefs_.*field); });
    connect(box, &QCheckBox::toggled, this, [this, field, after](bool checked) {
        if (showing_)
            return;
        prefs_.*field = checked;
        if (after)
            after();
    });
    return box;
}

// A group of radio buttons bound to an int field that holds the index of the ticked item. The
// button ids are the item indexes, 0 to count - 1.
QWidget *TOptionsFrame::Radios(const QString &caption, const QString &key, const QStringList &items,
                               int32_t TPreferences::*field)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(key);
    auto *buttons = new QButtonGroup(group);
    auto *layout = new QVBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i]);
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    showers_.push_back([this, buttons, field] {
        // A stored index that names no item leaves every item unticked.
        if (QAbstractButton *button = buttons->button(prefs_.*field)) {
            button->setChecked(true);
        } else if (buttons->checkedButton()) {
            // An exclusive group will not untick its checked button, so exclusivity is switched
            // off for a moment to clear it.
            buttons->setExclusive(false);
            buttons->checkedButton()->setChecked(false);
            buttons->setExclusive(true);
        }
    });
    // Only the button being ticked writes the field. The untick of the previous button arrives
    // with checked false and is ignored.
    connect(buttons, &QButtonGroup::idToggled, this, [this, field](int id, bool checked) {
        if (checked && !showing_)
            prefs_.*field = id;
    });
    return group;
}

// A path editor for a file or a folder, bound to a string field. The shower fills it with SetPath,
// and PathEdited writes the path back and then calls after when one is given.
TPathEdit *TOptionsFrame::Path(bool folder, const QString &key, QString TPreferences::*field,
                               std::function<void()> after)
{
    auto *edit = new TPathEdit(folder ? TPathEdit::Kind::Folder : TPathEdit::Kind::File);
    edit->setObjectName(key);
    showers_.push_back([this, edit, field] { edit->SetPath(prefs_.*field); });
    connect(edit, &TPathEdit::PathEdited, this, [this, field, folder, after](const QString &path) {
        // A folder always ends with its delimiter, typed or chosen: the destinations are
        // made by appending a file name to it.
        prefs_.*field = folder ? IncludeTrailingPathDelimiter(path) : path;
        if (after)
            after();
    });
    return edit;
}

QWidget *TOptionsFrame::MakePreferencesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    // Select when opening changes the list's behaviour at once, so it is applied to the program.
    // Saving the list and deinterlacing change only the stored field.
    layout->addWidget(Check(QStringLiteral("&Select when opening"), QStringLiteral("Select when opening"),
                            &TPreferences::selectWhenOpening, [this] { ApplyToProgram(); }));
    saveList_ = Check(QStringLiteral("Save the play&list when quit"), QStringLiteral("Save list when quit"),
                      &TPreferences::saveListWhenQuit);
    layout->addWidget(saveList_);
    sendTo_ = Check(QStringLiteral("Shortcut in Send&To..."), QStringLiteral("SendTo"), &TPreferences::sendTo,
                    [this] { ApplySendTo(); });
    sendTo_->setToolTip(QStringLiteral("Offer Morvik in the file manager's \"Open with\" menu for AVI files"));
    // The event filter remakes the SendTo entry when this box loses the focus; see eventFilter.
    sendTo_->installEventFilter(this);
    layout->addWidget(sendTo_);
    layout->addWidget(Check(QStringLiteral("D&einterlace the video"), QStringLiteral("Deinterlace"),
                            &TPreferences::deinterlace));

    auto *storageGroup = new QGroupBox(QStringLiteral("How to save the preferences when quit"));
    storageGroup->setObjectName(QStringLiteral("storage mode"));
    storage_ = new QButtonGroup(storageGroup);
    auto *storageLayout = new QVBoxLayout(storageGroup);
    const char *const storageMnemonics[] = {"&Normal Mode (registry)", "Porta&ble Mode ( USB key)",
                                            "Do not save &when quit"};
    // One radio per storage mode, with ids 0 to 2 as StorageModeFromIndex converts them. Each tip
    // names the file of its mode, or says the preferences are lost when the mode has no file.
    for (int mode = 0; mode < 3; ++mode) {
        auto *radio = new QRadioButton(QString::fromLatin1(storageMnemonics[mode]));
        const QString file = PreferencesFile(kPreferencesKeyPath, StorageModeFromIndex(mode), places_);
        radio->setToolTip(file.isEmpty() ? QStringLiteral("The preferences are lost when the program ends")
                                         : QStringLiteral("The preferences are kept in ") + file);
        storage_->addButton(radio, mode);
        storageLayout->addWidget(radio);
        // Each radio is filtered, so the arrow keys move the focus without choosing a mode.
        radio->installEventFilter(this);
    }
    // idClicked is used rather than a toggle, so only a click, Space or the mnemonic chooses a
    // mode. ShowStorageMode ticking a button never calls ChooseStorageMode.
    connect(storage_, &QButtonGroup::idClicked, this, [this](int id) { ChooseStorageMode(StorageModeFromIndex(id)); });
    layout->addWidget(storageGroup);

    saveNow_ = new QPushButton(QStringLiteral("S&ave the preferences now"));
    saveNow_->setToolTip(QStringLiteral("Save the current preferences into the registry."));
    connect(saveNow_, &QPushButton::clicked, this, &TOptionsFrame::SaveNow);
    delete_ = new QPushButton(QStringLiteral("Delete the p&references"));
    delete_->setToolTip(
        QStringLiteral("Delete the preferences from registry.\nAt next start, the application will be launched with "
                       "default settings."));
    connect(delete_, &QPushButton::clicked, this, &TOptionsFrame::DeleteStoredPreferences);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(saveNow_);
    buttonRow->addWidget(delete_);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    saved_ = new QLabel;
    saved_->setWordWrap(true);
    saved_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(saved_);
    layout->addStretch(1);
    return tab;
}

QWidget *TOptionsFrame::MakeFormatsTab()
{
    // An editable combo bound to a format string; typed text is kept as it is and never added to
    // the list. Every edit outside ShowPreferences writes the field, applies it to the program and
    // refreshes the previews.
    const auto combo = [this](const QString &key, const QStringList &items, QString TPreferences::*field) {
        auto *box = new QComboBox;
        box->setObjectName(key);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        box->setToolTip(QStringLiteral("Choose a format, or type one: d, dd, ddddd, m, mm, mmm, yy, yyyy, h, hh, n, nn, "
                                       "s, ss, t, tt, am/pm and 'quoted text'"));
        showers_.push_back([this, box, field] { box->setEditText(prefs_.*field); });
        connect(box, &QComboBox::editTextChanged, this, [this, field](const QString &text) {
            if (showing_)
                return;
            prefs_.*field = text;
            ApplyToProgram();
            RefreshPreviews();
        });
        return box;
    };
    const auto previewsAfter = [this] { RefreshPreviews(); };
    // Three groups whose captions share one column.
    std::vector<QLabel *> captions;
    const auto group = [&](const QString &title) {
        auto *box = new QGroupBox(title);
        auto *form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return std::pair{box, form};
    };
    const auto captioned = [&](QFormLayout *form, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption);
        label->setBuddy(field);
        captions.push_back(label);
        form->addRow(label, field);
    };
    const auto preview = [](QFormLayout *form) {
        auto *label = new TPreviewLabel;
        // The preview sits in the field column with an empty caption, under the field it
        // illustrates.
        form->addRow(QString(), label);
        return label;
    };

    auto [shownBox, shown] = group(QStringLiteral("Datecodes on show"));
    QComboBox *display = combo(QStringLiteral("Format pour Afficher Datecode"), kDisplayFormats,
                               &TPreferences::formatAfficherDatecode);
    // A second handler on the display combo tells listeners that the display format changed. It
    // runs after the combo's own handler has stored the new text, because that one was connected
    // first.
    connect(display, &QComboBox::editTextChanged, this, [this] {
        if (!showing_)
            Q_EMIT DisplayFormatChanged();
    });
    captioned(shown, QStringLiteral("Format to displa&y the datecode:"), display);
    displayPreview_ = preview(shown);

    auto [addBox, add] = group(QStringLiteral("Add datecode, add timecode"));
    captioned(add, QStringLiteral("Format to &add the datecode:"),
              combo(QStringLiteral("Format pour Ajouter Datecode"), kAddFormats, &TPreferences::formatAjouterDatecode));
    // The before-the-name boxes only move the code within the example names, so they refresh the
    // previews and do nothing else.
    add->addRow(QString(), Check(QStringLiteral("Datecode &before the name"), QStringLiteral("Datecode avant"),
                                 &TPreferences::datecodeAvant, previewsAfter));
    datecodePreview_ = preview(add);
    add->addRow(QString(), Check(QStringLiteral("&Timecode before the name"), QStringLiteral("Timcode avant"),
                                 &TPreferences::timcodeAvant, previewsAfter));
    timecodePreview_ = preview(add);

    auto [renameBox, rename] = group(QStringLiteral("Rename"));
    auto *renameTemplate = new QLineEdit;
    renameTemplate->setObjectName(QStringLiteral("template renommer"));
    renameTemplate->setToolTip(QStringLiteral("%F the name, %E the extension, %D the datecode, %T the timecode, %C the "
                                              "codec, %I the picture, %A the sound, %U the duration"));
    showers_.push_back([this, renameTemplate] { renameTemplate->setText(prefs_.templateRenommer); });
    connect(renameTemplate, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (showing_)
            return;
        prefs_.templateRenommer = text;
        RefreshPreviews();
    });
    captioned(rename, QStringLiteral("Te&mplate for renaming"), renameTemplate);
    captioned(rename, QStringLiteral("Format for re&naming:"),
              combo(QStringLiteral("Format pour Renommer"), kDisplayFormats, &TPreferences::formatRenommer));
    renamePreview_ = preview(rename);

    // Measured after all rows are added; every caption gets the largest size hint among them as
    // its minimum width.
    int captionWidth = 0;
    for (QLabel *caption : captions)
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    for (QLabel *caption : captions)
        caption->setMinimumWidth(captionWidth);

    auto *defaults = new QPushButton(QStringLiteral("Defa&ult"));
    defaults->setToolTip(QStringLiteral("Put back the usual formats of this tab"));
    connect(defaults, &QPushButton::clicked, this, &TOptionsFrame::SetDefaultFormats);
    auto *defaultsRow = new QHBoxLayout;
    defaultsRow->addWidget(defaults);
    defaultsRow->addStretch(1);

    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(shownBox);
    layout->addWidget(addBox);
    layout->addWidget(renameBox);
    layout->addLayout(defaultsRow);
    layout->addStretch(1);
    return tab;
}

QWidget *TOptionsFrame::MakeFoldersTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    AddCaptioned(form, QStringLiteral("Default folder to op&en videos"),
                 Path(true, QStringLiteral("Folder to open files"), &TPreferences::folderToOpenFiles));
    AddCaptioned(form, QStringLiteral("P&referred folder ( open with F7)"),
                 Path(true, QStringLiteral("Folder to open auto"), &TPreferences::folderToOpenAuto,
                      [this] { ApplyToProgram(); }));
    AddCaptioned(form, QStringLiteral("Default folder for the P&layLists "),
                 Path(true, QStringLiteral("Folder for playlists"), &TPreferences::folderForPlaylists,
                      [this] { ApplyToProgram(); }));
    // The destination folder is disabled while converting in the same folder. The shower
    // registered below keeps that state right whenever the preferences are shown again.
    QCheckBox *sameFolder = Check(QStringLiteral("Convert in the &same folder"), QStringLiteral("Save in the same folder"),
                                  &TPreferences::saveInSameFolder,
                                  [this] { whereToSave_->setEnabled(!prefs_.saveInSameFolder); });
    whereToSave_ = Path(true, QStringLiteral("Folder where to save"), &TPreferences::folderWhereToSave);
    form->addRow(sameFolder);
    AddCaptioned(form, QStringLiteral("Convert in the &following folder:"), whereToSave_);
    showers_.push_back([this] { whereToSave_->setEnabled(!prefs_.saveInSameFolder); });
    return tab;
}

QWidget *TOptionsFrame::MakeFilesTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Changing the F3 or F4 program renames the Open with actions through ApplyToProgram.
    const auto captions = [this] { ApplyToProgram(); };
    AddCaptioned(form, QStringLiteral("Application launched with F&3"),
                 Path(false, QStringLiteral("Fichier F3"), &TPreferences::fichierF3, captions));
    AddCaptioned(form, QStringLiteral("Application lauched with F&4"),
                 Path(false, QStringLiteral("Fichier F4"), &TPreferences::fichierF4, captions));
    AddCaptioned(form, QStringLiteral("File Pelnix or similar launched with F&2"),
                 Path(false, QStringLiteral("Pelnix File"), &TPreferences::pelnixFile));
    form->addRow(Check(QStringLiteral("&Load Pelnix"), QStringLiteral("Load Pelnix"), &TPreferences::loadPelnix));
    return tab;
}

QWidget *TOptionsFrame::MakeDvTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    auto *recompress = new QGroupBox(QStringLiteral("Recompress into DV type 2"));
    auto *recompressLayout = new QHBoxLayout(recompress);
    // Each radio group stores the index of its item, so the frequency is stored as 0, 1 or 2, not
    // as the number shown.
    recompressLayout->addWidget(Radios(QStringLiteral("DV &Frequency"), QStringLiteral("Frequence DV"),
                                       {QStringLiteral("32000"), QStringLiteral("44100"), QStringLiteral("48000")},
                                       &TPreferences::frequenceDv));
    recompressLayout->addWidget(Radios(QStringLiteral("Default &standard"), QStringLiteral("standard DV"),
                                       {QStringLiteral("Pal"), QStringLiteral("Ntsc")}, &TPreferences::standardDv));
    recompressLayout->addWidget(Radios(QStringLiteral("Image &Ratio="), QStringLiteral("ratio DV"),
                                       {QStringLiteral("4x3"), QStringLiteral("16x9")}, &TPreferences::ratioDv));
    layout->addWidget(recompress);

    auto *interval = new QLineEdit;
    interval->setObjectName(QStringLiteral("intervalle"));
    // The validator limits the text to 0 to 999999, and StrToIntLenient converts each edit into
    // the field.
    interval->setValidator(new QIntValidator(0, 999999, interval));
    interval->setToolTip(QStringLiteral("Length in seconds of the scenes of \"Create a scn file with fixed durations\""));
    showers_.push_back([this, interval] { interval->setText(QString::number(prefs_.intervalle)); });
    connect(interval, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!showing_)
            prefs_.intervalle = StrToIntLenient(text);
    });
    // About fourteen digits wide in the field's font, so the box stays narrow within its row.
    interval->setMaximumWidth(interval->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) * 2);
    auto *intervalRow = new QHBoxLayout;
    auto *intervalLabel = new QLabel(QStringLiteral("in&terval to create scenes "));
    intervalLabel->setBuddy(interval);
    intervalRow->addWidget(intervalLabel);
    intervalRow->addWidget(interval);
    intervalRow->addWidget(new QLabel(QStringLiteral("seconds")));
    intervalRow->addStretch(1);
    layout->addLayout(intervalRow);

    layout->addWidget(Radios(QStringLiteral("Format for d&uration of scenes"), QStringLiteral("Format Durée"),
                             {QStringLiteral("h:mm:ss.ff"), QStringLiteral("h:mm:ss:ff"),
                              QStringLiteral("hhours mminutes sseconds fframes")},
                             &TPreferences::formatDuree));
    layout->addStretch(1);
    return tab;
}

void TOptionsFrame::ShowPreferences()
{
    // showing_ is set while the showers run, so the controls' change handlers leave the
    // preferences untouched. Afterwards the previews are refreshed once from the shown values.
    showing_ = true;
    for (const auto &show : showers_)
        show();
    ShowStorageMode();
    showing_ = false;
    RefreshPreviews();
}

void TOptionsFrame::ShowStorageMode()
{
    const TStorageMode mode = app_.StorageMode;
    // The mode's integer value serves as the button id, matching the ids given in
    // MakePreferencesTab. With no storage, saving the list, saving now and deleting are disabled.
    // SendTo is offered only in registry mode.
    storage_->button(static_cast<int>(mode))->setChecked(true);
    saveList_->setEnabled(mode != TStorageMode::kNone);
    sendTo_->setEnabled(mode == TStorageMode::kRegistry);
    saveNow_->setEnabled(mode != TStorageMode::kNone);
    delete_->setEnabled(mode != TStorageMode::kNone);
}

void TOptionsFrame::ChooseStorageMode(TStorageMode mode)
{
    // SetStorageMode may change sendTo, so the entry is written or removed only when the flag
    // really changed. The last save message is cleared, and the controls are shown again from
    // prefs_ afterwards.
    const bool hadSendTo = prefs_.sendTo;
    SetStorageMode(app_.StorageMode, mode, prefs_, places_);
    if (prefs_.sendTo != hadSendTo)
        ApplySendTo();
    saved_->clear();
    ApplyToProgram();
    ShowPreferences();
}

void TOptionsFrame::ApplySendTo()
{
    // The entry in the user's applications folder is this platform's SendTo shortcut;
    // failing to write it only leaves the file manager's menu as it was.
    if (prefs_.sendTo)
        CreateSendToShortcut(kProgramName);
    else
        DeleteSendToShortcut(kProgramName);
}

void TOptionsFrame::ApplyToProgram()
{
    // Pushes the preferences that the running program reads directly. These are the datecode
    // display format, the list's preferred folder (ending in a delimiter), its preferred playlist
    // and its select-when-opening flag, the matching action's check state, and the Open with
    // captions.
    SetDatecodeDisplayFormat(prefs_.formatAfficherDatecode);
    TCustomFichierListBox &list = app_.List();
    list.PreferredFolder = IncludeTrailingPathDelimiter(prefs_.folderToOpenAuto);
    list.PreferredPlayList = PreferredPlaylistFile(prefs_);
    list.SelectionnerOuverts = prefs_.selectWhenOpening;
    if (TCustomSuperAction *select = app_.Actions().Find(QStringLiteral("taSelectionnerOuverts")))
        select->SetChecked(prefs_.selectWhenOpening);
    SetOpenWithCaptions(app_.Actions(), prefs_);
}

void TOptionsFrame::RefreshPreviews()
{
    // All four previews use the same current time and the same sample values, so they agree with
    // one another. The timecode preview has no date format.
    const TDateTime now = Now();
    const TNameValues sample = PreviewNameValues(now);
    displayPreview_->SetPreview(Example(FormatDateTime(prefs_.formatAfficherDatecode, now)));
    datecodePreview_->SetPreview(
        Example(ExpandTemplateName(DatecodeTemplate(prefs_.datecodeAvant), prefs_.formatAjouterDatecode, sample)));
    timecodePreview_->SetPreview(Example(ExpandTemplateName(TimecodeTemplate(prefs_.timcodeAvant), QString(), sample)));
    renamePreview_->SetPreview(Example(ExpandTemplateName(prefs_.templateRenommer, prefs_.formatRenommer, sample)));
}

void TOptionsFrame::SetDefaultFormats()
{
    // Only the Formats tab's fields are reset; they are then applied and every control is shown
    // again. The signal is emitted by hand because the display combo's handler stays silent while
    // showing_ is set.
    prefs_.formatAjouterDatecode = kDefaultAddFormat;
    prefs_.formatAfficherDatecode = kDefaultDisplayFormat;
    prefs_.formatRenommer = kDefaultRenameFormat;
    prefs_.templateRenommer = kDefaultRenameTemplate;
    prefs_.datecodeAvant = false;
    prefs_.timcodeAvant = false;
    ApplyToProgram();
    ShowPreferences();
    Q_EMIT DisplayFormatChanged();
}

void TOptionsFrame::SaveNow()
{
    // OnCollectPreferences runs first when it is set. A success is reported in the panel's label,
    // and a failure in a warning box that names the file.
    if (OnCollectPreferences)
        OnCollectPreferences();
    const QString file = PreferencesFile(kPreferencesKeyPath, app_.StorageMode, places_);
    if (SavePreferences(prefs_, app_.StorageMode, places_))
        saved_->setText(QStringLiteral("The preferences were saved in ") + file + u'.');
    else
        Inform(QStringLiteral("The preferences could not be saved in ") + file
                   + QStringLiteral(". Check that its folder exists and can be written."),
               true);
}

void TOptionsFrame::DeleteStoredPreferences()
{
    // Asked first: nothing is touched unless the user agrees.
    const TDeletion deletion = DeletePreferences(Confirm, places_);
    // Declining leaves everything as it was. A not-found result is reported as a warning; any
    // other result is reported as information.
    if (deletion == TDeletion::kDeclined)
        return;
    Inform(DeletionMessage(deletion), deletion == TDeletion::kNotFound);
    // Kept nowhere from now on, so that the exit does not write them back.
    ChooseStorageMode(TStorageMode::kNone);
}

void TOptionsFrame::showEvent(QShowEvent *event)
{
    // The controls are refreshed each time the panel is shown, so changes made while it was hidden
    // appear.
    ShowPreferences();
    QWidget::showEvent(event);
}

bool TOptionsFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Choosing a store removes the others at once: the arrow keys only move between the
    // choices, and Space (or a click, or the underlined letter) chooses.
    if (auto *radio = qobject_cast<QAbstractButton *>(watched);
        radio && storage_ && storage_->id(radio) >= 0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down and Right step forward, and Up and Left step back, wrapping round. From the last of
        // the three modes, Down goes to (2 + 1 + 3) % 3 = 0. Only the focus moves, and the key is
        // consumed so that the radio is not ticked.
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
        if (step != 0) {
            const int count = static_cast<int>(storage_->buttons().size());
            storage_->button((storage_->id(radio) + step + count) % count)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The shortcut is made again when the box loses the focus, in case it was removed meanwhile.
    if (watched == sendTo_ && event->type() == QEvent::FocusOut && sendTo_->isEnabled())
        ApplySendTo();
    return QWidget::eventFilter(watched, event);
}
