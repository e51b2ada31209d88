// Every key of the table of shortcuts, typed as X11 delivers it from a United States
// keyboard (the keypad's keys with the keypad modifier, a digit or ";" held with Shift
// as the symbol it types), runs its action in the window and in full screen; the
// volume has its menu items and a slider.
#include "windowfixture.h"

#include "actions/typedkeys.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/keytextmenu.h"
#include "ui/filelist/filelistview.h"
#include "ui/player/fullscreenbackdrop.h"
#include "media/player/player.h"
#include "ui/player/windowplayer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyleOptionMenuItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using uitest::WindowFixture;

namespace {

// What X11 delivers for a key held with Shift on a United States keyboard, for the
// keys of the table that type a symbol then.
const std::map<Qt::Key, Qt::Key> kTypedWithShift = {
    {Qt::Key_1, Qt::Key_Exclam},
    {Qt::Key_2, Qt::Key_At},
    {Qt::Key_Semicolon, Qt::Key_Colon},
};

QKeyCombination asX11Delivers(QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (!modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::KeypadModifier))
        return key;
    if (const auto typed = kTypedWithShift.find(key.key()); typed != kTypedWithShift.end())
        return QKeyCombination(modifiers, typed->second);
    // A letter, a function or a moving key keeps its name with Shift; any other symbol
    // would need its row above.
    EXPECT_TRUE((key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) || key.key() > Qt::Key_ydiaeresis)
        << QKeySequence(key).toString().toStdString();
    return key;
}

// Presses and releases the key, with the text it types when it types one.
void type(QWidget *widget, QKeyCombination key)
{
    const int code = key.key();
    QString text;
    if (code >= 0x20 && code < 0x7f && !(key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        text = QChar(code).toLower();
    QTest::sendKeyEvent(QTest::Click, widget, key.key(), text, key.keyboardModifiers());
}

// Counts the shortcut events Qt's own matching delivers to the window's actions.
class ShortcutEvents final : public QObject {
public:
    explicit ShortcutEvents(QWidget &window)
    {
        for (QAction *action : window.findChildren<QAction *>())
            action->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut)
            ++count;
        return false;
    }
};

}  // namespace

TEST(TypedKeys, EveryKeyOfTheTableRunsItsActionAsTheKeyboardTypesIt)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start({fixture.makeVideo(QStringLiteral("a.avi"))});
    ASSERT_TRUE(fixture.activate());
    ActionList &actions = window.app().actions();

    // The owner of each key: the first action in the table's order that has it.
    std::vector<std::pair<QKeyCombination, ActionId>> keys;
    for (const auto &action : actions.actions())
        for (const QKeySequence &key : action->shortcuts)
            if (!key.isEmpty() && std::ranges::none_of(keys, [&](const auto &owned) { return QKeySequence(owned.first) == key; }))
                keys.emplace_back(key[0], action->id());
    // The keypad's Enter is the table's Return.
    keys.emplace_back(QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Enter), ActionId::FullScreen);

    ShortcutEvents matchedByQt(window);
    static std::vector<ActionId> ran;
    for (const auto &owned : actions.actions()) {
        Action &action = *owned;
        const ActionId id = action.id();
        action.onPrepare = nullptr;
        if (auto *toggle = dynamic_cast<ToggleAction *>(&action))
            toggle->onFalseExecute = toggle->onTrueExecute = [id] { ran.push_back(id); };
        else
            static_cast<SimpleAction &>(action).onExecute = [id] { ran.push_back(id); };
    }

    for (const auto &[key, owner] : keys) {
        const QKeyCombination typed = key.key() == Qt::Key_Enter ? key : asX11Delivers(key);
        SCOPED_TRACE(QKeySequence(key).toString().toStdString() + " typed as "
                     + QKeySequence(typed).toString().toStdString());
        for (const auto &action : actions.actions())
            action->enabled = true;
        for (QAction *qaction : window.findChildren<QAction *>())
            if (!qaction->shortcuts().isEmpty())
                qaction->setEnabled(true);
        ran.clear();
        matchedByQt.count = 0;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && focus->window() == &window);
        type(focus, typed);
        EXPECT_EQ(ran, std::vector<ActionId>{owner}) << actions.action(owner).name().toStdString();
        // X11's matching drops the keypad modifier and names a shifted symbol as typed:
        // such keys are never left to it.
        if (typed.keyboardModifiers().testFlag(Qt::KeypadModifier) || typed != key) {
            EXPECT_EQ(matchedByQt.count, 0);
        }
        QApplication::processEvents();
    }
}

