/*
 * Builds the settings side panel, whose tabs of controls each read and write one field of the
 * controller's Preferences as soon as the user changes them. Every control registers a "shower"
 * lambda in showers_ that copies its field into it, and connects a change signal that writes back.
 * showPreferences runs all showers with showing_ set, so the signals they fire are ignored instead
 * of echoing values back or reapplying them. Changes that the rest of the program must see go
 * through applyToProgram, and format changes also refresh the preview labels through
 * refreshPreviews. The storage-mode radios, the save and delete buttons and the SendTo shortcut
 * work with the controller's storage mode through chooseStorageMode.
 */
#include "ui/panels/settingspanel.h"

#include "actions/appcontroller.h"
#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/paths.h"
#include "commands/work/nametemplates.h"
#include "files/item/itemsettings.h"
#include "prefs/savepreferences.h"
#include "shell/desktopentry.h"
#include "shell/lenientnumbers.h"
#include "ui/panels/pathedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

// Items of the display and rename format combos. Both combos are editable, so these are
// suggestions and not the only accepted values.
const QStringList kDisplayFormats = {QStringLiteral("tt"),        QStringLiteral("ddddd"),
                                     QStringLiteral("dddddd"),    QStringLiteral("ddddd t"),
                                     QStringLiteral("dddddd tt"), QStringLiteral("d mmm yyyy")};
// Items of the "add datecode" combo only: the same choices, in a different order.
const QStringList kAddFormats = {QStringLiteral("ddddd"),    QStringLiteral("tt"),
                                 QStringLiteral("dddddd"),   QStringLiteral("ddddd tt"),
                                 QStringLiteral("dddddd tt"), QStringLiteral("d mmm yyyy")};

// What "Default" puts on the Formats tab.
const QString kDefaultAddFormat = QStringLiteral("yyyy.mm.dd_hh.nn.ss_am/pm");
// Applied by setDefaultFormats with the add format above, and both "before the name" boxes are
// cleared at the same time.
const QString kDefaultDisplayFormat = QStringLiteral("ddddd tt");
const QString kDefaultRenameFormat = QStringLiteral("yyyymmdd hh.nn.ss");
const QString kDefaultRenameTemplate = QStringLiteral("video'%D%E");

// Wraps a preview in the translated "Example: %1", so each preview label reads as a sample and not
// as a setting.
QString example(const QString &text)
{
    return QCoreApplication::translate("SettingsPanel", "Example: %1").arg(text);
}

// A caption with its field; a path's file dialog is titled with the caption.
void addCaptioned(QFormLayout *form, const QString &caption, QWidget *field)
{
    // The label is made the field's buddy, so the mnemonic in the caption moves the focus to the
    // field.
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    form->addRow(label, field);
    if (auto *path = qobject_cast<PathEdit *>(field)) {
        // Example: "&Quality (lower is better):" loses its ampersand and then its colon, giving
        // "Quality (lower is better)". "Default folder for the P&layLists " becomes "Default
        // folder for the PlayLists" after the trim.
        QString title = QString(caption).remove(u'&').trimmed();
        // A translation may put a space before the colon.
        if (title.endsWith(u':'))
            title = title.chopped(1).trimmed();
        path->setDialogTitle(title);
    }
}

}  // namespace

// A preview in the muted italic of an example; a name longer than the panel is
// shortened in its middle rather than widening the panel, and shown whole as its tip.
class PreviewLabel final : public QLabel {
public:
    // Horizontal size policy Ignored keeps a long preview from raising the panel's minimum width.
    // The text colour is the palette's placeholder colour.
    PreviewLabel()
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette muted = palette();
        muted.setColor(QPalette::WindowText, muted.color(QPalette::PlaceholderText));
        setPalette(muted);
        QFont italic = font();
        italic.setItalic(true);
        setFont(italic);
    }
    void setPreview(const QString &text)
    {
        // The tooltip always carries the full text, because paintEvent may draw it shortened.
        setText(text);
        setToolTip(text);
    }

protected:
    // Draws the text itself instead of letting QLabel draw it, so it can be elided to the current
    // contents width. For example, a long rename preview keeps its start and its extension, with
    // an ellipsis in the middle.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

