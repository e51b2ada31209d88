// The dialogs that prepare the commands' parameters, driven as the user drives them:
// what they accept reaches the shared parameter list, what they refuse never does,
// and a dialog the user leaves runs nothing.
#include "ui/dialogs/preparations.h"

#include "actions/appcontroller.h"
#include "base/datetime.h"
#include "base/formatsettings.h"
#include "commands/work/tapeclock.h"
#include "commands/work/timedifference.h"
#include "formats/avi/frameratechoice.h"
#include "shell/lenientnumbers.h"
#include "ui/dialogs/codecdialog.h"
#include "ui/dialogs/timedifferencedialog.h"
#include "ui/dialogs/frameratedialog.h"
#include "ui/dialogs/intervaldialog.h"
#include "ui/dialogs/datecodedialog.h"
#include "ui/uitestsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using uitest::whenModal;

// Compares captions with '&' removed, so a button shown as "&OK" matches "OK", and returns the
// first match in findChildren order. When none matches it records a non-fatal failure and returns
// nullptr.
QAbstractButton *buttonOf(QWidget *dialog, const QString &caption)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->text().remove(u'&') == caption)
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// When the button is missing nothing is clicked; buttonOf has already reported the failure.
void click(QWidget *dialog, const QString &caption)
{
    if (QAbstractButton *button = buttonOf(dialog, caption))
        button->click();
}

// Types into the dialog's only (or first) line edit, replacing what it holds.
void type(QWidget *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    // Selecting all and pressing Backspace empties the field the way a user would, so the edit
    // sees ordinary key input rather than a direct setText.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // keyClicks types one character at a time. The following ASSERT_EQ fails if a validator
    // refused any of them, and as an ASSERT it returns only from type, not from the calling test.
    QTest::keyClicks(edit, text);
    ASSERT_EQ(edit->text(), text);
}

QString decimal(const QString &cText)
{
    // Rewrites a C-form number in the user's format: with a comma separator "12.5" becomes "12,5",
    // and with a dot it stays as it is.
    return QString(cText).replace(u'.', currentFormatSettings().decimalSeparator);
}

// A controller with the dialogs installed; each command action records its
// parameters instead of running.
class Preparations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preview hook records every difference handed to it while a time-difference dialog is
        // open.
        installDialogPreparations(app, &window, {[this](double days) { previews.push_back(days); }});
        // Each listed action gets its onExecute replaced. An accepted dialog then adds one "name
        // p1|p2" entry to runs instead of running the command. A name that is missing, or not a
        // SimpleAction, fails SetUp.
        for (const char *name : {"ccModifierCodec", "ccFrequenceVideo", "ccCreerScnByIntervalle", "ccDecalerHoraire",
                                 "ccDecalageHoraire", "ccIntroduireDatecode", "ccSetTapeClock"}) {
            auto *action = dynamic_cast<SimpleAction *>(actionNamed(name));
            ASSERT_NE(action, nullptr) << name;
            action->onExecute = [this, name] { runs << QString::fromLatin1(name) + u' ' + app.params().paramList.join(u'|'); };
        }
    }
    // Linear search over the controller's actions by name; it returns nullptr when no action has
    // that name.
    Action *actionNamed(const char *name)
    {
        for (const auto &action : app.actions().actions())
            if (action->name() == QLatin1String(name))
                return action.get();
        return nullptr;
    }
    // Starts the action as its menu item does, with the user's part played by act.
    void start(const char *name, std::function<void(QWidget *dialog)> act)
    {
        // The handler is registered before execute because the dialog is modal: execute stays in
        // the dialog's loop until act closes it.
        whenModal(std::move(act));
        actionNamed(name)->execute();
    }

    // app is constructed from user, and members are built in declaration order, so user has to
    // stay above app.
    uitest::QuietUser user;
    AppController app{user};
    QWidget window;
    QStringList runs;
    std::vector<double> previews;
};

}  // namespace

