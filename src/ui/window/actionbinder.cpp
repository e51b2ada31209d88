#include "ui/window/actionbinder.h"

#include "ui/icons.h"

#include <QAction>
#include <QSet>
#include <QWidget>

#include <array>

namespace {

// The pictures of the actions that have one: of the unchecked state, then of the
// checked one when it differs.
struct IconRow {
    const char *action;
    const char *icon;
    const char *checkedIcon;
};

constexpr std::array kIcons = {
    IconRow{"saOuvrirFichiers", "open", nullptr},
    IconRow{"saOuvrirDossierPrefere", "open-preferred", nullptr},
    IconRow{"saOuvrirScript", "script", nullptr},
    IconRow{"saCollerFichiers", "paste", nullptr},
    IconRow{"taMute", "sound-on", "sound-off"},
    IconRow{"taAfficherIncrustation", "inlay", nullptr},
    IconRow{"taFullscreen", "fullscreen", nullptr},
    IconRow{"ccDecalageHoraire", "time-difference", nullptr},
    IconRow{"ccDossierParent", "parent-folder", nullptr},
    IconRow{"taEditerIncrust", "edit-inlay", nullptr},
    IconRow{"taEditerScenes", "edit-scenes", nullptr},
    IconRow{"taDeinterlace", "deinterlace", nullptr},
    IconRow{"saSupprimerScene", "scene-delete", nullptr},
    IconRow{"saInsererScene", "scene-insert", nullptr},
    IconRow{"taEditerTitres", "edit-title", nullptr},
    IconRow{"saEnregistrerScn", "save", nullptr},
    IconRow{"saViderListe", "list-empty", nullptr},
    IconRow{"saSauverListe", "list-save", nullptr},
    IconRow{"saSelectionnerTout", "select-all", nullptr},
    IconRow{"taOptions", "settings", nullptr},
    IconRow{"saQuitter", "quit", nullptr},
    IconRow{"taApropos", "about", nullptr},
    IconRow{"taRaccourcis", "shortcuts", nullptr},
};

const IconRow *iconsOf(const QString &name)
{
    for (const IconRow &row : kIcons)
        if (name == QLatin1String(row.action))
            return &row;
    return nullptr;
}

// Captions are plain text: an ampersand is no mnemonic.
QString menuText(const QString &caption)
{
    return QString(caption).replace(u'&', QStringLiteral("&&"));
}

}  // namespace

ActionBinder::ActionBinder(const ActionList &actions, QWidget &window)
{
    QSet<QKeySequence> claimed;
    for (const auto &owned : actions.actions()) {
        Action *action = owned.get();
        auto *qaction = new QAction(&window);
        qaction->setObjectName(action->name());
        QList<QKeySequence> keys;
        for (const QKeySequence &key : action->shortcuts) {
            if (!claimed.contains(key)) {
                claimed.insert(key);
                keys << key;
            }
        }
        qaction->setShortcuts(keys);
        qaction->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(qaction, &QAction::triggered, qaction, [this, action] {
            if (onTriggered)
                onTriggered(*action);
        });
        window.addAction(qaction);
        Bound bound{action, qaction, {}, {}, {}};
        if (const IconRow *icons = iconsOf(action->name())) {
            bound.falseIcon = QString::fromLatin1(icons->icon);
            bound.trueIcon = QString::fromLatin1(icons->checkedIcon ? icons->checkedIcon : icons->icon);
        }
        bound_.push_back(bound);
    }
    sync();
}

QAction *ActionBinder::of(const QString &name) const
{
    for (const Bound &bound : bound_)
        if (bound.action->name() == name)
            return bound.qaction;
    // The window's menus and toolbars are tables of names: a name that is no action is
    // a fault of the program, found by any test that opens the window.
    qFatal("The window names an action the program does not have: %s", qPrintable(name));
}

void ActionBinder::setCheckable(const QString &name)
{
    if (QAction *qaction = of(name))
        qaction->setCheckable(true);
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
    QString hint = action.hint.isEmpty() ? action.caption : action.hint;
    if (!qaction.shortcut().isEmpty())
        hint += QStringLiteral(" (") + qaction.shortcut().toString(QKeySequence::NativeText) + u')';
    qaction.setToolTip(hint);
    const QString &icon = action.checked() ? bound.trueIcon : bound.falseIcon;
    if (icon != bound.shownIcon) {
        bound.shownIcon = icon;
        qaction.setIcon(themedIcon(icon));
    }
    if (qaction.isCheckable())
        qaction.setChecked(action.checked());
    qaction.setVisible(action.visible);
    qaction.setEnabled(action.enabled && action.executionHandler());
}