// Recomputed by applyToProgram after every change to the F3 or F4 program, so the menu captions
// follow the chosen files.
void setOpenWithCaptions(ActionList &actions, const Preferences &preferences)
{
    // Pointers into preferences, so the loop reads the current values of both fields without
    // copying them.
    const std::pair<ActionId, const QString *> rows[] = {
        {ActionId::OpenWithF3, &preferences.fileF3},
        {ActionId::OpenWithF4, &preferences.fileF4},
    };
    for (const auto &[id, program] : rows) {
        const QString bare = extractFileBaseName(*program);
        // An empty base name, meaning no program was chosen, gives the generic caption. Otherwise
        // "/usr/bin/vlc" gives "Open with vlc".
        actions.action(id).caption = bare.isEmpty()
                                         ? QCoreApplication::translate("SettingsPanel", "Open with...")
                                         : QCoreApplication::translate("SettingsPanel", "Open with %1").arg(bare);
    }
}

// The storage and SendTo state shown by the panel belongs to app, and prefs_ refers to
// app.preferences. All edits therefore land in the controller's live preferences and are not
// copied.
SettingsPanel::SettingsPanel(AppController &app, const PreferencesPlaces &places, QWidget *parent)
    : QWidget(parent), app_(app), prefs_(app.preferences), places_(places), tabs_(new QTabWidget)
{
    // The default answer is No, so pressing Enter or closing the box declines. Tests or callers
    // can replace confirm and inform after construction.
    confirm = [this](const QString &question) {
        return QMessageBox::question(this, QStringLiteral("Morvik"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    };
    inform = [this](const QString &message, bool warning) {
        if (warning)
            QMessageBox::warning(this, QStringLiteral("Morvik"), message);
        else
            QMessageBox::information(this, QStringLiteral("Morvik"), message);
    };

    // The tab builders fill showers_ as they go. The call to showPreferences at the end must
    // therefore come after all of them.
    tabs_->addTab(makePreferencesTab(), tr("&Preferences"));
    tabs_->addTab(makeFormatsTab(), tr("F&ormats"));
    tabs_->addTab(makeFoldersTab(), tr("Fol&ders"));
    tabs_->addTab(makeFilesTab(), tr("F&iles"));
    tabs_->addTab(makeDvTab(), tr("D&V"));
    tabs_->addTab(makeSharingTab(), tr("S&haring"));
    // Given the keyboard, the panel gives it to its tabs, where Ctrl+Tab turns them.
    setFocusProxy(tabs_);

    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    close->setToolTip(tr("Close the settings panel"));
    // Close does not hide the panel itself. It runs the same Settings action that opened it, so
    // the action's state and the panel's visibility stay in step.
    connect(close, &QPushButton::clicked, this, [this] { app_.actions().action(ActionId::Settings).execute(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    // The first fill of the controls, from the preferences and storage mode current at
    // construction.
    showPreferences();
}

// The after callback runs only for user changes. While showPreferences is filling the box, the
// toggled handler returns at once, so after is skipped too.
QCheckBox *SettingsPanel::check(const QString &caption, const QString &key, bool Preferences::*field,
                                std::function<void()> after)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(key);
    // The shower's setChecked emits toggled. The showing_ guard below is what keeps that from
    // writing the value straight back.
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

// The button ids are the item indices, so the preference holds a zero-based position in items. For
// example, dvSampleRateIndex 2 ticks "48000".
QWidget *SettingsPanel::radios(const QString &caption, const QString &key, const QStringList &items,
                               int32_t Preferences::*field, Qt::Orientation orientation)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(key);
    auto *buttons = new QButtonGroup(group);
    // The horizontal layout is for groups whose few short items fit side by side. The default lays
    // them out one under the other.
    auto *layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, group);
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
            // An exclusive group refuses to untick its checked button. Exclusivity is lifted for
            // the single uncheck and restored, leaving no item ticked for an out-of-range stored
            // value.
            buttons->setExclusive(false);
            buttons->checkedButton()->setChecked(false);
            buttons->setExclusive(true);
        }
    });
    // Only the button being ticked stores its id. Unticking the previous button also fires
    // idToggled, with checked false, and is ignored.
    connect(buttons, &QButtonGroup::idToggled, this, [this, field](int id, bool checked) {
        if (checked && !showing_)
            prefs_.*field = id;
    });
    return group;
}

