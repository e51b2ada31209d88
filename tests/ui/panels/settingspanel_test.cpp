// The settings panel: every control edits its preference and survives a save and a
// new start, the previews follow the formats, "Default" touches only the formats,
// and the choice of store moves the folders and the options that depend on it.
#include "ui/panels/settingspanel.h"

#include "actions/appcontroller.h"
#include "prefs/preferencekeys.h"
#include "prefs/savepreferences.h"
#include "shell/desktopentry.h"
#include "shell/mimeassociations.h"
#include "shell/scopedenv.h"
#include "support/testsupport.h"
#include "ui/panels/pathedit.h"
#include "ui/uitestsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

namespace {

// Removes every '&' so a caption with a mnemonic marker compares equal to its plain text, e.g.
// "&Close" becomes "Close".
QString strip(QString text)
{
    return text.remove(u'&');
}

// Searches all descendants of parent and returns the first button whose caption, after strip,
// equals caption; when none matches it records a non-fatal failure and returns nullptr, so the
// test goes on.
QAbstractButton *button(QWidget *parent, const QString &caption)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>())
        if (strip(button->text()) == caption)
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// Focus, select all, then Backspace erases the current text, and the new text is typed key by key,
// so the edit sees the same keystrokes a user would make; with an empty text the edit is simply
// left empty.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The user's configuration, data and program folders in a temporary place, a
// controller and its settings panel.
class OptionsFrame : public ::testing::Test {
protected:
    // The fixture's members are already built when this runs, so places is filled here before the
    // panel is made from the controller and places; the window must be active for the tests that
    // move focus with keys.
    void SetUp() override
    {
        // Without a valid temporary folder every path below would be wrong, so the test stops
        // here.
        ASSERT_TRUE(dir.isValid());
        // folder ends each path with '/', so the executable lies directly inside the created
        // "usb/Morvik" folder.
        places.executable = folder(QStringLiteral("usb/Morvik")) + QStringLiteral("morvik");
        places.configFolder = folder(QStringLiteral("config"));
        frame = std::make_unique<SettingsPanel>(app, places);
        // Each question the panel asks is recorded in asked and answered with answer, which a test
        // may change between clicks.
        frame->confirm = [this](const QString &question) {
            asked << question;
            return answer;
        };
        // The kind is written into the recorded text, so one string comparison checks both the
        // kind and the message, as in "info The preferences of Morvik have been deleted.".
        frame->inform = [this](const QString &message, bool warning) {
            told << (warning ? QStringLiteral("warning ") : QStringLiteral("info ")) + message;
        };
        frame->show();
        frame->activateWindow();
        // An ASSERT in SetUp stops the test before its body when the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // Creates the named folder and its parents under the temporary folder, records a failure if
    // that fails, and returns the path with a trailing '/'; asking twice for the same name returns
    // the same path.
    QString folder(const QString &name)
    {
        EXPECT_TRUE(QDir().mkpath(dir.filePath(name)));
        return dir.filePath(name) + u'/';
    }
    // The panel names each control after its preference key, so the key finds the control; a
    // missing control records a failure and nullptr is returned.
    template <class T>
    T *control(const QString &key)
    {
        T *control = frame->findChild<T *>(key);
        EXPECT_NE(control, nullptr) << key.toStdString();
        return control;
    }
    // Clicks the radio button whose position in the group equals the enum's integer value, so the
    // order of the group's radios must match StorageMode.
    void chooseStore(StorageMode mode)
    {
        auto *group = control<QGroupBox>(QStringLiteral("storage mode"));
        group->findChildren<QRadioButton *>().at(static_cast<int>(mode))->click();
    }
    QString shortcutFile() const { return sendToShortcutPath(QStringLiteral("Morvik")); }

    // Declared before the ScopedEnv members because members are built in declaration order and
    // those use dir; in reverse order the variables are restored before the folder is removed.
    QTemporaryDir dir;
    // The XDG variables point into the temporary folder, so files the panel writes through them
    // land there and not in the real user's folders.
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8()};
    ScopedEnv dataHome{"XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8()};
    PreferencesPlaces places;
    uitest::QuietUser user;
    // Declared after user, so user is built first and is destroyed after app.
    AppController app{user};
    // Last member, so the panel is destroyed first, before the controller and the lists its
    // lambdas write to.
    std::unique_ptr<SettingsPanel> frame;
    // Starts true, so a question the panel asks is accepted unless a test sets it to false.
    bool answer = true;
    QStringList asked;
    QStringList told;
};

// What a control is set to, by the kind of control the key has.
using Setting = std::variant<bool, int, QString>;

// One preference: key is both its stored name and the control's object name, and the alternative
// held by value picks the kind of control to drive.
struct KeyCase {
    const char *key;
    Setting value;
};

}  // namespace

