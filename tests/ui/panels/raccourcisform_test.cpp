// The table of commands: its sort modes, the actions it starts, and the action
// "Display the shortcuts" that follows the window.
#include "ui/panels/raccourcisform.h"

#include "actions/actionlist.h"
#include "actions/shortcuttable.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList Column(const TRaccourcisForm &form, int column)
{
    QStringList texts;
    for (int row = 0; row < form.Table()->rowCount(); ++row)
        texts << form.Table()->item(row, column)->text();
    return texts;
}

void ClickHeader(TRaccourcisForm &form, int column)
{
    QHeaderView *header = form.Table()->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

}  // namespace

TEST(RaccourcisForm, HeaderClicksSortByTheirColumnAndAreKept)
{
    TActionParams params;
    TActionList actions(params);
    int32_t sortMode = 0;
    TRaccourcisForm form(actions, sortMode);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(sortMode, 0);

    // The rows are those of the core's table in the order of the clicked column.
    const auto names = [&] {
        QStringList listed;
        for (int row = 0; row < form.Table()->rowCount(); ++row)
            listed << form.ActionOfRow(row)->Name();
        return listed;
    };
    const auto expected = [&](int mode) {
        QStringList sorted;
        for (const TShortcutRow &row : BuildShortcutRows(actions, mode))
            sorted << row.Action->Name();
        return sorted;
    };
    for (int column : {1, 2, 3, 0}) {
        ClickHeader(form, column);
        EXPECT_EQ(sortMode, column);
        EXPECT_EQ(form.Table()->horizontalHeader()->sortIndicatorSection(), column);
        EXPECT_EQ(names(), expected(column)) << column;
        // Rows without the column's text first.
        const QStringList texts = Column(form, column);
        const qsizetype empty = texts.lastIndexOf(QString()) + 1;
        EXPECT_EQ(texts.mid(0, empty).count(QString()), empty) << column;
    }

    // Every captioned action is listed, and only those: the table's row count is the
    // number of actions with a caption, whatever the order.
    qsizetype captioned = 0;
    for (const auto &action : actions.Actions())
        captioned += action->Caption.isEmpty() ? 0 : 1;
    EXPECT_EQ(form.Table()->rowCount(), captioned);

    // A stored mode that names no column sorts by caption.
    sortMode = 9;
    form.Rebuild();
    EXPECT_EQ(names(), expected(0));
    EXPECT_EQ(form.Table()->horizontalHeader()->sortIndicatorSection(), 0);
}

TEST(RaccourcisForm, AnActionWithoutCaptionIsNotListed)
{
    TActionParams params;
    TActionList actions(params);
    TCustomSuperAction *quit = actions.Find(QStringLiteral("saQuitter"));
    quit->Caption.clear();
    int32_t sortMode = 0;
    TRaccourcisForm form(actions, sortMode);
    for (int row = 0; row < form.Table()->rowCount(); ++row)
        EXPECT_NE(form.ActionOfRow(row), quit);
}

TEST(RaccourcisForm, DoubleClickAndReturnRunTheAction)
{
    TActionParams params;
    TActionList actions(params);
    QStringList ran;
    for (const auto &action : actions.Actions())
        if (auto *one = dynamic_cast<TSuperAction *>(action.get()))
            one->OnExecute = [&ran, one] { ran << one->Name(); };
    // A disabled action does nothing, as from its menu item.
    actions.Find(QStringLiteral("saOterFichier"))->Enabled = false;
    int32_t sortMode = 0;
    TRaccourcisForm form(actions, sortMode);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const auto rowOf = [&](const char *name) {
        for (int row = 0; row < form.Table()->rowCount(); ++row)
            if (form.ActionOfRow(row)->Name() == QString::fromLatin1(name))
                return row;
        return -1;
    };
    QTableWidget *table = form.Table();
    const int open = rowOf("saOuvrirFichiers");
    table->scrollTo(table->model()->index(open, 0));
    // A double-click as the user makes it: a click, then the second press.
    const QPoint cell = table->visualRect(table->model()->index(open, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(ran, QStringList{QStringLiteral("saOuvrirFichiers")});

    table->setFocus();
    table->setCurrentCell(rowOf("saOterFichier"), 0);
    QTest::keyClick(table, Qt::Key_Return);
    table->setCurrentCell(rowOf("saViderListe"), 0);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("saOuvrirFichiers"), QStringLiteral("saViderListe")}));
}

TEST(RaccourcisForm, DisplayTheShortcutsFollowsTheWindow)
{
    TActionParams params;
    TActionList actions(params);
    int32_t sortMode = 0;
    TRaccourcisForm form(actions, sortMode);
    InstallShortcutTable(actions, form);
    TCustomSuperAction *toggle = actions.Find(QStringLiteral("taRaccourcis"));

    toggle->Execute();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(toggle->Checked());
    EXPECT_EQ(toggle->Caption, QStringLiteral("Hide the shortcuts"));
    toggle->Execute();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(toggle->Checked());

    // Closed by its close box or Esc: hidden, never destroyed, and the action unchecked.
    toggle->Execute();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(toggle->Checked());
    EXPECT_EQ(toggle->Caption, QStringLiteral("Display the shortcuts"));

    // Hidden behind the action's back: the next run shows it again.
    toggle->Execute();
    form.hide();
    toggle->Execute();
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(toggle->Checked());
}