TEST(TypedKeys, TheVolumeHasItsKeysItsMenuItemsAndASlider)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start({fixture.makeVideo(QStringLiteral("a.avi"))});
    ASSERT_TRUE(fixture.activate());
    Player &player = window.player().player();
    QSlider &slider = window.infoPanel().volumeSlider();
    player.setVolume(5000);

    const auto volumeShown = [&](int volume) {
        EXPECT_EQ(player.volume(), volume);
        EXPECT_EQ(window.infoPanel().volume(), volume / 100);
        EXPECT_EQ(slider.value(), volume / 100);
    };
    type(QApplication::focusWidget(), QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus));
    volumeShown(6000);
    type(QApplication::focusWidget(), QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus));
    type(QApplication::focusWidget(), QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus));
    volumeShown(4000);

    // The slider sets it; the mouse moves it by steps of ten.
    slider.setValue(25);
    volumeShown(2500);
    EXPECT_EQ(window.app().preferences.volume, 2500);

    // Raise, lower and mute are items of the "Video" menu.
    QMenu *video = nullptr;
    for (QAction *menu : window.menuBar()->actions())
        if (menu->text().remove(u'&') == QStringLiteral("Video"))
            video = menu->menu();
    ASSERT_TRUE(video);
    for (const ActionId id : {ActionId::VolumeUp, ActionId::VolumeDown, ActionId::Mute}) {
        QAction *item = window.actionOf(id);
        EXPECT_TRUE(video->actions().contains(item)) << item->text().toStdString();
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
    window.actionOf(ActionId::VolumeUp)->trigger();
    volumeShown(3500);

    // In full screen the keypad's keys work as in the window.
    window.actionOf(ActionId::FullScreen)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window.player().fullScreen());
    type(&window.player().backdrop(), QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus));
    volumeShown(4500);
    window.actionOf(ActionId::FullScreen)->trigger();
}

namespace {

// Reads what a menu draws for an item.
class DrawnMenu final : public KeyTextMenu {
public:
    DrawnMenu() : KeyTextMenu(QString()) {}
    QString drawn(const QAction *action) const
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        return option.text;
    }
};

}  // namespace

// The menus name the keypad's keys as the shortcut table does, and every menu of the
// window does so.
TEST(TypedKeys, TheMenusNameTheKeypadInTheTablesWords)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    for (QAction *menu : window.menuBar()->actions())
        EXPECT_TRUE(dynamic_cast<KeyTextMenu *>(menu->menu())) << menu->text().toStdString();
    DrawnMenu menu;
    const struct {
        ActionId action;
        QString drawn;
    } cases[] = {
        {ActionId::VolumeUp, QStringLiteral("Increase the volume\tNum +")},
        {ActionId::VolumeDown, QStringLiteral("Decrease the volume\tNum \u2212")},
        {ActionId::ConvertToType1, QStringLiteral("Convert in type 1\tCtrl+Num 1")},
        {ActionId::Quit, QStringLiteral("Quit\tAlt+F4")},
    };
    for (const auto &c : cases) {
        QAction *action = window.actionOf(c.action);
        menu.addAction(action);
        EXPECT_EQ(menu.drawn(action), c.drawn);
        EXPECT_TRUE(action->toolTip().endsWith(QStringLiteral("(") + c.drawn.section(u'\t', 1) + QStringLiteral(")"))) << action->toolTip().toStdString();
    }
}