// Set through its control, saved, read back at a new start and shown by a new panel:
// each key ends where it began.
TEST_F(OptionsFrame, EveryControlRoundTripsItsKey)
{
    // Choosing the registry store first matters: "Save list when quit" and "SendTo" are enabled
    // only with a store, and set asserts each checkbox is enabled.
    chooseStore(StorageMode::kRegistry);  // the options that need a store are enabled
    // The folders exist on disk, so the path edits are given real folders.
    const QString videos = folder(QStringLiteral("videos"));
    const QString saveTo = folder(QStringLiteral("converted"));
    const KeyCase cases[] = {
        {"Select when opening", true},
        {"Save list when quit", false},
        {"SendTo", false},
        {"Deinterlace", false},
        {"Format pour Afficher Datecode", QStringLiteral("dddddd tt")},
        {"Format pour Ajouter Datecode", QStringLiteral("yyyy-mm-dd")},
        {"template renommer", QStringLiteral("%F %D%E")},
        {"Format pour Renommer", QStringLiteral("d mmm yyyy")},
        {"Datecode avant", true},
        {"Timcode avant", true},
        {"Folder to open files", videos},
        {"Folder to open auto", videos + QStringLiteral("best/")},
        {"Folder for playlists", folder(QStringLiteral("lists"))},
        {"Save in the same folder", false},
        {"Folder where to save", saveTo},
        {"Fichier F3", QStringLiteral("/usr/bin/vlc")},
        {"Fichier F4", QStringLiteral("/opt/editor/bin/kdenlive.AppImage")},
        {"Pelnix File", QStringLiteral("/opt/pelnix/pelnix")},
        {"Load Pelnix", false},
        {"Recording name template", QStringLiteral("%D %F")},
        {"Recording date format", QStringLiteral("yyyy.mm.dd")},
        {"Split by scn file", true},
        {"Catalogue format", 4},
        {"Frequence DV", 0},
        {"standard DV", 1},
        {"ratio DV", 1},
        {"WAV sound pairs", 1},
        {"intervalle", 75},
        {"Format Durée", 2},
        {"Share container", 1},
        {"Share quality", 28},
        {"Share speed", QStringLiteral("slow")},
        {"Share inlay", true},
        {"Share square pixels", false},
    };
    // Writes a case through its control; a checkbox is clicked only when its state differs,
    // because a click toggles it.
    const auto set = [&](const KeyCase &c) {
        const QString key = QString::fromUtf8(c.key);
        if (const bool *on = std::get_if<bool>(&c.value)) {
            auto *box = control<QCheckBox>(key);
            // An ASSERT inside the lambda returns only from the lambda, so the loop goes on to the
            // next case.
            ASSERT_TRUE(box->isEnabled()) << c.key;
            if (box->isChecked() != *on)
                box->click();
        } else if (const QString *text = std::get_if<QString>(&c.value)) {
            // Combo box first, then PathEdit, then plain line edit; an editable combo gets edit
            // text, a fixed one picks the item with that text.
            if (auto *combo = frame->findChild<QComboBox *>(key))
                combo->isEditable() ? combo->setEditText(*text) : combo->setCurrentText(*text);
            else if (auto *path = frame->findChild<PathEdit *>(key))
                typeInto(path->lineEdit(), *text);
            else
                typeInto(control<QLineEdit>(key), *text);
        } else {
            // An int is a radio position, a combo index or, as for "intervalle", a number typed as
            // text, e.g. 75 typed as "75".
            const int index = std::get<int>(c.value);
            if (auto *group = frame->findChild<QGroupBox *>(key))
                group->findChildren<QRadioButton *>().at(index)->click();
            else if (auto *choice = frame->findChild<QComboBox *>(key))
                choice->setCurrentIndex(index);
            else
                typeInto(control<QLineEdit>(key), QString::number(index));
        }
    };
    // Reads a control back in the same lookup order set uses, so each key is read from the control
    // it was written to.
    const auto shown = [&](SettingsPanel &panel, const KeyCase &c) -> Setting {
        const QString key = QString::fromUtf8(c.key);
        if (std::holds_alternative<bool>(c.value))
            return panel.findChild<QCheckBox *>(key)->isChecked();
        if (std::holds_alternative<QString>(c.value)) {
            if (auto *combo = panel.findChild<QComboBox *>(key))
                return combo->currentText();
            if (auto *path = panel.findChild<PathEdit *>(key))
                return path->path();
            return panel.findChild<QLineEdit *>(key)->text();
        }
        if (auto *group = panel.findChild<QGroupBox *>(key)) {
            const QList<QRadioButton *> radios = group->findChildren<QRadioButton *>();
            for (int i = 0; i < radios.size(); ++i)
                if (radios[i]->isChecked())
                    return i;
            // No checked radio gives -1, which never equals a valid index.
            return -1;
        }
        if (auto *choice = panel.findChild<QComboBox *>(key))
            return choice->currentIndex();
        // toInt gives 0 for text that is not a number.
        return panel.findChild<QLineEdit *>(key)->text().toInt();
    };

    const Preferences defaults = app.preferences;
    for (const KeyCase &c : cases) {
        set(c);
        // A variant compares equal only when both the alternative and the value match.
        EXPECT_EQ(shown(*frame, c), c.value) << c.key;
    }
    EXPECT_NE(app.preferences, defaults);

    // The store is written with the mode chosen at the start and then read back through places
    // alone.
    ASSERT_TRUE(savePreferences(app.preferences, app.storageMode, places));
    const LoadedPreferences loaded = loadPreferences(places);
    EXPECT_EQ(loaded.mode, StorageMode::kRegistry);
    // A second controller with its own user gets only what was loaded, so a match shows that the
    // values came from the store.
    uitest::QuietUser otherUser;
    AppController restarted(otherUser);
    restarted.preferences = loaded.settings;
    restarted.storageMode = loaded.mode;
    // The new panel is read right after construction, with no call to showPreferences.
    SettingsPanel panel(restarted, places);
    for (const KeyCase &c : cases)
        EXPECT_EQ(shown(panel, c), c.value) << c.key;

    // Every key the panel names is a stored key.
    for (const KeyCase &c : cases) {
        // One match among the stored keys is enough; |= keeps it across the rest of the scan.
        bool stored = false;
        for (const PreferenceKey &key : preferenceKeys())
            stored |= key.name == QString::fromUtf8(c.key);
        EXPECT_TRUE(stored) << c.key;
    }
}