// Unlike the other binders, the change handler has no showing_ guard. It reacts to PathEdited, not
// to the path set by the shower.
PathEdit *SettingsPanel::path(bool folder, const QString &key, QString Preferences::*field,
                               std::function<void()> after)
{
    // The key becomes the object name here, as in the other binders.
    auto *edit = new PathEdit(folder ? PathEdit::Kind::Folder : PathEdit::Kind::File);
    edit->setObjectName(key);
    showers_.push_back([this, edit, field] { edit->setPath(prefs_.*field); });
    connect(edit, &PathEdit::PathEdited, this, [this, field, folder, after](const QString &path) {
        // A folder always ends with its delimiter, typed or chosen: the destinations are
        // made by appending a file name to it.
        prefs_.*field = folder ? includeTrailingPathDelimiter(path) : path;
        if (after)
            after();
    });
    return edit;
}

QWidget *SettingsPanel::makePreferencesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    layout->addWidget(check(tr("&Select when opening"), QStringLiteral("Select when opening"),
                            &Preferences::selectWhenOpening, [this] { applyToProgram(); }));
    // Kept in a member so that showStorageMode can disable it when the preferences are kept
    // nowhere.
    saveList_ = check(tr("Save the play&list when quit"), QStringLiteral("Save list when quit"),
                      &Preferences::saveListWhenQuit);
    layout->addWidget(saveList_);
    // The box creates or deletes the desktop entry on every toggle. It is only enabled in the
    // storage mode that showStorageMode allows for it.
    sendTo_ = check(tr("Shortcut in \"&Open with\"..."), QStringLiteral("SendTo"), &Preferences::sendTo,
                    [this] { applySendTo(); });
    sendTo_->setToolTip(tr("Offer Morvik in the file manager's \"Open with\" menu for AVI files"));
    // The filter re-creates the shortcut when this box loses focus. See eventFilter.
    sendTo_->installEventFilter(this);
    layout->addWidget(sendTo_);
    layout->addWidget(check(tr("D&einterlace the video"), QStringLiteral("Deinterlace"),
                            &Preferences::deinterlace));

    auto *storageGroup = new QGroupBox(tr("How to save the preferences when quit"));
    storageGroup->setObjectName(QStringLiteral("storage mode"));
    // Buttons in this group are not bound through radios. Their state comes from app_.storageMode,
    // not from a preference field.
    storage_ = new QButtonGroup(storageGroup);
    auto *storageLayout = new QVBoxLayout(storageGroup);
    const char *const storageMnemonics[] = {QT_TR_NOOP("&Normal Mode (configuration file)"),
                                            QT_TR_NOOP("Porta&ble Mode ( USB key)"),
                                            QT_TR_NOOP("Do not save &when quit")};
    for (int mode = 0; mode < 3; ++mode) {
        auto *radio = new QRadioButton(tr(storageMnemonics[mode]));
        // An empty file name means the mode stores nothing, and the tooltip says so instead of
        // naming a file.
        const QString file = preferencesFile(kPreferencesKeyPath, storageModeFromIndex(mode), places_);
        radio->setToolTip(file.isEmpty() ? tr("The preferences are lost when the program ends")
                                         : tr("The preferences are kept in %1").arg(file));
        storage_->addButton(radio, mode);
        storageLayout->addWidget(radio);
        // The filter replaces the arrow-key behaviour of these radios, so moving between them does
        // not choose a store.
        radio->installEventFilter(this);
    }
    // idClicked fires only on user action, not on the setChecked in showStorageMode. Redisplaying
    // the mode therefore never re-runs the change of store.
    connect(storage_, &QButtonGroup::idClicked, this, [this](int id) { chooseStorageMode(storageModeFromIndex(id)); });
    layout->addWidget(storageGroup);

    saveNow_ = new QPushButton(tr("S&ave the preferences now"));
    saveNow_->setToolTip(tr("Save the current preferences into their configuration file."));
    connect(saveNow_, &QPushButton::clicked, this, &SettingsPanel::saveNow);
    delete_ = new QPushButton(tr("Delete the p&references"));
    delete_->setToolTip(
        tr("Delete the configuration file of the preferences.\nAt next start, the application will be launched with "
           "default settings."));
    connect(delete_, &QPushButton::clicked, this, &SettingsPanel::deleteStoredPreferences);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(saveNow_);
    buttonRow->addWidget(delete_);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    // Shows the file of the last successful "Save now". chooseStorageMode clears it, because it no
    // longer describes the current store.
    saved_ = new QLabel;
    saved_->setWordWrap(true);
    saved_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(saved_);
    layout->addStretch(1);
    return tab;
}

