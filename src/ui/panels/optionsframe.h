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
class TActionList;
class TAppController;
class TPathEdit;
class TPreviewLabel;

class TOptionsFrame : public QWidget {
    Q_OBJECT
public:
    // places: where the program and the user's configuration are (tests give their own).
    explicit TOptionsFrame(TAppController &app,
                           const TPreferencesPlaces &places = TPreferencesPlaces::OfThisProgram(),
                           QWidget *parent = nullptr);

    // The controls take the controller's present preferences and storage mode; done
    // whenever the panel is shown, since actions change some of them too.
    void ShowPreferences();

    // As a click on an item of "How to save the preferences when quit": the stores the
    // new mode does not use are removed, the options that depend on the mode follow it,
    // and in portable mode the folders move into the program's folder. The question
    // at exit uses it for the user's answer.
    void ChooseStorageMode(TStorageMode mode);

    // Before "Save the preferences now" writes them: the window puts its own values
    // (bounds, overlay, sort order) into the preferences.
    std::function<void()> OnCollectPreferences;
    // The questions and messages of the panel; message boxes unless replaced.
    std::function<bool(const QString &question)> Confirm;
    std::function<void(const QString &message, bool warning)> Inform;

    QTabWidget *Tabs() const { return tabs_; }

Q_SIGNALS:
    // The format of the displayed datecodes changed: the views show their dates again.
    void DisplayFormatChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *MakePreferencesTab();
    QWidget *MakeFormatsTab();
    QWidget *MakeFoldersTab();
    QWidget *MakeFilesTab();
    QWidget *MakeDvTab();

    // Each binds a control to its preference, named after the key, and runs after()
    // once the preference changed through the control.
    QCheckBox *Check(const QString &caption, const QString &key, bool TPreferences::*field,
                     std::function<void()> after = {});
    QWidget *Radios(const QString &caption, const QString &key, const QStringList &items,
                    int32_t TPreferences::*field);
    TPathEdit *Path(bool folder, const QString &key, QString TPreferences::*field, std::function<void()> after = {});

    void ApplySendTo();
    void ApplyToProgram();
    void RefreshPreviews();
    void ShowStorageMode();
    void SaveNow();
    void DeleteStoredPreferences();
    void SetDefaultFormats();

    TAppController &app_;
    TPreferences &prefs_;
    TPreferencesPlaces places_;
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
    TPreviewLabel *displayPreview_ = nullptr;
    TPreviewLabel *datecodePreview_ = nullptr;
    TPreviewLabel *timecodePreview_ = nullptr;
    TPreviewLabel *renamePreview_ = nullptr;
    TPathEdit *whereToSave_ = nullptr;
};

// "Open with " and the name of the program chosen for F3 and F4, without its
// extension, as the captions of their actions; "Open with..." while none is chosen.
void SetOpenWithCaptions(TActionList &actions, const TPreferences &preferences);