TEST_F(Preparations, CodecGivesTheChosenCodeOrNothing)
{
    struct Case {
        const char *choice;
        const char *typed;  // into the personalized field, nullptr to leave it
        const char *expected;
    } cases[] = {
        {"CDVC (Canopus)", nullptr, "ccModifierCodec CDVC"},
        {"dsvd", nullptr, "ccModifierCodec dsvd"},
        {"personalized", "ab", "ccModifierCodec ab  "},  // padded to four characters
        {"personalized", "MJPG", "ccModifierCodec MJPG"},
    };
    for (const Case &c : cases) {
        runs.clear();
        start("ccModifierCodec", [&](QWidget *dialog) {
            click(dialog, QString::fromLatin1(c.choice));
            if (c.typed)
                type(dialog, QString::fromLatin1(c.typed));
            click(dialog, QStringLiteral("OK"));
        });
        // Exactly one run per accepted dialog, carrying the chosen code as its only parameter.
        EXPECT_EQ(runs, QStringList{QString::fromLatin1(c.expected)}) << c.choice;
    }

    // A blank personalized code cannot be validated; Abort runs nothing.
    runs.clear();
    start("ccModifierCodec", [&](QWidget *dialog) {
        click(dialog, QStringLiteral("personalized"));
        type(dialog, QStringLiteral("   "));
        // A code of spaces only counts as blank, so OK stays disabled.
        EXPECT_FALSE(buttonOf(dialog, QStringLiteral("OK"))->isEnabled());
        click(dialog, QStringLiteral("Abort"));
    });
    EXPECT_TRUE(runs.isEmpty());
    // After Abort, prepared stays false as well as runs staying empty.
    EXPECT_FALSE(app.params().prepared);
}

TEST(CodecForm, FirstOpeningStartsFromTheFileShownThenKeepsTheChoice)
{
    CodecDialog form;
    const auto radio = [&](const char *caption) {
        return static_cast<QRadioButton *>(buttonOf(&form, QString::fromLatin1(caption)));
    };
    // On the first opening, "xvid" matches none of the listed codes, so the dialog starts on
    // personalized with the code in an enabled field. Choosing dsvd disables that field.
    whenModal([&](QWidget *dialog) {
        EXPECT_TRUE(radio("personalized")->isChecked());
        EXPECT_EQ(dialog->findChild<QLineEdit *>()->text(), QStringLiteral("xvid"));
        EXPECT_TRUE(dialog->findChild<QLineEdit *>()->isEnabled());
        click(dialog, QStringLiteral("dsvd"));
        EXPECT_FALSE(dialog->findChild<QLineEdit *>()->isEnabled());
        click(dialog, QStringLiteral("OK"));
    });
    EXPECT_EQ(form.ask(QStringLiteral("xvid")), QStringLiteral("dsvd"));
    // The second ask passes "CDVC", yet dsvd is checked: once the form has been opened, its last
    // choice wins over the argument.
    whenModal([&](QWidget *dialog) {
        EXPECT_TRUE(radio("dsvd")->isChecked());
        click(dialog, QStringLiteral("Abort"));
    });
    EXPECT_EQ(form.ask(QStringLiteral("CDVC")), std::nullopt);
}

TEST_F(Preparations, FrameRateGivesTheRateInTheUsersNumberFormat)
{
    struct Case {
        const char *choice;
        const char *typed;
        const char *expected;  // C form; the parameter carries the user's separator
    } cases[] = {
        {"25 frames/sec (Pal)", nullptr, "25"},
        {"29.97 frames/sec (NTSC)", nullptr, "29.97"},
        {"personalized", "12.5", "12.5"},
    };
    for (const Case &c : cases) {
        runs.clear();
        start("ccFrequenceVideo", [&](QWidget *dialog) {
            click(dialog, QString::fromLatin1(c.choice));
            if (c.typed)
                type(dialog, decimal(QString::fromLatin1(c.typed)));
            click(dialog, QStringLiteral("OK"));
        });
        // Even a listed rate such as 29.97 reaches the parameter in the user's number format,
        // which is why both the typed and the expected text go through decimal.
        EXPECT_EQ(runs, QStringList{QStringLiteral("ccFrequenceVideo ") + decimal(QString::fromLatin1(c.expected))})
            << c.choice;
    }
}