QWidget *SettingsPanel::makeFormatsTab()
{
    // The editable combos store the edited text as it is typed. Each edit reapplies the display
    // format to the program and redraws the previews.
    const auto combo = [this](const QString &key, const QStringList &items, QString Preferences::*field) {
        auto *box = new QComboBox;
        box->setObjectName(key);
        box->setEditable(true);
        // NoInsert keeps a typed format from being appended to the item list when Enter is
        // pressed.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        box->setToolTip(tr("Choose a format, or type one: d, dd, ddddd, m, mm, mmm, yy, yyyy, h, hh, n, nn, "
                           "s, ss, t, tt, am/pm and 'quoted text'"));
        showers_.push_back([this, box, field] { box->setEditText(prefs_.*field); });
        connect(box, &QComboBox::editTextChanged, this, [this, field](const QString &text) {
            if (showing_)
                return;
            prefs_.*field = text;
            applyToProgram();
            refreshPreviews();
        });
        return box;
    };
    // Used by the two "before the name" boxes, whose change affects only the previews.
    const auto previewsAfter = [this] { refreshPreviews(); };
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
        auto *label = new PreviewLabel;
        // An empty caption puts the preview under its field, in the field column.
        form->addRow(QString(), label);
        return label;
    };

    auto [shownBox, shown] = group(tr("Datecodes on show"));
    QComboBox *display = combo(QStringLiteral("Format pour Afficher Datecode"), kDisplayFormats,
                               &Preferences::formatDisplayDatecode);
    // Connected after the combo's own handler, so Qt calls it second. Listeners of
    // DisplayFormatChanged therefore already see the new format in the preferences.
    connect(display, &QComboBox::editTextChanged, this, [this] {
        if (!showing_)
            Q_EMIT DisplayFormatChanged();
    });
    captioned(shown, tr("Format to displa&y the datecode:"), display);
    displayPreview_ = preview(shown);

    auto [addBox, add] = group(tr("Add datecode, add timecode"));
    captioned(add, tr("Format to &add the datecode:"),
              combo(QStringLiteral("Format pour Ajouter Datecode"), kAddFormats, &Preferences::formatAddDatecode));
    add->addRow(QString(), check(tr("Datecode &before the name"), QStringLiteral("Datecode avant"),
                                 &Preferences::datecodeBefore, previewsAfter));
    datecodePreview_ = preview(add);
    add->addRow(QString(), check(tr("&Timecode before the name"), QStringLiteral("Timcode avant"),
                                 &Preferences::timcodeBefore, previewsAfter));
    timecodePreview_ = preview(add);

    auto [renameBox, rename] = group(tr("Rename"));
    auto *renameTemplate = new QLineEdit;
    renameTemplate->setObjectName(QStringLiteral("template renommer"));
    renameTemplate->setToolTip(tr("%F the name, %E the extension, %D the datecode, %T the timecode, %C the "
                                  "codec, %I the picture, %A the sound, %U the duration"));
    showers_.push_back([this, renameTemplate] { renameTemplate->setText(prefs_.templateRename); });
    // A template change only affects the rename preview, so applyToProgram is not called here.
    connect(renameTemplate, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (showing_)
            return;
        prefs_.templateRename = text;
        refreshPreviews();
    });
    captioned(rename, tr("Te&mplate for renaming"), renameTemplate);
    captioned(rename, tr("Format for re&naming:"),
              combo(QStringLiteral("Format pour Renommer"), kDisplayFormats, &Preferences::formatRename));
    renamePreview_ = preview(rename);

    // The widest caption's size hint becomes every caption's minimum width, so the three groups
    // line up in one column.
    int captionWidth = 0;
    for (QLabel *caption : captions)
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    for (QLabel *caption : captions)
        caption->setMinimumWidth(captionWidth);

    auto *defaults = new QPushButton(tr("Defa&ult"));
    defaults->setToolTip(tr("Put back the usual formats of this tab"));
    // See setDefaultFormats for what is reset and why the signal is emitted there.
    connect(defaults, &QPushButton::clicked, this, &SettingsPanel::setDefaultFormats);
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

