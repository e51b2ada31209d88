// The question at exit about where to keep the preferences.
#include "ui/dialogs/saveprefsform.h"

#include "ui/uitestsupport.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(SavePrefsForm, EachButtonChoosesItsStore)
{
    const std::pair<const char *, TStorageMode> buttons[] = {
        {"Normal", TStorageMode::kRegistry},
        {"Portable", TStorageMode::kIniFile},
        {"None", TStorageMode::kNone},
    };
    TSavePrefsForm form;
    for (const auto &[caption, mode] : buttons) {
        uitest::WhenModal([caption = caption](QWidget *dialog) {
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                if (button->text().remove(u'&') == QString::fromLatin1(caption))
                    button->click();
        });
        EXPECT_EQ(form.Ask(), mode) << caption;
    }
}

// Closing the question any other way leaves the choice unset, which cancels the exit.
TEST(SavePrefsForm, DismissedLeavesTheChoiceUnset)
{
    TSavePrefsForm form;
    uitest::WhenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(form.Ask(), std::nullopt);
    uitest::WhenModal([](QWidget *dialog) { dialog->close(); });
    EXPECT_EQ(form.Ask(), std::nullopt);
}
