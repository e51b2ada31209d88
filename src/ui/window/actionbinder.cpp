/*
 * Builds one QAction for each action of the list, in list order, and keeps each in step with its
 * action through sync, which sets its text, a tooltip with the shortcut's key text, its icon,
 * check mark, visibility and enabled state. Triggering a QAction hands its action to onTriggered.
 * Picture names come from a constant table looked up by identifier, and each binding remembers the
 * name it shows. A filter on the whole application runs, for keys typed in this window that
 * typedDiffersFromTable accepts, the QAction that ofTypedKey finds.
 */
#include "ui/window/actionbinder.h"

#include "actions/keytext.h"
#include "actions/typedkeys.h"
#include "ui/icons.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>

namespace {

// The pictures of the actions that have one: of the unchecked state, then of the
// checked one when it differs.
struct IconRow {
    ActionId action;
    const char *icon;
    const char *checkedIcon;
};

// An action with no checked picture gets its unchecked one for both states, so only Mute changes
// picture with its state.
constexpr std::array kIcons = {
    IconRow{ActionId::OpenFiles, "open", nullptr},
    IconRow{ActionId::OpenPreferredFolder, "open-preferred", nullptr},
    IconRow{ActionId::RunScript, "script", nullptr},
    IconRow{ActionId::PasteFiles, "paste", nullptr},
    IconRow{ActionId::Mute, "sound-on", "sound-off"},
    IconRow{ActionId::ShowInlay, "inlay", nullptr},
    IconRow{ActionId::FullScreen, "fullscreen", nullptr},
    IconRow{ActionId::AddTimeDifference, "time-difference", nullptr},
    IconRow{ActionId::ParentFolder, "parent-folder", nullptr},
    IconRow{ActionId::EditInlay, "edit-inlay", nullptr},
    IconRow{ActionId::EditScenes, "edit-scenes", nullptr},
    IconRow{ActionId::Deinterlace, "deinterlace", nullptr},
    IconRow{ActionId::DeleteScene, "scene-delete", nullptr},
    IconRow{ActionId::InsertScene, "scene-insert", nullptr},
    IconRow{ActionId::EditTitles, "edit-title", nullptr},
    IconRow{ActionId::SaveScn, "save", nullptr},
    IconRow{ActionId::EmptyList, "list-empty", nullptr},
    IconRow{ActionId::SaveList, "list-save", nullptr},
    IconRow{ActionId::SelectAll, "select-all", nullptr},
    IconRow{ActionId::Settings, "settings", nullptr},
    IconRow{ActionId::Quit, "quit", nullptr},
    IconRow{ActionId::About, "about", nullptr},
    IconRow{ActionId::ShowShortcuts, "shortcuts", nullptr},
};

// Linear search; nullptr leaves the binding's picture names empty.
const IconRow *iconsOf(ActionId id)
{
    for (const IconRow &row : kIcons)
        if (row.action == id)
            return &row;
    return nullptr;
}

// Captions are plain text: an ampersand is no mnemonic.
QString menuText(const QString &caption)
{
    // Doubling each ampersand makes Qt show it literally: "Save & quit" becomes "Save && quit",
    // shown with one ampersand and no underlined letter.
    return QString(caption).replace(u'&', QStringLiteral("&&"));
}

// Runs the binder's action of a key that Qt's matching may miss, typed anywhere in the
// window: it takes the key from the matching (ShortcutOverride) and runs the action
// when the key is pressed. A text box keeps the plain keys it types.
class TypedKeyFilter final : public QObject {
public:
    TypedKeyFilter(const ActionBinder &binder, QWidget &window) : binder_(binder), window_(window)
    {
        // On the application, the filter sees key events before the widget they are sent to.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both kinds pass the same checks, so a key taken at ShortcutOverride is also run at the
        // KeyPress that follows.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!widget || widget->window() != &window_ || !typedDiffersFromTable(key->keyCombination()))
            return false;
        // A key counts as typing when the widget takes text input, the key makes text and no
        // Control, Alt or Meta is held; such a key goes on to the widget.
        const bool typing = widget->testAttribute(Qt::WA_InputMethodEnabled) && !key->text().isEmpty()
                            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        QAction *action = typing ? nullptr : binder_.ofTypedKey(key->keyCombination());
        if (!action)
            return false;
        // Accepted at ShortcutOverride, the key skips Qt's own shortcut matching, so the action
        // runs once, at KeyPress.
        key->accept();
        if (event->type() == QEvent::KeyPress)
            action->trigger();
        return true;
    }

private:
    const ActionBinder &binder_;
    QWidget &window_;
};

}  // namespace

ActionBinder::ActionBinder(const ActionList &actions, QWidget &window)
{
    for (const auto &owned : actions.actions()) {
        Action *action = owned.get();
        auto *qaction = new QAction(&window);
        qaction->setObjectName(action->name());
        qaction->setShortcuts(action->shortcuts);
        qaction->setShortcutContext(Qt::WindowShortcut);
        // The QAction is the connection's context, so the connection goes with it; nothing runs
        // while onTriggered is unset.
        QObject::connect(qaction, &QAction::triggered, qaction, [this, action] {
            if (onTriggered)
                onTriggered(*action);
        });
        window.addAction(qaction);
        // shownIcon starts empty, so the first sync sets the picture of every action that has one
        // and never calls setIcon for the others.
        Bound bound{action, qaction, {}, {}, {}};
        if (const IconRow *icons = iconsOf(action->id())) {
            bound.falseIcon = QString::fromLatin1(icons->icon);
            bound.trueIcon = QString::fromLatin1(icons->checkedIcon ? icons->checkedIcon : icons->icon);
        }
        bound_.push_back(bound);
        qactions_ << qaction;
    }
    // Made after every binding, since the filter looks keys up in qactions_.
    keyFilter_ = std::make_unique<TypedKeyFilter>(*this, window);
    sync();
}

ActionBinder::~ActionBinder() = default;

QAction *ActionBinder::of(ActionId id) const
{
    return bound_[indexOf(id)].qaction;
}

QAction *ActionBinder::ofTypedKey(QKeyCombination typed) const
{
    return actionOfTypedKey(qactions_, typed);
}

void ActionBinder::setCheckable(ActionId id) const
{
    // Needed before sync shows a check mark, which it sets only on checkable QActions.
    of(id)->setCheckable(true);
}

void ActionBinder::sync() const
{
    for (const Bound &bound : bound_)
        sync(bound);
}

void ActionBinder::sync(const Bound &bound) const
{
    const Action &action = *bound.action;
    QAction &qaction = *bound.qaction;
    qaction.setText(menuText(action.caption));
    // With an empty hint, caption "Quit" and shortcut Ctrl+Q, the tooltip reads "Quit (Ctrl+Q)";
    // only the first shortcut is named.
    QString hint = action.hint.isEmpty() ? action.caption : action.hint;
    if (!qaction.shortcut().isEmpty())
        hint += QStringLiteral(" (") + keyDisplayText(qaction.shortcut()) + u')';
    qaction.setToolTip(hint);
    const QString &icon = action.checked() ? bound.trueIcon : bound.falseIcon;
    // Comparing names spares building the themed icon on every sync; shownIcon is mutable for
    // this.
    if (icon != bound.shownIcon) {
        bound.shownIcon = icon;
        qaction.setIcon(themedIcon(icon));
    }
    if (qaction.isCheckable())
        qaction.setChecked(action.checked());
    qaction.setVisible(action.visible);
    // An action with no execution handler for its present state shows disabled even while its
    // enabled flag is set.
    qaction.setEnabled(action.enabled && action.executionHandler());
}