QWidget *SettingsPanel::makeFoldersTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    // WrapAllRows puts each caption above its field, leaving the long paths the full width.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addCaptioned(form, tr("Default folder to op&en videos"),
                 path(true, QStringLiteral("Folder to open files"), &Preferences::folderToOpenFiles));
    addCaptioned(form, tr("P&referred folder ( open with F7)"),
                 path(true, QStringLiteral("Folder to open auto"), &Preferences::folderToOpenAuto,
                      [this] { applyToProgram(); }));
    addCaptioned(form, tr("Default folder for the P&layLists "),
                 path(true, QStringLiteral("Folder for playlists"), &Preferences::folderForPlaylists,
                      [this] { applyToProgram(); }));
    // The after callback only runs on user toggles. The shower added at 392 does the same enabling
    // when preferences are displayed.
    QCheckBox *sameFolder = check(tr("Convert in the &same folder"), QStringLiteral("Save in the same folder"),
                                  &Preferences::saveInSameFolder,
                                  [this] { whereToSave_->setEnabled(!prefs_.saveInSameFolder); });
    // The lambda above reads whereToSave_ when it runs, not when it is made, so assigning the
    // member after creating the box is enough.
    whereToSave_ = path(true, QStringLiteral("Folder where to save"), &Preferences::folderWhereToSave);
    form->addRow(sameFolder);
    addCaptioned(form, tr("Convert in the &following folder:"), whereToSave_);
    showers_.push_back([this] { whereToSave_->setEnabled(!prefs_.saveInSameFolder); });
    return tab;
}

QWidget *SettingsPanel::makeFilesTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The F3 and F4 programs name the "Open with" actions, so changing either reapplies the
    // captions through applyToProgram.
    const auto captions = [this] { applyToProgram(); };
    addCaptioned(form, tr("Application launched with F&3"),
                 path(false, QStringLiteral("Fichier F3"), &Preferences::fileF3, captions));
    addCaptioned(form, tr("Application lauched with F&4"),
                 path(false, QStringLiteral("Fichier F4"), &Preferences::fileF4, captions));
    addCaptioned(form, tr("File Pelnix or similar launched with F&2"),
                 path(false, QStringLiteral("Pelnix File"), &Preferences::pelnixFile));
    form->addRow(check(tr("&Load Pelnix"), QStringLiteral("Load Pelnix"), &Preferences::loadPelnix));

    // The files "Split in recordings" writes.
    const auto textField = [this](const QString &key, QString Preferences::*field, const QString &hint) {
        auto *edit = new QLineEdit;
        edit->setObjectName(key);
        edit->setToolTip(hint);
        showers_.push_back([this, edit, field] { edit->setText(prefs_.*field); });
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
            if (!showing_)
                prefs_.*field = text;
        });
        return edit;
    };
    auto *split = new QGroupBox(tr("Split in recordings"));
    auto *splitForm = new QFormLayout(split);
    splitForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    splitForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addCaptioned(splitForm, tr("Template for the recordings' na&mes"),
                 textField(QStringLiteral("Recording name template"), &Preferences::templateRecording,
                           tr("%D the recording's start; of the video: %F its name, %T its timecode, %C its "
                              "codec, %I its picture, %A its sound, %U its duration")));
    addCaptioned(splitForm, tr("Date &format of %D"),
                 textField(QStringLiteral("Recording date format"), &Preferences::formatRecording,
                           tr("d, dd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss and 'quoted text'")));
    splitForm->addRow(check(tr("Cut at the scenes of the scn file where one e&xists"),
                            QStringLiteral("Split by scn file"), &Preferences::splitByScn));
    form->addRow(split);

    // What "Export the catalogue" writes, in the order the preference numbers them.
    auto *catalogue = new QComboBox;
    catalogue->setObjectName(QStringLiteral("Catalogue format"));
    catalogue->addItems({tr("CSV text (.csv)"), tr("OpenDocument spreadsheet (.ods)"),
                         tr("Excel workbook (.xlsx)"), tr("OpenDocument text (.odt)"),
                         tr("Word document (.docx)")});
    // The preference is the item's index, so the order of addItems fixes the meaning of each
    // stored number.
    showers_.push_back([this, catalogue] { catalogue->setCurrentIndex(prefs_.catalogueFormat); });
    connect(catalogue, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A negative index is what QComboBox reports when it has no current item, and it is not
        // stored.
        if (!showing_ && index >= 0)
            prefs_.catalogueFormat = index;
    });
    addCaptioned(form, tr("Catalo&gue of recordings written by \"Export the catalogue\""), catalogue);
    return tab;
}

