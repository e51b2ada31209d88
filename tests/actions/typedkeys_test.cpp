// The table's keys a typed key stands for: what the keypad and Shift change, and
// what they must not.
#include "actions/typedkeys.h"

#include <QKeySequence>

#include <gtest/gtest.h>

TEST(TypedKeys, ATypedKeyStandsForTheKeysOfTheTable)
{
    // A typed key combination and the table's keys it stands for, in the order tableKeysOf gives
    // them.
    struct Case {
        const char *what;
        QKeyCombination typed;
        QList<QKeyCombination> table;
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // The keypad's key comes first and then the same key off the keypad, except Enter, which is
    // only Return. Shift on a digit or punctuation mark maps back to the unshifted key, while
    // letters and unshifted digits stand for themselves alone.
    const Case cases[] = {
        {"a shifted digit is its digit", QKeyCombination(ctrlShift, Qt::Key_Exclam), {QKeyCombination(ctrlShift, Qt::Key_1)}},
        {"a shifted ';'", QKeyCombination(ctrlShift, Qt::Key_Colon), {QKeyCombination(ctrlShift, Qt::Key_Semicolon)}},
        {"'+' of the main keyboard is Shift+'=', never the keypad's", QKeyCombination(Qt::ShiftModifier, Qt::Key_Plus),
         {QKeyCombination(Qt::ShiftModifier, Qt::Key_Equal)}},
        {"the keypad's '+', then '+'", QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus),
         {QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), QKeyCombination(Qt::Key_Plus)}},
        {"the keypad's '+' held with Shift stays '+'", QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Plus),
         {QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Plus), QKeyCombination(Qt::ShiftModifier, Qt::Key_Plus)}},
        {"the keypad's End without Num Lock", QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_End),
         {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_End), QKeyCombination(Qt::ControlModifier, Qt::Key_End)}},
        {"the keypad's Enter is Return", QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Enter),
         {QKeyCombination(Qt::AltModifier, Qt::Key_Return)}},
        {"a letter with Shift is itself", QKeyCombination(ctrlShift, Qt::Key_S), {QKeyCombination(ctrlShift, Qt::Key_S)}},
        {"a digit without Shift is itself", QKeyCombination(Qt::ControlModifier, Qt::Key_1), {QKeyCombination(Qt::ControlModifier, Qt::Key_1)}},
    };
    for (const Case &c : cases) {
        // Names the case in any failure inside the loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tableKeysOf(c.typed), c.table);
        // typedDiffersFromTable must be true exactly when the list holds more than one key or its
        // one key is not the typed one: Ctrl+1 gives false, the keypad's '+' gives true.
        EXPECT_EQ(typedDiffersFromTable(c.typed), c.table.size() > 1 || c.table.first() != c.typed);
    }
}
