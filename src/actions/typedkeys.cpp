/*
 * Maps a key as the keyboard delivers it to the keys of the shortcut table it stands for, and
 * finds the enabled action bound to one of them. tableKeysOf does the mapping;
 * typedDiffersFromTable and actionOfTypedKey both call it, and the order of its list, closest key
 * first, decides which action wins.
 */
#include "actions/typedkeys.h"

#include <QAction>

#include <array>
#include <utility>

namespace {

// A key of a United States keyboard and the symbol it types with Shift.
constexpr std::array<std::pair<Qt::Key, Qt::Key>, 21> kShifted = {{
    {Qt::Key_1, Qt::Key_Exclam},         {Qt::Key_2, Qt::Key_At},
    {Qt::Key_3, Qt::Key_NumberSign},     {Qt::Key_4, Qt::Key_Dollar},
    {Qt::Key_5, Qt::Key_Percent},        {Qt::Key_6, Qt::Key_AsciiCircum},
    {Qt::Key_7, Qt::Key_Ampersand},      {Qt::Key_8, Qt::Key_Asterisk},
    {Qt::Key_9, Qt::Key_ParenLeft},      {Qt::Key_0, Qt::Key_ParenRight},
    {Qt::Key_Minus, Qt::Key_Underscore}, {Qt::Key_Equal, Qt::Key_Plus},
    {Qt::Key_BracketLeft, Qt::Key_BraceLeft}, {Qt::Key_BracketRight, Qt::Key_BraceRight},
    {Qt::Key_Backslash, Qt::Key_Bar},    {Qt::Key_Semicolon, Qt::Key_Colon},
    {Qt::Key_Apostrophe, Qt::Key_QuoteDbl}, {Qt::Key_Comma, Qt::Key_Less},
    {Qt::Key_Period, Qt::Key_Greater},   {Qt::Key_Slash, Qt::Key_Question},
    {Qt::Key_QuoteLeft, Qt::Key_AsciiTilde},
}};

bool shifted(QKeyCombination key)
{
    return key.keyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace

QList<QKeyCombination> tableKeysOf(QKeyCombination typed)
{
    Qt::KeyboardModifiers modifiers = typed.keyboardModifiers();
    Qt::Key key = typed.key();
    // The keypad's Enter is the table's Return and no longer a keypad key, so it yields a single
    // table key.
    if (key == Qt::Key_Enter) {
        key = Qt::Key_Return;
        modifiers &= ~Qt::KeypadModifier;
    }
    // The keypad's symbols are not typed with Shift: "+" of the keypad stays "+".
    if (shifted(typed) && !modifiers.testFlag(Qt::KeypadModifier))
        for (const auto &[base, symbol] : kShifted)
            if (key == symbol)
                key = base;
    // Shift stays among the modifiers: Ctrl+Shift+! becomes Ctrl+Shift+1, as the table names it.
    QList<QKeyCombination> keys{QKeyCombination(modifiers, key)};
    // Num++ yields Num++ first, then the plain + off the keypad.
    if (modifiers.testFlag(Qt::KeypadModifier))
        keys << QKeyCombination(modifiers & ~Qt::KeypadModifier, key);
    return keys;
}

bool typedDiffersFromTable(QKeyCombination typed)
{
    // The keypad modifier counts on its own, even where tableKeysOf keeps the key unchanged,
    // because Qt's own matching drops that modifier.
    return typed.keyboardModifiers().testFlag(Qt::KeypadModifier) || tableKeysOf(typed).first() != typed;
}


QAction *actionOfTypedKey(const QList<QAction *> &actions, QKeyCombination typed)
{
    // Keys are the outer loop and actions the inner one, so every action is tried with the closest
    // key before any action is tried with the off-keypad key.
    for (const QKeyCombination key : tableKeysOf(typed))
        for (QAction *action : actions)
            if (action->isEnabled() && action->shortcuts().contains(QKeySequence(key)))
                return action;
    return nullptr;
}