QWidget *SettingsPanel::makeDvTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    auto *recompress = new QGroupBox(tr("Recompress into DV type 2"));
    auto *recompressLayout = new QHBoxLayout(recompress);
    // Each radios call stores the chosen item's index. For example, "Ntsc" is stored as 1 in
    // standardDv.
    recompressLayout->addWidget(radios(tr("DV &Frequency"), QStringLiteral("Frequence DV"),
                                       {QStringLiteral("32000"), QStringLiteral("44100"), QStringLiteral("48000")},
                                       &Preferences::dvSampleRateIndex));
    recompressLayout->addWidget(radios(tr("Default &standard"), QStringLiteral("standard DV"),
                                       {QStringLiteral("Pal"), QStringLiteral("Ntsc")}, &Preferences::standardDv));
    recompressLayout->addWidget(radios(tr("Image &Ratio="), QStringLiteral("ratio DV"),
                                       {QStringLiteral("4x3"), QStringLiteral("16x9")}, &Preferences::ratioDv));
    // Beside it, where the tab has room to spare across rather than down.
    auto *conversions = new QHBoxLayout;
    conversions->addWidget(recompress, 1);
    conversions->addWidget(radios(tr("Re&wrap"), QStringLiteral("Rewrap AVI type"),
                                  {tr("AVI type 2"), tr("AVI type 1")}, &Preferences::rewrapAviType));
    layout->addLayout(conversions);
    layout->addWidget(radios(tr("E&xtract audio of four-channel sound (two stereo pairs)"),
                             QStringLiteral("WAV sound pairs"),
                             {tr("One four-channel WAV"),
                              tr("Two stereo WAVs, the second pair in NAME_pair2.wav")},
                             &Preferences::wavSoundPairs, Qt::Horizontal));

    // A bound QLineEdit is used instead of radios, with a validator limiting typed input to 0 to
    // 999999.
    auto *interval = new QLineEdit;
    interval->setObjectName(QStringLiteral("intervalle"));
    interval->setValidator(new QIntValidator(0, 999999, interval));
    interval->setToolTip(tr("Length in seconds of the scenes of \"Create a scn file with fixed durations\""));
    showers_.push_back([this, interval] { interval->setText(QString::number(prefs_.interval)); });
    connect(interval, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!showing_)
            prefs_.interval = strToIntLenient(text);
    });
    // Twice the width of seven digits, which leaves room beyond the largest accepted value.
    interval->setMaximumWidth(interval->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) * 2);
    auto *intervalRow = new QHBoxLayout;
    auto *intervalLabel = new QLabel(tr("in&terval to create scenes "));
    intervalLabel->setBuddy(interval);
    intervalRow->addWidget(intervalLabel);
    intervalRow->addWidget(interval);
    intervalRow->addWidget(new QLabel(tr("seconds")));
    intervalRow->addStretch(1);
    layout->addLayout(intervalRow);

    // As with the other radio groups, the stored value is the index: 0 for the first format, 2 for
    // the spelled-out one.
    layout->addWidget(radios(tr("Format for d&uration of scenes"), QStringLiteral("Format Durée"),
                             {QStringLiteral("h:mm:ss.ff"), QStringLiteral("h:mm:ss:ff"),
                              tr("hhours mminutes sseconds fframes")},
                             &Preferences::formatDuration));
    layout->addStretch(1);
    return tab;
}