TEST_F(OptionsFrame, ControlsActOnTheProgramAtOnce)
{
    // The checkbox starts unticked here; one click sets the list's option and checks the matching
    // action together.
    control<QCheckBox>(QStringLiteral("Select when opening"))->click();
    EXPECT_TRUE(app.list().selectOpened);
    EXPECT_TRUE(app.actions().action(ActionId::SelectOpenedFiles).checked());

    // The caption takes the program's file name, so "/usr/bin/vlc" gives "Open with vlc", and an
    // empty path gives "Open with...".
    typeInto(control<PathEdit>(QStringLiteral("Fichier F3"))->lineEdit(), QStringLiteral("/usr/bin/vlc"));
    EXPECT_EQ(app.actions().action(ActionId::OpenWithF3).caption, QStringLiteral("Open with vlc"));
    typeInto(control<PathEdit>(QStringLiteral("Fichier F3"))->lineEdit(), QString());
    EXPECT_EQ(app.actions().action(ActionId::OpenWithF3).caption, QStringLiteral("Open with..."));

    // A typed folder gets its delimiter; the list opens the preferred folder and playlist from it.
    typeInto(control<PathEdit>(QStringLiteral("Folder to open auto"))->lineEdit(), QStringLiteral("/srv/videos"));
    // "/srv/videos" is stored as "/srv/videos/"; the folder need not exist.
    EXPECT_EQ(app.preferences.folderToOpenAuto, QStringLiteral("/srv/videos/"));
    EXPECT_EQ(app.list().preferredFolder, QStringLiteral("/srv/videos/"));
    typeInto(control<PathEdit>(QStringLiteral("Folder for playlists"))->lineEdit(), QStringLiteral("/srv/lists"));
    // The playlist is the typed folder, with its '/', followed by "playlist.txt".
    EXPECT_EQ(app.list().preferredPlayList, QStringLiteral("/srv/lists/playlist.txt"));

    // The destination folder is offered only while conversions do not write beside their sources.
    auto *sameFolder = control<QCheckBox>(QStringLiteral("Save in the same folder"));
    auto *whereToSave = control<PathEdit>(QStringLiteral("Folder where to save"));
    // Checked before and after the click, so the rule holds from whichever state the checkbox
    // starts.
    EXPECT_EQ(whereToSave->isEnabled(), !sameFolder->isChecked());
    sameFolder->click();
    EXPECT_EQ(whereToSave->isEnabled(), !sameFolder->isChecked());

    // "Close" runs "Settings" again, which closes the panel.
    int closed = 0;
    // The Settings toggle's false branch is replaced by a counter, so "Close" is seen to run it
    // exactly once.
    app.actions().toggle<ActionId::Settings>().onFalseExecute = [&] { ++closed; };
    button(frame.get(), QStringLiteral("Close"))->click();
    EXPECT_EQ(closed, 1);
}

