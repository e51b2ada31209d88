// The settings panel: a side panel of the main window, opened and closed by
// "Settings", in which every control edits one preference of the controller at once.
// The preferences reach their store when the program ends or when the user saves them
// from here; the panel also chooses the store, deletes it, and keeps the "Open with"
// desktop entry that stands for the SendTo shortcut. The panel changes the
// controller's preferences, storage mode, list and actions; it is owned by the main
// window and lives on the UI thread.
#pragma once

#include "prefs/preferences.h"
#include "prefs/settings.h"

#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class ActionList;
class AppController;
class PathEdit;
class PreviewLabel;

class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    // places: where the program and the user's configuration are (tests give their own).
    explicit SettingsPanel(AppController &app,
                           const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram(),
                           QWidget *parent = nullptr);

    // The controls take the controller's present preferences and storage mode; done
    // whenever the panel is shown, since actions change some of them too.
    void showPreferences();

    // As a click on an item of "How to save the preferences when quit": the stores the
    // new mode does not use are removed, the options that depend on the mode follow it,
    // and in portable mode the folders move into the program's folder. The question
    // at exit uses it for the user's answer.
    void chooseStorageMode(StorageMode mode);

    // Before "Save the preferences now" writes them: the window puts its own values
    // (bounds, inlay, sort order) into the preferences.
    std::function<void()> onCollectPreferences;
    // The questions and messages of the panel; message boxes unless replaced.
    std::function<bool(const QString &question)> confirm;
    std::function<void(const QString &message, bool warning)> inform;

    QTabWidget *tabs() const { return tabs_; }

Q_SIGNALS:
    // The format of the displayed datecodes changed: the views show their dates again.
    void DisplayFormatChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makePreferencesTab();
    QWidget *makeFormatsTab();
    QWidget *makeFoldersTab();
    QWidget *makeFilesTab();
    QWidget *makeDvTab();
    QWidget *makeSharingTab();

    // Each binds a control to its preference, named after the key, and runs after()
    // once the preference changed through the control.
    QCheckBox *check(const QString &caption, const QString &key, bool Preferences::*field,
                     std::function<void()> after = {});
    // The items one under the other, or side by side where the tab has room across only.
    QWidget *radios(const QString &caption, const QString &key, const QStringList &items,
                    int32_t Preferences::*field, Qt::Orientation orientation = Qt::Vertical);
    PathEdit *path(bool folder, const QString &key, QString Preferences::*field, std::function<void()> after = {});

    void applySendTo();
    void applyToProgram();
    void refreshPreviews();
    void showStorageMode();
    void saveNow();
    void deleteStoredPreferences();
    void setDefaultFormats();

    AppController &app_;
    Preferences &prefs_;
    PreferencesPlaces places_;
    // Each puts its preference into its control.
    std::vector<std::function<void()>> showers_;
    bool showing_ = false;

    QTabWidget *tabs_;
    QCheckBox *saveList_ = nullptr;
    QCheckBox *sendTo_ = nullptr;
    QButtonGroup *storage_ = nullptr;
    QPushButton *saveNow_ = nullptr;
    QPushButton *delete_ = nullptr;
    QLabel *saved_ = nullptr;
    PreviewLabel *displayPreview_ = nullptr;
    PreviewLabel *datecodePreview_ = nullptr;
    PreviewLabel *timecodePreview_ = nullptr;
    PreviewLabel *renamePreview_ = nullptr;
    PathEdit *whereToSave_ = nullptr;
};

// "Open with " and the name of the program chosen for F3 and F4, without its
// extension, as the captions of their actions; "Open with..." while none is chosen.
void setOpenWithCaptions(ActionList &actions, const Preferences &preferences);
