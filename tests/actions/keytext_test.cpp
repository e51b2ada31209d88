// How keys are named to the user, and that every key of the table names one action.
#include "actions/actionlist.h"
#include "actions/keytext.h"
#include "actions/shortcuttable.h"
#include "actions/typedkeys.h"

#include <QMap>

#include <gtest/gtest.h>

TEST(KeyText, TheKeypadReadsAsTheTableWritesIt)
{
    struct Case {
        QKeySequence keys;
        const char *text;
    };
    const Case cases[] = {
        {QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus)), "Num +"},
        {QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus)), "Num \u2212"},
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_1)), "Ctrl+Num 1"},
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_2)),
         "Ctrl+Shift+Num 2"},
        {QKeySequence(QStringLiteral("Ctrl+Shift+2")), "Ctrl+Shift+2"},
        {QKeySequence(QStringLiteral("Ctrl++")), "Ctrl++"},
        {QKeySequence(QStringLiteral("Alt+Return")), "Alt+Return"},
        {QKeySequence(QStringLiteral("Ctrl+PgDown")), "Ctrl+PgDown"},
        {QKeySequence(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyDisplayText(c.keys), QString::fromUtf8(c.text)) << c.text;
}

TEST(KeyText, TheShortcutTableNamesTheKeypadInItsOwnWords)
{
    ActionParams params;
    ActionList list{params};
    QMap<QString, QString> keysOf;
    for (const ShortcutRow &row : buildShortcutRows(list, 0))
        keysOf[row.action->name()] = row.keys;
    EXPECT_EQ(keysOf[QStringLiteral("saIncVolume")], QStringLiteral("Num +"));
    EXPECT_EQ(keysOf[QStringLiteral("saDecVolume")], QStringLiteral("Num \u2212"));
    EXPECT_EQ(keysOf[QStringLiteral("ccConvertirDV1")], QStringLiteral("Ctrl+Num 1"));
    EXPECT_EQ(keysOf[QStringLiteral("ccConvertirDV2")], QStringLiteral("Ctrl+Num 2"));
}

// A key that two actions list would run only the first of them, whatever the table
// and the menus say of the second; a keypad key that falls back to its key off the
// keypad must not reach an action that claims that key for itself either.
TEST(KeyText, NoKeyOfTheTableRunsTwoActions)
{
    ActionParams params;
    ActionList list{params};
    QMap<QKeySequence, QStringList> owners;
    QMap<QString, QStringList> named;
    for (const auto &action : list.actions())
        for (const QKeySequence &key : action->shortcuts) {
            owners[key] << action->name();
            named[keyDisplayText(key)] << action->name();
        }
    ASSERT_FALSE(owners.isEmpty());
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        EXPECT_EQ(it->size(), 1) << it.key().toString().toStdString() << " runs " << it->join(", ").toStdString();
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        EXPECT_EQ(it->size(), 1) << "two keys read \"" << it.key().toStdString() << "\"";
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        for (const QKeyCombination fallback : tableKeysOf(it.key()[0]).mid(1))
            EXPECT_FALSE(owners.contains(QKeySequence(fallback)))
                << it.key().toString().toStdString() << " falls back to a key of " << owners.value(QKeySequence(fallback)).join(", ").toStdString();
}