TEST_F(OptionsFrame, PreviewsFollowTheFormatsAndTemplate)
{
    // Collects the text after "Example: " (9 characters) from every label, in the order
    // findChildren returns them.
    const auto previews = [&] {
        QStringList texts;
        for (QLabel *label : frame->findChildren<QLabel *>())
            if (label->text().startsWith(QStringLiteral("Example: ")))
                texts << label->text().mid(9);
        return texts;
    };
    // Quoted text appears in the preview as it is, as 'shown' gives "shown", so the expected
    // previews do not depend on dates.
    control<QComboBox>(QStringLiteral("Format pour Afficher Datecode"))->setEditText(QStringLiteral("'shown'"));
    control<QComboBox>(QStringLiteral("Format pour Ajouter Datecode"))->setEditText(QStringLiteral("'added'"));
    control<QComboBox>(QStringLiteral("Format pour Renommer"))->setEditText(QStringLiteral("'renamed'"));
    // The preview replaces "a/b:" with "a_b.", %D gives the rename format's text, and the other
    // fields show a sample video's properties, with %E giving ".avi".
    typeInto(control<QLineEdit>(QStringLiteral("template renommer")), QStringLiteral("a/b:%D %C %I %A %U%E"));
    EXPECT_EQ(previews(), (QStringList{"shown", "Video_added.avi", "Video_0.54.32.10.avi",
                                       "a_b.renamed dvsd 640x480 48000Hz 16bits stereo 30s 12fr.avi"}));

    control<QCheckBox>(QStringLiteral("Datecode avant"))->click();
    control<QCheckBox>(QStringLiteral("Timcode avant"))->click();
    // With both boxes ticked the datecode and timecode move before "Video"; mid(1, 2) takes the
    // second and third previews.
    EXPECT_EQ(previews().mid(1, 2), (QStringList{"added_Video.avi", "0.54.32.10_Video.avi"}));
}