QWidget *SettingsPanel::makeSharingTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *intro = new QLabel(tr("\"Export for sharing\" writes each video as H.264 with AAC sound, for "
                                "phones, televisions and photo libraries, with the recording date as the "
                                "file's date, as subtitles and as chapters."));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *container = radios(tr("Con&tainer"), QStringLiteral("Share container"),
                             {QStringLiteral("MP4"), QStringLiteral("Matroska (MKV)")}, &Preferences::shareContainer);
    container->setToolTip(tr("The switch share=mp4 or share=mkv chooses for one run"));
    layout->addWidget(container);

    auto *form = new QFormLayout;
    auto *quality = new QLineEdit;
    quality->setObjectName(QStringLiteral("Share quality"));
    // The validator bounds typing to 0 to kMaxShareQuality. The tooltip describes the same range
    // as the encoder's quality factor.
    quality->setValidator(new QIntValidator(0, kMaxShareQuality, quality));
    quality->setToolTip(tr("The encoder's constant rate factor, 0 to 51: lower keeps more detail in a "
                           "larger file; 18 to 23 suits home videos"));
    quality->setMaximumWidth(quality->fontMetrics().horizontalAdvance(QStringLiteral("000")) * 3);
    showers_.push_back([this, quality] { quality->setText(QString::number(prefs_.shareQuality)); });
    connect(quality, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!showing_)
            prefs_.shareQuality = strToIntLenient(text);
    });
    addCaptioned(form, tr("&Quality (lower is better):"), quality);

    auto *speed = new QComboBox;
    speed->setObjectName(QStringLiteral("Share speed"));
    speed->addItems(shareSpeedPresets());
    speed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    speed->setToolTip(tr("Slower presets make smaller files of the same quality"));
    showers_.push_back([this, speed] {
        // A stored preset that is not in the list would leave a non-editable combo on its previous
        // item. kDefaultSharePreset is shown instead, so the combo always shows a real item.
        speed->setCurrentText(shareSpeedPresets().contains(prefs_.shareSpeed) ? prefs_.shareSpeed : kDefaultSharePreset);
    });
    connect(speed, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!showing_)
            prefs_.shareSpeed = text;
    });
    addCaptioned(form, tr("Sp&eed:"), speed);
    layout->addLayout(form);

    QCheckBox *inlay = check(tr("Burn the inla&y into the picture"), QStringLiteral("Share inlay"),
                             &Preferences::shareInlay);
    inlay->setToolTip(tr("The date as \"Inlay in the video\" draws it, with the inlay's settings"));
    layout->addWidget(inlay);
    QCheckBox *square = check(tr("&Square pixels"), QStringLiteral("Share square pixels"),
                              &Preferences::shareSquarePixels);
    square->setToolTip(tr("768 × 576 or 1024 × 576 (640 × 480 or 854 × 480), as every player shows "
                          "them; else the 720 columns of DV with their pixel shape"));
    layout->addWidget(square);
    layout->addStretch(1);
    return tab;
}

// Every control is refreshed at once. The storage radios and the options that depend on them come
// after the bound fields.
void SettingsPanel::showPreferences()
{
    // While set, the change handlers ignore the signals the showers cause. Otherwise each combo's
    // setEditText would call applyToProgram and refreshPreviews once per field.
    showing_ = true;
    for (const auto &show : showers_)
        show();
    showStorageMode();
    showing_ = false;
    // The previews are redrawn once at the end, because the guarded handlers skipped that during
    // the fill.
    refreshPreviews();
}

void SettingsPanel::showStorageMode()
{
    const StorageMode mode = app_.storageMode;
    // Mode maps to button id by its numeric value, as the radios were added with ids 0 to 2.
    storage_->button(static_cast<int>(mode))->setChecked(true);
    saveList_->setEnabled(mode != StorageMode::kNone);
    // The SendTo box is usable only in kRegistry mode. In the other modes it stays visible but
    // greyed out.
    sendTo_->setEnabled(mode == StorageMode::kRegistry);
    saveNow_->setEnabled(mode != StorageMode::kNone);
    delete_->setEnabled(mode != StorageMode::kNone);
}

void SettingsPanel::chooseStorageMode(StorageMode mode)
{
    // setStorageMode can change prefs_.sendTo. The old value is kept so the desktop entry is only
    // rewritten when that flag actually flips.
    const bool hadSendTo = prefs_.sendTo;
    setStorageMode(app_.storageMode, mode, prefs_, places_);
    if (prefs_.sendTo != hadSendTo)
        applySendTo();
    saved_->clear();
    // The new mode can move the folders, so the list's preferred folder and playlist are reapplied
    // before the controls are redrawn.
    applyToProgram();
    showPreferences();
}

void SettingsPanel::applySendTo()
{
    // The entry in the user's applications folder is this platform's SendTo shortcut;
    // failing to write it only leaves the file manager's menu as it was.
    if (prefs_.sendTo)
        createSendToShortcut(kProgramName);
    else
        deleteSendToShortcut(kProgramName);
}