TEST(RateForm, RefusesRatesTheHeaderCannotHold)
{
    FrameRateDialog form;
    // Each text must be refused: not a number, zero, negative, too large, and empty. Escape closes
    // the dialog, and ask then gives nullopt.
    for (const char *typed : {"abc", "0", "-25", "5000000", ""}) {
        whenModal([&](QWidget *dialog) {
            click(dialog, QStringLiteral("personalized"));
            type(dialog, decimal(QString::fromLatin1(typed)));
            EXPECT_FALSE(buttonOf(dialog, QStringLiteral("OK"))->isEnabled()) << typed;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(form.ask(25), std::nullopt) << typed;
    }
}

TEST(RateForm, FirstOpeningStartsFromTheFileShown)
{
    struct Case {
        double fps;
        const char *checked;
        const char *field;
    } cases[] = {
        {25, "25 frames/sec (Pal)", ""},
        {30000.0 / 1001, "29.97 frames/sec (NTSC)", ""},
        {15, "personalized", "15"},
    };
    for (const Case &c : cases) {
        // A new form for each case, so every case is a first opening.
        FrameRateDialog form;
        whenModal([&](QWidget *dialog) {
            EXPECT_TRUE(buttonOf(dialog, QString::fromLatin1(c.checked))->isChecked()) << c.fps;
            EXPECT_EQ(dialog->findChild<QLineEdit *>()->text(), QString::fromLatin1(c.field));
            click(dialog, QStringLiteral("Abort"));
        });
        form.ask(c.fps);
    }
}

TEST_F(Preparations, IntervalStartsFromTheLastOneAndIsKept)
{
    app.preferences.interval = 30;
    start("ccCreerScnByIntervalle", [&](QWidget *dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit *>()->text(), QStringLiteral("30"));
        // Spaces around the number are accepted and trimmed: " 45 " gives the parameter "45" and
        // stores 45 in the preferences.
        type(dialog, QStringLiteral(" 45 "));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(runs, QStringList{QStringLiteral("ccCreerScnByIntervalle 45")});
    EXPECT_EQ(app.preferences.interval, 45);

    // Nothing that is not a number above 0 can be applied; Abort keeps the last interval.
    runs.clear();
    start("ccCreerScnByIntervalle", [&](QWidget *dialog) {
        // "12 s" is refused along with the others, so only a bare number above 0 enables Apply.
        for (const char *typed : {"0", "-5", "abc", "", "12 s"}) {
            type(dialog, QString::fromLatin1(typed));
            EXPECT_FALSE(buttonOf(dialog, QStringLiteral("Apply"))->isEnabled()) << typed;
            // Return on the field must not close the dialog while its value is refused.
            QTest::keyClick(dialog->findChild<QLineEdit *>(), Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << typed;
        }
        click(dialog, QStringLiteral("Abort"));
    });
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(app.preferences.interval, 45);
}

TEST(TimeDifferenceForm, SimpleAndAdvancedModesGiveTheDifference)
{
    TimeDifferenceDialog form;
    std::vector<double> previews;
    form.onPreview = [&](double days) { previews.push_back(days); };
    // Recorded at 23:00 on 31 Dec 2003, so the advanced case below crosses both midnight and the
    // year.
    const DateTime recorded = *encodeDateTime(2003, 12, 31, 23, 0, 0);

    // Simple: whole hours.
    bool advanced = false;
    whenModal([&](QWidget *dialog) {
        // Simple mode counts whole hours: 2 becomes 2/24 = 0.0833 days. advanced is an
        // out-parameter that stays false here.
        dialog->findChild<QSpinBox *>()->setValue(2);
        click(dialog, QStringLiteral("Ok"));
    });
    std::optional<double> days = form.ask(recorded, 0, advanced);
    ASSERT_TRUE(days);
    EXPECT_NEAR(*days, 2.0 / 24, 1e-9);
    EXPECT_FALSE(advanced);
    ASSERT_FALSE(previews.empty());
    EXPECT_NEAR(previews.back(), 2.0 / 24, 1e-9);

    // Advanced: the new date across midnight; the label shows the whole difference.
    whenModal([&](QWidget *dialog) {
        dialog->findChild<QCheckBox *>()->setChecked(true);
        // From 23:00 to 00:30 the next day is 1 h 30, so the result is 1.5 / 24 = 0.0625 days.
        dialog->findChild<QDateEdit *>()->setDate(QDate(2004, 1, 1));
        dialog->findChild<QTimeEdit *>()->setTime(QTime(0, 30, 0));
        bool labelled = false;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            labelled |= label->text() == QStringLiteral("0 days 01h 30m 00s");
        EXPECT_TRUE(labelled);
        click(dialog, QStringLiteral("Ok"));
    });
    days = form.ask(recorded, 0, advanced);
    ASSERT_TRUE(days);
    EXPECT_NEAR(*days, 1.5 / 24, 1e-9);
    EXPECT_TRUE(advanced);

    // "Reset to zero", then Cancel: nothing is given and the inlay gets back what it showed.
    previews.clear();
    whenModal([&](QWidget *dialog) {
        click(dialog, QStringLiteral("Reset to zero"));
        EXPECT_EQ(previews.back(), 0);
        click(dialog, QStringLiteral("Cancel"));
    });
    // The second argument is the difference currently shown, 3/24. Cancel gives nullopt, and the
    // last preview puts back 3/24 after Reset to zero had previewed 0.
    EXPECT_EQ(form.ask(recorded, 3.0 / 24, advanced), std::nullopt);
    EXPECT_NEAR(previews.back(), 3.0 / 24, 1e-12);
}

TEST(TimeDifferenceForm, SimpleModeStartsFromTheShownDifferenceAcrossMidnight)
{
    TimeDifferenceDialog form;
    bool advanced = false;
    // 23:30 shown one hour later is 00:30 the next day: the hours are +1, not -23.
    whenModal([&](QWidget *dialog) {
        EXPECT_EQ(dialog->findChild<QSpinBox *>()->value(), 1);
        click(dialog, QStringLiteral("Ok"));
    });
    const std::optional<double> days = form.ask(*encodeDateTime(2010, 5, 1, 23, 30, 0), 1.0 / 24, advanced);
    ASSERT_TRUE(days);
    EXPECT_NEAR(*days, 1.0 / 24, 1e-9);
}

TEST_F(Preparations, BothTimeDifferenceCommandsTakeTheDialogsDifference)
{
    // With advanced off, both commands open in simple mode, where the hour spin box sets the
    // difference.
    app.preferences.timeDifferenceAdvanced = false;
    for (const char *name : {"ccDecalerHoraire", "ccDecalageHoraire"}) {
        runs.clear();
        start(name, [&](QWidget *dialog) {
            // -5 hours is -5 / 24 = -0.2083 days.
            dialog->findChild<QSpinBox *>()->setValue(-5);
            click(dialog, QStringLiteral("Ok"));
        });
        ASSERT_EQ(runs.size(), 1) << name;
        // section(u' ', 1) keeps the text between the first and second space, the single parameter
        // after the action's name.
        const QString parameter = runs.first().section(u' ', 1);
        EXPECT_NEAR(strToFloatLenient(parameter), -5.0 / 24, 1e-12) << name;
        EXPECT_EQ(timeDifferenceText(strToFloatLenient(parameter)), QStringLiteral("-5 hours"));
    }
    ASSERT_FALSE(previews.empty());
    // Both commands pass their previews through the fixture's hook, so the last one is the -5/24
    // just accepted.
    EXPECT_NEAR(previews.back(), -5.0 / 24, 1e-12);
}

TEST_F(Preparations, OverwriteDatecodeGivesTheStartToTheSecond)
{
    start("ccIntroduireDatecode", [&](QWidget *dialog) {
        dialog->findChild<QDateEdit *>()->setDate(QDate(2005, 6, 1));
        dialog->findChild<QTimeEdit *>()->setTime(QTime(12, 0, 0));
        click(dialog, QStringLiteral("Ok"));
    });
    ASSERT_EQ(runs.size(), 1);
    // The parameter is the chosen start, 1 June 2005 at 12:00:00, as its encodeDateTime number.
    EXPECT_NEAR(strToFloatLenient(runs.first().section(u' ', 1)), *encodeDateTime(2005, 6, 1, 12, 0, 0), 1e-9);

    runs.clear();
    start("ccIntroduireDatecode", [&](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(Preparations, TapeClockGivesTheShiftOrTheStartDateFromTheFrameShown)
{
    // Earlier by a day and an hour and a half, every frame.
    start("ccSetTapeClock", [&](QWidget *dialog) {
        // Index 1 of "direction" gives a negative shift, the earlier direction the result below
        // expects.
        dialog->findChild<QComboBox *>(QStringLiteral("direction"))->setCurrentIndex(1);
        dialog->findChild<QSpinBox *>(QStringLiteral("days"))->setValue(1);
        dialog->findChild<QTimeEdit *>(QStringLiteral("time"))->setTime(QTime(1, 30, 0));
        // fromShown is disabled because the fixture's hooks offer no shown frame.
        EXPECT_FALSE(dialog->findChild<QCheckBox *>(QStringLiteral("fromShown"))->isEnabled()) << "no frame is shown";
        click(dialog, QStringLiteral("Ok"));
    });
    ASSERT_EQ(runs.size(), 1);
    // valueOf keeps the whole rest after the first space, not just the next word.
    const auto valueOf = [](const QString &run) { return run.mid(run.indexOf(u' ') + 1); };
    const std::optional<TapeClock> shift = parseTapeClock(valueOf(runs.first()));
    ASSERT_TRUE(shift);
    EXPECT_FALSE(shift->startDate);
    // One day and 1 h 30 earlier is -(1 + 1.5/24) = -1.0625 days. fromFrame is 0 when the shift is
    // not counted from a shown frame.
    EXPECT_NEAR(shift->shiftDays, -(1 + 1.5 / 24), 1e-9);
    EXPECT_EQ(shift->fromFrame, 0);

    // From the frame the player shows, whose date the start date starts from.
    PreparationHooks hooks;
    // The shown frame is number 120, dated 14 July 2004 at 10:32:06.
    hooks.shownFrame = [] {
        return std::optional(TapeClockDialog::ShownFrame{120, encodeDateTime(2004, 7, 14, 10, 32, 6)});
    };
    // Preparations are installed again with these hooks, so the tape-clock dialog can find the
    // shown frame.
    installDialogPreparations(app, &window, hooks);
    runs.clear();
    start("ccSetTapeClock", [&](QWidget *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("byDate"))->setChecked(true);
        // Ticking fromShown fills the start date and time from the frame. The time is then changed
        // to 11:00, which the parameter carries together with fromFrame 120.
        dialog->findChild<QCheckBox *>(QStringLiteral("fromShown"))->setChecked(true);
        EXPECT_EQ(dialog->findChild<QDateEdit *>(QStringLiteral("startDate"))->date(), QDate(2004, 7, 14));
        EXPECT_EQ(dialog->findChild<QTimeEdit *>(QStringLiteral("startTime"))->time(), QTime(10, 32, 6));
        dialog->findChild<QTimeEdit *>(QStringLiteral("startTime"))->setTime(QTime(11, 0, 0));
        click(dialog, QStringLiteral("Ok"));
    });
    ASSERT_EQ(runs.size(), 1);
    const std::optional<TapeClock> dated = parseTapeClock(valueOf(runs.first()));
    ASSERT_TRUE(dated && dated->startDate);
    EXPECT_EQ(*dated->startDate, *encodeDateTime(2004, 7, 14, 11, 0, 0));
    EXPECT_EQ(dated->fromFrame, 120);

    runs.clear();
    // Escape closes the dialog and runs nothing.
    start("ccSetTapeClock", [&](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_TRUE(runs.isEmpty());
}