TEST_F(OptionsFrame, DefaultResetsOnlyTheFormats)
{
    // A format, a flag among the formats, an unrelated checkbox and a folder are all changed, so
    // Default can be seen to touch only the first two kinds.
    control<QComboBox>(QStringLiteral("Format pour Ajouter Datecode"))->setEditText(QStringLiteral("yy"));
    control<QCheckBox>(QStringLiteral("Datecode avant"))->click();
    control<QCheckBox>(QStringLiteral("Deinterlace"))->click();
    typeInto(control<PathEdit>(QStringLiteral("Folder to open files"))->lineEdit(), QStringLiteral("/srv/videos"));
    const Preferences before = app.preferences;

    button(frame.get(), QStringLiteral("Default"))->click();
    // Only the format fields differ from before; Deinterlace and the folder keep their edited
    // values.
    Preferences expected = before;
    expected.formatAddDatecode = QStringLiteral("yyyy.mm.dd_hh.nn.ss_am/pm");
    expected.formatDisplayDatecode = QStringLiteral("ddddd tt");
    expected.formatRename = QStringLiteral("yyyymmdd hh.nn.ss");
    expected.templateRename = QStringLiteral("video'%D%E");
    expected.datecodeBefore = false;
    expected.timcodeBefore = false;
    EXPECT_EQ(app.preferences, expected);
    // The control shows the default value too, not only the preference.
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Format pour Ajouter Datecode"))->currentText(),
              expected.formatAddDatecode);
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("Datecode avant"))->isChecked());
}

TEST_F(OptionsFrame, StoreChoiceDrivesTheOptionsThatNeedAStore)
{
    auto *saveList = control<QCheckBox>(QStringLiteral("Save list when quit"));
    auto *sendTo = control<QCheckBox>(QStringLiteral("SendTo"));
    QAbstractButton *saveNow = button(frame.get(), QStringLiteral("Save the preferences now"));
    QAbstractButton *remove = button(frame.get(), QStringLiteral("Delete the preferences"));

    // The registry store ticks and enables both checkboxes and writes the desktop entry at once.
    chooseStore(StorageMode::kRegistry);
    EXPECT_EQ(app.storageMode, StorageMode::kRegistry);
    EXPECT_TRUE(saveList->isChecked() && saveList->isEnabled());
    EXPECT_TRUE(sendTo->isChecked() && sendTo->isEnabled());
    EXPECT_TRUE(saveNow->isEnabled() && remove->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(shortcutFile())) << shortcutFile().toStdString();
    // The entry is offered in "Open with", never made the default player of AVI files.
    const bool haveXdgMime = testsupport::haveTool(QStringLiteral("xdg-mime"));
    // A missing xdg-mime is reported as a failure, but the rest of the test still runs.
    EXPECT_TRUE(haveXdgMime) << "xdg-mime is not installed";
    if (haveXdgMime) {
        const testsupport::ProcessResult query = testsupport::run(
            QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kAviMimeType});
        // Checks only that the entry is not the default AVI handler, whatever the default is.
        EXPECT_NE(query.out.trimmed().toStdString(), "morvik-sendto.desktop");
        // The user's mimeapps file lists the entry under "Added Associations" for AVI, and nothing
        // else there.
        EXPECT_EQ(mimeappsEntries(testsupport::readWholeFile(userMimeappsPath()), QStringLiteral("Added Associations"),
                                  kAviMimeType),
                  QStringList{QStringLiteral("morvik-sendto.desktop")});
    }

    // Unticking the box removes the desktop entry; leaving the box puts back what it says.
    sendTo->click();
    // Unticking removes the entry at once; ticking again writes it back.
    EXPECT_FALSE(QFileInfo::exists(shortcutFile()));
    sendTo->click();
    EXPECT_TRUE(QFileInfo::exists(shortcutFile()));
    // The entry is deleted by hand, then focus leaves the checkbox; leaving it writes the entry
    // again because the box is still ticked.
    QFile::remove(shortcutFile());
    sendTo->setFocus();
    saveList->setFocus();
    EXPECT_TRUE(QFileInfo::exists(shortcutFile()));

    // The INI store keeps "Save list when quit" but unticks and disables "SendTo" and removes its
    // entry.
    chooseStore(StorageMode::kIniFile);
    EXPECT_TRUE(saveList->isChecked() && saveList->isEnabled());
    EXPECT_FALSE(sendTo->isChecked() || sendTo->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(shortcutFile()));

    // With no store nothing can be saved: the list option is cleared in the preferences too, and
    // both store buttons are disabled.
    chooseStore(StorageMode::kNone);
    EXPECT_EQ(app.storageMode, StorageMode::kNone);
    EXPECT_FALSE(saveList->isChecked() || saveList->isEnabled());
    EXPECT_FALSE(app.preferences.saveListWhenQuit);
    EXPECT_FALSE(saveNow->isEnabled() || remove->isEnabled());
}