void SettingsPanel::applyToProgram()
{
    // Copies to the program the preferences it keeps outside the Preferences structure. Called
    // after any edit that those copies depend on.
    setDatecodeDisplayFormat(prefs_.formatDisplayDatecode);
    FileList &list = app_.list();
    // The preferred folder gets a trailing delimiter even if the stored value lacks one, as file
    // names are appended to it.
    list.preferredFolder = includeTrailingPathDelimiter(prefs_.folderToOpenAuto);
    list.preferredPlayList = preferredPlaylistFile(prefs_);
    list.selectOpened = prefs_.selectWhenOpening;
    app_.actions().action(ActionId::SelectOpenedFiles).setChecked(prefs_.selectWhenOpening);
    setOpenWithCaptions(app_.actions(), prefs_);
}

void SettingsPanel::refreshPreviews()
{
    // One timestamp serves all four previews, so they agree with each other even when a second
    // boundary passes between them.
    const DateTime now = currentDateTime();
    const NameValues sample = previewNameValues(now);
    displayPreview_->setPreview(example(formatDateTime(prefs_.formatDisplayDatecode, now)));
    datecodePreview_->setPreview(
        example(expandTemplateName(datecodeTemplate(prefs_.datecodeBefore), prefs_.formatAddDatecode, sample)));
    timecodePreview_->setPreview(example(expandTemplateName(timecodeTemplate(prefs_.timcodeBefore), QString(), sample)));
    renamePreview_->setPreview(example(expandTemplateName(prefs_.templateRename, prefs_.formatRename, sample)));
}

// Resets only what the Formats tab edits. The recording templates on the Files tab keep their
// values.
void SettingsPanel::setDefaultFormats()
{
    prefs_.formatAddDatecode = kDefaultAddFormat;
    prefs_.formatDisplayDatecode = kDefaultDisplayFormat;
    prefs_.formatRename = kDefaultRenameFormat;
    prefs_.templateRename = kDefaultRenameTemplate;
    prefs_.datecodeBefore = false;
    prefs_.timcodeBefore = false;
    applyToProgram();
    // showPreferences suppresses the combo handlers, so the display-format signal is emitted
    // explicitly afterwards.
    showPreferences();
    Q_EMIT DisplayFormatChanged();
}

void SettingsPanel::saveNow()
{
    // Lets the window write values the panel does not own into the preferences before they are
    // saved.
    if (onCollectPreferences)
        onCollectPreferences();
    // The file name is computed first so that both the success text and the warning can name it.
    const QString file = preferencesFile(kPreferencesKeyPath, app_.storageMode, places_);
    if (savePreferences(prefs_, app_.storageMode, places_))
        saved_->setText(tr("The preferences were saved in %1.").arg(file));
    else
        inform(tr("The preferences could not be saved in %1. Check that its folder exists and can be written.")
                   .arg(file),
               true);
}

void SettingsPanel::deleteStoredPreferences()
{
    // Asked first: nothing is touched unless the user agrees.
    const Deletion deletion = deletePreferences(confirm, places_);
    if (deletion == Deletion::kDeclined)
        return;
    // Only kNotFound is shown as a warning. Other outcomes use an information box.
    inform(deletionMessage(deletion), deletion == Deletion::kNotFound);
    // Kept nowhere from now on, so that the exit does not write them back.
    chooseStorageMode(StorageMode::kNone);
}

// Actions can change preferences while the panel is hidden, so the controls are refilled each time
// it appears.
void SettingsPanel::showEvent(QShowEvent *event)
{
    showPreferences();
    QWidget::showEvent(event);
}

bool SettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Choosing a store removes the others at once: the arrow keys only move between the
    // choices, and Space (or a click, or the underlined letter) chooses.
    if (auto *radio = qobject_cast<QAbstractButton *>(watched);
        radio && storage_ && storage_->id(radio) >= 0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down or Right gives +1, Up or Left gives -1, and any other key gives 0 and passes
        // through.
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
        if (step != 0) {
            const int count = static_cast<int>(storage_->buttons().size());
            // The step wraps around. With 3 buttons, Up on id 0 gives (0 − 1 + 3) % 3 = 2, the
            // last choice. Only focus moves, and returning true keeps Qt's own arrow handling from
            // ticking the radio.
            storage_->button((storage_->id(radio) + step + count) % count)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The shortcut is made again when the box loses the focus, in case it was removed meanwhile.
    if (watched == sendTo_ && event->type() == QEvent::FocusOut && sendTo_->isEnabled())
        applySendTo();
    return QWidget::eventFilter(watched, event);
}
