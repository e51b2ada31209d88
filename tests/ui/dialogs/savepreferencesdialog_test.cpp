// The question at exit about where to keep the preferences.
#include "ui/dialogs/savepreferencesdialog.h"

#include "ui/uitestsupport.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(SavePrefsForm, EachButtonChoosesItsStore)
{
    const std::pair<const char *, StorageMode> buttons[] = {
        {"Normal", StorageMode::kRegistry},
        {"Portable", StorageMode::kIniFile},
        {"None", StorageMode::kNone},
    };
    SavePreferencesDialog form;
    for (const auto &[caption, mode] : buttons) {
        uitest::whenModal([caption = caption](QWidget *dialog) {
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                if (button->text().remove(u'&') == QString::fromLatin1(caption))
                    button->click();
        });
        EXPECT_EQ(form.ask(), mode) << caption;
    }
}

// Closing the question any other way leaves the choice unset, which cancels the exit.
TEST(SavePrefsForm, DismissedLeavesTheChoiceUnset)
{
    SavePreferencesDialog form;
    uitest::whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(form.ask(), std::nullopt);
    uitest::whenModal([](QWidget *dialog) { dialog->close(); });
    EXPECT_EQ(form.ask(), std::nullopt);
}