// Portable mode keeps on the drive what the program uses: a folder elsewhere becomes
// the program's folder, one inside it stays.
TEST_F(OptionsFrame, PortableModeRebasesTheFoldersOutsideTheProgram)
{
    const QString program = places.programFolder();
    // A folder inside the program folder, which portable mode leaves as it is.
    const QString inside = program + QStringLiteral("videos/");
    app.preferences.folderToOpenFiles = QStringLiteral("/media/other-drive/videos/");
    // Letter case does not count in the test of the prefix.
    const QString insideOtherCase = program.toUpper() + QStringLiteral("best/");
    app.preferences.folderWhereToSave = inside;
    app.preferences.folderForPlaylists = QStringLiteral("/home/someone/Documents/");
    app.preferences.folderToOpenAuto = insideOtherCase;
    // Loads the edited preferences into the controls before the store changes.
    frame->showPreferences();

    // Choosing INI rebases each folder outside the program: e.g. "/home/someone/Documents/"
    // becomes the program folder itself, while the two inside folders keep their text.
    chooseStore(StorageMode::kIniFile);
    EXPECT_EQ(app.preferences.folderToOpenFiles, program);
    EXPECT_EQ(app.preferences.folderWhereToSave, inside);
    EXPECT_EQ(app.preferences.folderForPlaylists, program);
    EXPECT_EQ(app.preferences.folderToOpenAuto, insideOtherCase);
    // The path edits show the rebased folders as well as the preferences.
    EXPECT_EQ(control<PathEdit>(QStringLiteral("Folder to open files"))->path(), program);
    EXPECT_EQ(control<PathEdit>(QStringLiteral("Folder for playlists"))->path(), program);
}

TEST_F(OptionsFrame, SaveNowWritesTheStoreWithTheWindowsValues)
{
    chooseStore(StorageMode::kIniFile);
    // The hook runs during the save, so width 777 read back shows it runs before the file is
    // written.
    frame->onCollectPreferences = [&] { app.preferences.width = 777; };
    button(frame.get(), QStringLiteral("Save the preferences now"))->click();
    const QString file = preferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, places);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(loadPreferences(places).settings.width, 777);
    bool reported = false;
    // The panel shows the path of the file it wrote in one of its labels.
    for (QLabel *label : frame->findChildren<QLabel *>())
        reported |= label->text().contains(file);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(OptionsFrame, DeletingThePreferencesAsksFirst)
{
    chooseStore(StorageMode::kRegistry);
    // The registry store must exist as a file for the deletion to be seen.
    ASSERT_TRUE(savePreferences(app.preferences, app.storageMode, places));
    const QString file = preferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places);
    ASSERT_TRUE(QFileInfo::exists(file));

    // A refused question changes nothing: the file, the store and the desktop entry stay, and no
    // message is given.
    answer = false;
    button(frame.get(), QStringLiteral("Delete the preferences"))->click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Do you really want to delete the Preferences of Morvik")});
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(app.storageMode, StorageMode::kRegistry);
    EXPECT_TRUE(QFileInfo::exists(shortcutFile()));
    EXPECT_TRUE(told.isEmpty());

    // Accepted, the file is removed and one info message reports it.
    answer = true;
    button(frame.get(), QStringLiteral("Delete the preferences"))->click();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(told, QStringList{QStringLiteral("info The preferences of Morvik have been deleted.")});
    // Kept nowhere afterwards, and the desktop entry went with them.
    EXPECT_EQ(app.storageMode, StorageMode::kNone);
    EXPECT_FALSE(QFileInfo::exists(shortcutFile()));
}

