/*
 * Names a key sequence for the user, joining its combinations with ", " and writing a keypad key
 * as "Num" and its name after the modifiers held.
 */
#include "actions/keytext.h"

#include <QStringList>

namespace {

QString combinationText(QKeyCombination combination)
{
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const QString whole = QKeySequence(QKeyCombination(modifiers & ~Qt::KeypadModifier, combination.key()))
                              .toString(QKeySequence::NativeText);
    if (!modifiers.testFlag(Qt::KeypadModifier))
        return whole;
    // The modifiers held, then the keypad's key as one name: "Ctrl+Num 1".
    const QString key = QKeySequence(combination.key()).toString(QKeySequence::NativeText);
    // Cutting the key's own name off the end of the whole text leaves the modifiers: "Ctrl+1" less
    // "1" gives "Ctrl+".
    const QString held = whole.left(whole.size() - key.size());
    // The keypad's minus is written as the minus sign U+2212.
    return held + QStringLiteral("Num ") + (combination.key() == Qt::Key_Minus ? QStringLiteral("\u2212") : key);
}

}  // namespace

QString keyDisplayText(const QKeySequence &keys)
{
    QStringList parts;
    for (int i = 0; i < keys.count(); ++i)
        parts << combinationText(keys[i]);
    return parts.join(QStringLiteral(", "));
}
