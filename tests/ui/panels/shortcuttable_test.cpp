// The table of commands: its sort modes, the actions it starts, and the action
// "Display the shortcuts" that follows the window.
#include "ui/panels/shortcuttable.h"

#include "actions/actionlist.h"
#include "actions/shortcuttable.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList columnTexts(const ShortcutTable &form, int column)
{
    QStringList texts;
    for (int row = 0; row < form.table()->rowCount(); ++row)
        texts << form.table()->item(row, column)->text();
    return texts;
}

void clickHeader(ShortcutTable &form, int column)
{
    QHeaderView *header = form.table()->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

}  // namespace

TEST(ShortcutsForm, HeaderClicksSortByTheirColumnAndAreKept)
{
    ActionParams params;
    ActionList actions(params);
    int32_t sortMode = 0;
    ShortcutTable form(actions, sortMode);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(sortMode, 0);

    // The rows are those of the core's table in the order of the clicked column.
    const auto names = [&] {
        QStringList listed;
        for (int row = 0; row < form.table()->rowCount(); ++row)
            listed << form.actionOfRow(row)->name();
        return listed;
    };
    const auto expected = [&](int mode) {
        QStringList sorted;
        for (const ShortcutRow &row : buildShortcutRows(actions, mode))
            sorted << row.action->name();
        return sorted;
    };
    for (int column : {1, 2, 3, 0}) {
        clickHeader(form, column);
        EXPECT_EQ(sortMode, column);
        EXPECT_EQ(form.table()->horizontalHeader()->sortIndicatorSection(), column);
        EXPECT_EQ(names(), expected(column)) << column;
        // Rows without the column's text first.
        const QStringList texts = columnTexts(form, column);
        const qsizetype empty = texts.lastIndexOf(QString()) + 1;
        EXPECT_EQ(texts.mid(0, empty).count(QString()), empty) << column;
    }

    // Every captioned action is listed, and only those: the table's row count is the
    // number of actions with a caption, whatever the order.
    qsizetype captioned = 0;
    for (const auto &action : actions.actions())
        captioned += action->caption.isEmpty() ? 0 : 1;
    EXPECT_EQ(form.table()->rowCount(), captioned);

    // A stored mode that names no column sorts by caption.
    sortMode = 9;
    form.rebuild();
    EXPECT_EQ(names(), expected(0));
    EXPECT_EQ(form.table()->horizontalHeader()->sortIndicatorSection(), 0);
}

TEST(ShortcutsForm, AnActionWithoutCaptionIsNotListed)
{
    ActionParams params;
    ActionList actions(params);
    Action *quit = &actions.action(ActionId::Quit);
    quit->caption.clear();
    int32_t sortMode = 0;
    ShortcutTable form(actions, sortMode);
    for (int row = 0; row < form.table()->rowCount(); ++row)
        EXPECT_NE(form.actionOfRow(row), quit);
}

TEST(ShortcutsForm, DoubleClickAndReturnRunTheAction)
{
    ActionParams params;
    ActionList actions(params);
    QStringList ran;
    for (const auto &action : actions.actions())
        if (auto *one = dynamic_cast<SimpleAction *>(action.get()))
            one->onExecute = [&ran, one] { ran << one->name(); };
    // A disabled action does nothing, as from its menu item.
    actions.action(ActionId::RemoveFiles).enabled = false;
    int32_t sortMode = 0;
    ShortcutTable form(actions, sortMode);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const auto rowOf = [&](const char *name) {
        for (int row = 0; row < form.table()->rowCount(); ++row)
            if (form.actionOfRow(row)->name() == QString::fromLatin1(name))
                return row;
        return -1;
    };
    QTableWidget *table = form.table();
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

TEST(ShortcutsForm, DisplayTheShortcutsFollowsTheWindow)
{
    ActionParams params;
    ActionList actions(params);
    int32_t sortMode = 0;
    ShortcutTable form(actions, sortMode);
    installShortcutTable(actions, form);
    Action *toggle = &actions.action(ActionId::ShowShortcuts);

    toggle->execute();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(toggle->checked());
    EXPECT_EQ(toggle->caption, QStringLiteral("Hide the shortcuts"));
    toggle->execute();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(toggle->checked());

    // Closed by its close box or Esc: hidden, never destroyed, and the action unchecked.
    toggle->execute();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(toggle->checked());
    EXPECT_EQ(toggle->caption, QStringLiteral("Display the shortcuts"));

    // Hidden behind the action's back: the next run shows it again.
    toggle->execute();
    form.hide();
    toggle->execute();
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(toggle->checked());
}