// Tab goes through each tab's controls from top to bottom and, on a row, from left to right.
TEST_F(OptionsFrame, TabOrderFollowsTheLayout)
{
    // Each tab is made current before its widgets are collected and measured.
    for (int tab = 0; tab < frame->tabs()->count(); ++tab) {
        frame->tabs()->setCurrentIndex(tab);
        QWidget *page = frame->tabs()->widget(tab);
        QList<QWidget *> focusable;
        // A widget counts when it takes Tab focus, would be visible with its page, and has no
        // focus proxy.
        for (QWidget *child : page->findChildren<QWidget *>())
            if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(page) && !child->focusProxy())
                focusable << child;
        ASSERT_FALSE(focusable.isEmpty()) << tab;
        // Walk the chain from the control nearest the top left.
        QWidget *first = *std::min_element(focusable.begin(), focusable.end(), [&](QWidget *a, QWidget *b) {
            const QPoint pa = a->mapTo(page, QPoint()), pb = b->mapTo(page, QPoint());
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        QWidget *previous = nullptr;
        QWidget *current = first;
        int visited = 0;
        // The focus chain spans the whole window, so widgets of other pages are passed over; the
        // walk stops back at the first widget or once every page widget has been seen.
        do {
            if (focusable.contains(current)) {
                if (previous) {
                    const QRect was(previous->mapTo(page, QPoint()), previous->size());
                    const QRect now(current->mapTo(page, QPoint()), current->size());
                    // Below means starting at least half the previous height lower, e.g. after a
                    // widget at top 10 and height 20, the next starts at 20 or more.
                    const bool below = now.top() >= was.top() + was.height() / 2;
                    // On the same row the next widget lies further right and its top is above the
                    // previous widget's bottom.
                    const bool rightOnTheRow = now.left() > was.left() && now.top() < was.bottom();
                    EXPECT_TRUE(below || rightOnTheRow)
                        << "tab " << tab << ": " << previous->metaObject()->className() << ' '
                        << previous->objectName().toStdString() << " then " << current->metaObject()->className()
                        << ' ' << current->objectName().toStdString();
                }
                previous = current;
                ++visited;
            }
            current = current->nextInFocusChain();
        } while (current != first && visited < focusable.size());
        // Fewer visits than widgets means part of the page is missing from the chain.
        EXPECT_EQ(visited, focusable.size()) << tab;
    }
}

// Choosing a store removes the others, so moving through the choices with the arrows
// chooses nothing; Space on a choice chooses it.
TEST_F(OptionsFrame, ArrowKeysOnTheStoresChooseNothing)
{
    chooseStore(StorageMode::kRegistry);
    // A folder outside the program, which choosing INI would rebase, so its unchanged value shows
    // that no store was chosen along the way.
    app.preferences.folderToOpenFiles = QStringLiteral("/media/other-drive/videos/");
    const QList<QRadioButton *> stores =
        control<QGroupBox>(QStringLiteral("storage mode"))->findChildren<QRadioButton *>();
    frame->tabs()->setCurrentIndex(0);
    stores[0]->setFocus();
    // Two Down presses move focus from the first radio to the third.
    QTest::keyClick(stores[0], Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), stores[2]);
    EXPECT_EQ(app.storageMode, StorageMode::kRegistry);
    EXPECT_EQ(app.preferences.folderToOpenFiles, QStringLiteral("/media/other-drive/videos/"));
    QTest::keyClick(stores[2], Qt::Key_Space);
    // Space chooses the focused third radio, which is kNone in the group's order.
    EXPECT_EQ(app.storageMode, StorageMode::kNone);
}
