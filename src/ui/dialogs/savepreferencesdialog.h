// "Saving the preferences of Morvik": asked when the program closes while its
// preferences are set to be kept nowhere, so that they are not lost unawares.
// Owned by its parent window; UI thread only.
#pragma once

#include "prefs/preferences.h"

#include <QDialog>

#include <optional>

class SavePreferencesDialog : public QDialog {
public:
    explicit SavePreferencesDialog(QWidget *parent = nullptr);

    // Shows the question modally: the store the user chose ("None" keeps nothing), or
    // none when the dialog was closed without a choice, which cancels the exit.
    std::optional<StorageMode> ask();

private:
    std::optional<StorageMode> choice_;
};

// The question in the tag language of the rich text label, untranslated; the dialog
// shows its translation.
extern const QString kSavePrefsQuestion;
